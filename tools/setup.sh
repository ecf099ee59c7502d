#!/usr/bin/env bash
# Sets up a fresh Debian machine for Voltaro-QX, builds it, and either starts the game
# ("play") or runs every test ("test"). Missing packages are installed with apt-get.
set -euo pipefail

mode=${1:-play}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$top/build"

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libgtest-dev libgmock-dev xvfb xauth x11-utils)
if [ "$mode" = test ]; then packages+=(clang libclang-rt-14-dev); fi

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
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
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
    cd "$build"
    ctest -j "$jobs" --output-on-failure --timeout 600
    ;;
  *)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac
