#!/bin/sh
# Regenerates every generated scene and shared animator: runs tools/scenes/*_scenes.py in name order.
#   tools/scenes/make_all.sh [CONTENT_DIR]   (default: the repository's content/)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
content=${1:-"$here/../../content"}
mkdir -p "$content/scenes" "$content/animators"
for gen in "$here"/*_scenes.py; do
    python3 "$gen" --content "$content"
done
