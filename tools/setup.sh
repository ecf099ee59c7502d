#!/usr/bin/env bash
# Sets up a fresh Debian machine for Voltaro-QX, builds it, and either starts the game
# ("play") or runs every test ("test"). Missing packages are installed with apt-get.
#
# "test" runs, in order: the ordinary build (build/), its tests and the benchmark program
# (a few seconds; it prints figures and asserts none); the sanitizer build
# (build-asan/: clang with AddressSanitizer and UndefinedBehaviorSanitizer, plus the fuzz
# targets) and the same tests in it, where any sanitizer report fails; every fuzz target
# for a few seconds (tools/fuzz.sh); and the long random play (tools/random_play.sh).
# Both builds of "test" make every compiler warning an error (VQX_WERROR). Every step runs
# even when an earlier one failed; the exit code says whether all passed.
set -euo pipefail

mode=${1:-play}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$top/build"

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils)
if [ "$mode" = test ]; then packages+=(clang libclang-rt-14-dev llvm-14 clang-format); fi  # llvm-14: the symbolizer

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
# The test run makes every warning an error; the play build only shows them.
werror=OFF
if [ "$mode" = test ]; then werror=ON; fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQX_WERROR="$werror" >/dev/null
cmake --build "$build" -j "$jobs"

case "$mode" in
  play)
    # Placeholder content beside the program, unless content is already there.
    if [ -x "$build/voltaro-content" ] && [ ! -f "$build/stg/scenedata.dat" ]; then
      "$build/voltaro-content" "$build"
    fi
    cd "$build"
    exec ./voltaro
    ;;
  test)
    failures=()
    step() {  # step NAME COMMAND...: runs the command, noting a failure and going on
      local name=$1
      shift
      echo "==== $name"
      local t0=$SECONDS
      if "$@"; then
        echo "==== $name: passed ($((SECONDS - t0)) s)"
      else
        echo "==== $name: FAILED ($((SECONDS - t0)) s)"
        failures+=("$name")
      fi
    }
    step "tests" ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600
    # The benchmark prints its figures (see README.md); it fails only when it cannot run.
    step "benchmark" "$build/voltaro-bench"

    # The sanitizer build. Every sanitized process (the tests, and the driver and game they
    # start) writes its reports into one folder, so that a report of a child process whose
    # exit code a test does not look at still fails the run.
    asan="$top/build-asan"
    cmake -S "$top" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DVQX_SANITIZE=ON -DVQX_FUZZ=ON -DVQX_WERROR=ON >/dev/null
    cmake --build "$asan" -j "$jobs"
    symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
    if [ -x "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH="$symbolizer" UBSAN_SYMBOLIZER_PATH="$symbolizer"; fi
    reports="$asan/sanitizer-reports"
    rm -rf "$reports"
    mkdir -p "$reports"
    sanitized_tests() {
      local rc=0
      ASAN_OPTIONS="log_path=$reports/report" UBSAN_OPTIONS="log_path=$reports/report" \
        ctest --test-dir "$asan" -j "$jobs" --output-on-failure --timeout 600 || rc=$?
      if compgen -G "$reports/report*" >/dev/null; then
        echo "sanitizer reports:"
        for r in "$reports"/report*; do
          echo "---- $r"
          cat "$r"
        done
        rc=1
      fi
      return "$rc"
    }
    step "sanitizer tests" sanitized_tests
    step "fuzzing" bash "$top/tools/fuzz.sh" "$asan"
    step "random play" bash "$top/tools/random_play.sh" "$asan" "$jobs"

    if [ ${#failures[@]} -gt 0 ]; then
      echo "FAILED: ${failures[*]}"
      exit 1
    fi
    echo "all tests passed"
    ;;
  *)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac
