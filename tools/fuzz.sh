#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build/fuzz and runs each for a bounded time. A crash, leak, hang or broken property fails the run; the
# input that did it is kept in build/fuzz/artifacts/ (turn it into a test before fixing it).
#
#   tools/fuzz.sh [SECONDS] [TARGET...]     SECONDS per target (default 60); targets: prefs png sprite_pack
#                                           scene unlocked_items looks
#
# FUZZ_JOBS=N runs N targets at once (default 1). What each run found is kept in build/fuzz/corpus/TARGET/,
# so later runs start from there; the seeds in tests/fuzz/corpus/ are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(prefs png sprite_pack scene unlocked_items looks)
build=build/fuzz
jobs=${FUZZ_JOBS:-1}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_WERROR=ON >/dev/null
# Only errors and warnings of the build are shown (there are none: warnings are errors).
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzz}" | { grep -vE '^\[[0-9]+/[0-9]+\] ' || true; }

mkdir -p "$build/artifacts" "$build/logs"
# Every run's scratch files go here (the targets write each input where the reader under test opens it),
# in memory when the machine has a tmpfs: the preference store flushes every save to the disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm/velmora-fuzz-$$
else
  export TMPDIR="$PWD/$build/tmp-$$"
fi
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
  local t=$1
  local extra=(-max_len=4096)
  # The scene target gets the content's keys and class names to build with.
  [ "$t" = scene ] && extra+=(-dict=tests/fuzz/scene.dict)
  mkdir -p "$build/corpus/$t" "$TMPDIR"
  local start=$SECONDS status=0
  "$build/tests/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "${extra[@]}" "$build/corpus/$t" "tests/fuzz/corpus/$t" \
    >"$build/logs/$t.log" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log")
  if [ $status -eq 0 ]; then
    echo "fuzz: $t clean: ${runs:-?} inputs in $((SECONDS - start)) s, corpus $(ls "$build/corpus/$t" | wc -l) files"
  else
    echo "fuzz: $t FAILED (status $status) after $((SECONDS - start)) s; log $build/logs/$t.log:"
    grep -E "ERROR|fuzz: |SUMMARY|Test unit written|deadly signal" "$build/logs/$t.log" | head -20
  fi
  echo $status >"$build/logs/$t.status"
}

for t in "${targets[@]}"; do
  rm -f "$build/logs/$t.status"
  run "$t" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait
rm -rf "$TMPDIR"

failed=0
for t in "${targets[@]}"; do
  [ "$(cat "$build/logs/$t.status" 2>/dev/null || echo 1)" = 0 ] || failed=1
done
exit $failed
