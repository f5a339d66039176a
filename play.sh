#!/usr/bin/env bash
# Installs what is missing, builds, and plays: in a window where there is a display, otherwise
# the headless demo of the bundled scenes, printing what happens.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh >/dev/null
build="${HARI_BUILD_DIR:-build}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  exec "$build/hari" run "$@"
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/hari" run --headless --demo --data-dir "$data" "$@"
