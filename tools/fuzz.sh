#!/usr/bin/env bash
# Runs every fuzz target of a build configured with -DVQX_FUZZ=ON (the programs fuzz_NAME:
# the content readers, and fuzz_play, which plays stages on content with one part replaced)
# for a bounded time, all at once, each from the seed corpus that voltaro-fuzz-seeds writes
# with the content writers. Prints for each target how many inputs it ran and whether it
# found anything; an input that makes a target fail is kept in BUILD_DIR/fuzz-findings/ and
# shown in hex, to become a regression fixture of the reader's tests.
#
#   bash tools/fuzz.sh BUILD_DIR [SECONDS]      (default: VQX_FUZZ_SECONDS, else 5)
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=${2:-${VQX_FUZZ_SECONDS:-5}}

mapfile -t targets < <(find "$build" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets in $build (configure with -DCMAKE_CXX_COMPILER=clang++ -DVQX_FUZZ=ON)" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vqx-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/voltaro-fuzz-seeds" "$work/seeds"

for target in "${targets[@]}"; do
  name=$(basename "$target")
  name=${name#fuzz_}
  mkdir -p "$work/corpus/$name" "$work/seeds/$name" "$work/found/$name"
  # The new inputs go to the first folder; the seeds are read from the second.
  "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$work/found/$name/" "$work/corpus/$name" "$work/seeds/$name" \
    >"$work/$name.log" 2>&1 &
done
wait || true

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  name=${name#fuzz_}
  runs=$(grep -oE '^Done [0-9]+ runs' "$work/$name.log" | awk '{print $2}' | tail -n 1 || true)
  [ -n "$runs" ] || last=$(grep -oE '^#[0-9]+' "$work/$name.log" | tail -n 1 | tr -d '#' || true)
  found=$(find "$work/found/$name" -type f | sort)
  if [ -n "$runs" ] && [ -z "$found" ]; then
    echo "fuzz $name: ${runs} inputs in ${seconds} s, nothing found"
    continue
  fi
  failed=$((failed + 1))
  echo "fuzz $name: FOUND A FAILURE after about ${runs:-${last:-0}} inputs"
  grep -E 'ERROR|runtime error|SUMMARY|^ *#[0-3] 0x' "$work/$name.log" | head -n 12 | sed 's/^/    /' || true
  mkdir -p "$build/fuzz-findings"
  for f in $found; do
    cp "$f" "$build/fuzz-findings/$name-$(basename "$f")"
    echo "    input kept as $build/fuzz-findings/$name-$(basename "$f"):"
    od -An -tx1 -v "$f" | head -n 16 | sed 's/^/     /'
  done
done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $failed with findings"
[ "$failed" -eq 0 ]
