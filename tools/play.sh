#!/usr/bin/env bash
# Builds Velmora (release) and starts the game in a window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target velmora
exec ./build/release/velmora "$@"
