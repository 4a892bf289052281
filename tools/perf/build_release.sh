#!/usr/bin/env bash
# The release build the performance scripts measure: configured when missing, then the game and the
# benchmarks built. Usage: tools/perf/build_release.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target velmora velmora_bench >/dev/null
