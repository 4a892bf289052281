#!/usr/bin/env bash
# Installs the Debian packages Velmora needs to build, test and run, then builds the game's SDL2 once
# (tools/build_sdl.sh). Idempotent: packages already present are skipped and the SDL built is kept, so a
# second run costs a second.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libcurl4-openssl-dev nlohmann-json3-dev libpng-dev libjpeg-dev zlib1g-dev libzstd-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth librsvg2-bin xdg-user-dirs clang-format
  # tools/lang/extract.py --check runs msgfmt --check over the PO files
  gettext
  # tools/build_sdl.sh: Debian's SDL source (dpkg-source) and the headers of the back ends it opens on demand
  # (libsdl2-dev brings the rest: X11, Wayland, xkbcommon, libdecor, PulseAudio, ALSA, DRM and GBM)
  dpkg-dev xz-utils libpipewire-0.3-dev
  # tools/fuzz.sh: clang, its libFuzzer and sanitizer libraries, llvm-symbolizer for readable reports
  clang libclang-rt-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

bash "$(dirname "$0")/build_sdl.sh"
