#!/usr/bin/env bash
# Takes docs/dialog.png: the main dialog as it comes up, with a remembered source path and a
# typed coefficients path, drawn by the X11 platform plugin under Xvfb; docs/check.png:
# Check Coefficients on the sample configuration and examples/its90-sample.txt; and
# docs/make.png: Make Coefficients with the rows of examples/certificate-type-k.txt pasted. A
# picture is replaced only where its pixels changed, so that a retake of an unchanged window
# leaves the repository as it was.
#   scripts/screenshot.sh            (BUILD=<folder> to use another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}

bash scripts/install-deps.sh build screenshot
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target DialogScreenshot examples -j"$(nproc)"

# Settings of its own, so the user's remembered path is neither shown nor changed.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/config" "$home/runtime"

# Puts a new picture in place of the old one when any pixel differs (or there was none).
update() {
  local new=$1 old=$2 differing
  if [[ -f $old ]] && differing=$(compare -metric AE "$new" "$old" null: 2>&1) && [[ $differing == 0 ]]; then
    echo "screenshot: $old unchanged"
  else
    mv "$new" "$old"
    echo "screenshot: wrote $old"
  fi
}

mkdir -p docs
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/runtime" \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/tests/app/DialogScreenshot" "$home/dialog.png" \
  /home/anna/plant/line3-furnace.kvr /home/anna/plant/its90-type-k.txt
update "$home/dialog.png" docs/dialog.png

# The check window names the coefficients file as given: a short relative name.
mkdir "$home/plant"
cp "$build/examples/sample.kvr" "$home/plant/line3-furnace.kvr"
cp examples/its90-sample.txt "$home/plant/"
program=$(realpath "$build/tests/app/DialogScreenshot")
points=$(realpath examples/certificate-type-k.txt)
# The inputs of Make Coefficients as a technician left them: type K from 0 to 1200 degC for the
# probe of type 2201.
mkdir -p "$home/config/Ostrel"
printf '[Fit]\nRanges=0:1200\nPairType=2201\n' >>"$home/config/Ostrel/Vantrel Monitor.conf"
(cd "$home" && env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/runtime" \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$program" "$home/dialog-again.png" plant/line3-furnace.kvr plant/its90-sample.txt \
  "$home/check.png" "$home/make.png" "$points")
update "$home/check.png" docs/check.png
update "$home/make.png" docs/make.png
