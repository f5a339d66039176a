#!/usr/bin/env bash
# Installs what is missing, builds, and plays. Until the window lands this is the headless
# demo of the bundled scenes, printing what happens.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh >/dev/null
build="${HARI_BUILD_DIR:-build}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
exec "$build/hari" run --headless --demo --data-dir "$data" "$@"
