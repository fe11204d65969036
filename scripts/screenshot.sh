#!/usr/bin/env bash
# Takes docs/dialog.png: the main dialog as it comes up, with a remembered source path and a
# typed coefficients path, drawn by the X11 platform plugin under Xvfb.
#   scripts/screenshot.sh            (BUILD=<folder> to use another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}

bash scripts/install-deps.sh build screenshot
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target DialogScreenshot -j"$(nproc)"

# Settings of its own, so the user's remembered path is neither shown nor changed.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/config" "$home/runtime"

mkdir -p docs
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/runtime" \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/tests/app/DialogScreenshot" docs/dialog.png \
  /home/anna/plant/line3-furnace.kvr /home/anna/plant/its90-type-k.txt
echo "screenshot: wrote docs/dialog.png"
