#!/usr/bin/env bash
# Builds Velmora with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# The layout is checked first: it takes a second and names every file that is not formatted.
bash tools/format.sh --check
# So are the layers: no include from the engine layer up into the game or a backend, no cycle of modules.
python3 tools/check_layers.py
# The test files are compiled several to a unit: no two may define a helper of the same name.
python3 tools/check_test_names.py
jobs=$(nproc)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs" "$@"
