#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed game from a folder that
# holds no game data, so it must find its own under the prefix.
# Usage: install-test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/hari share/hari/scenes/build.json share/hari/assets/input.json \
            share/applications/hari.desktop share/icons/hicolor/256x256/apps/hari.png; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
grep -qx 'Exec=hari run' "$prefix/share/applications/hari.desktop"
grep -qx 'Icon=hari' "$prefix/share/applications/hari.desktop"

# A scene only the installed copy has, first in its build list, shows which data was read.
scenes="$prefix/share/hari/scenes"
echo '{"objects": [{"id": "marker", "name": "Marker"}]}' >"$scenes/Installed.json"
sed -i '0,/\[/s//["Installed", /' "$scenes/build.json"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/bin/hari" validate >"$work/validate.txt" 2>&1 || { cat "$work/validate.txt" >&2; exit 1; }
"$prefix/bin/hari" run --headless --frames 30 --data-dir "$work/data" --dump "$work/dump.json" 2>"$work/log.txt" ||
  { cat "$work/log.txt" >&2; exit 1; }
grep -q '"scene": "Installed"' "$work/dump.json" || { echo "the installed game did not read its own scenes" >&2; exit 1; }
echo "the installed game validated and played its own data"
