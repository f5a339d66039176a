#!/usr/bin/env bash
# Renders the pictures that the level select and the loading scene show of each place: every
# scene below is shot through the windowed renderer (SDL's offscreen driver and software GL
# where there is no display) from a copy of the scenes folder whose interface is switched off,
# so the picture shows the place, not the HUD, and is shrunk with ImageMagick to 640x360 into
# assets/sprites/scene-<Name>.png, which sprites.json names. Run it again after a scene's look
# changes and commit the pictures; HARI_BUILD_DIR picks the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${HARI_BUILD_DIR:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

scenes=(Start Home School SchoolNight Morning Night City Clubbing)

# Objects that carry a canvas, or place a template (the HUD), start switched off; nothing else
# changes, so every reference in the scene still resolves.
cp -r scenes "$work/scenes"
python3 - "$work/scenes" "${scenes[@]}" <<'EOF'
import json, os, sys

folder = sys.argv[1]
for name in sys.argv[2:]:
    path = os.path.join(folder, name + ".json")
    with open(path) as f:
        scene = json.load(f)
    for o in scene["objects"]:
        if any(c.get("type") in ("Canvas", "TemplateInstance") for c in o.get("components", [])):
            o["active"] = False
    with open(path, "w") as f:
        json.dump(scene, f)
EOF

mkdir -p assets/sprites
for scene in "${scenes[@]}"; do
  # Two seconds in: the camera has settled behind Hari and the opening fade is over.
  "$build/hari" run --scene "$scene" --scenes "$work/scenes" --frames 120 --quality 4 --ads none \
    --data-dir "$work/data-$scene" --screenshot "$work/$scene.png" >"$work/$scene.log" 2>&1 || {
    echo "picture of $scene failed:" >&2
    cat "$work/$scene.log" >&2
    exit 1
  }
  convert "$work/$scene.png" -resize 640x360^ -gravity center -extent 640x360 -strip "assets/sprites/scene-$scene.png"
  echo "assets/sprites/scene-$scene.png"
done
