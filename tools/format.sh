#!/usr/bin/env bash
# Formats the C++ sources (src, tests, bench, tools) with the style in .clang-format.
#
#   tools/format.sh                  rewrites every file that is not formatted
#   tools/format.sh --check          names the files that are not formatted; exit status 1 when any is
#   tools/format.sh [--check] FILE   only the files named
#
# The layout depends on clang-format's version: this is the style of clang-format 14 (Debian 12's), and
# another version is refused unless CLANG_FORMAT names it on purpose.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi

tool=${CLANG_FORMAT:-}
if [ -z "$tool" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
      tool=$candidate
      break
    fi
  done
fi
if [ -z "$tool" ]; then
  echo "format: clang-format 14 is not installed (tools/setup.sh installs it), or set CLANG_FORMAT" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  # The files git tracks and the new ones not yet added (leaving out what .gitignore leaves out), so a new
  # file is checked before it is committed; a tracked file deleted from the work tree is passed over.
  listing=$(git ls-files --cached --others --exclude-standard -- \
              'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h' |
            sort -u)
  files=()
  while IFS= read -r f; do
    if [ -n "$f" ] && [ -f "$f" ]; then files+=("$f"); fi
  done <<< "$listing"
fi
if [ ${#files[@]} -eq 0 ] || [ -z "${files[0]}" ]; then
  echo "format: no files to format" >&2
  exit 2
fi

if [ $check -eq 0 ]; then
  "$tool" -i --style=file "${files[@]}"
  exit 0
fi

unformatted=0
for f in "${files[@]}"; do
  if ! "$tool" --style=file "$f" | cmp -s - "$f"; then
    echo "$f"
    unformatted=$((unformatted + 1))
  fi
done
if [ $unformatted -gt 0 ]; then
  echo "format: $unformatted file(s) not formatted; tools/format.sh rewrites them" >&2
  exit 1
fi
