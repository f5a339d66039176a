#!/usr/bin/env bash
# Installs the Debian packages the build and its tests need (tesseract-ocr reads the words off
# the screenshots, clang-format checks the style), only those that are missing; with `fuzz`,
# also the compiler and runtime scripts/fuzz.sh builds with; with `audio`, the tools
# scripts/make-audio.sh renders the music and effects with; with `art`, Blender, which
# scripts/make-art.sh models the props and rooms in (the build and the tests read only its
# committed exports); with `lint`, clang-tidy, which scripts/lint.sh runs.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libimgui-dev libstb-dev libepoxy-dev libgl1-mesa-dri libgles2 libegl1 libbullet-dev
  libsqlite3-dev libtinygltf-dev nlohmann-json3-dev libglm-dev libfmt-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
  xvfb xauth imagemagick tesseract-ocr clang-format
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
if [ "${1:-}" = lint ]; then
  packages+=(clang-tidy)
fi
if [ "${1:-}" = audio ]; then
  packages+=(fluidsynth fluid-soundfont-gm vorbis-tools sox python3-mido)
fi
if [ "${1:-}" = art ]; then
  packages+=(blender python3-numpy)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq </dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
