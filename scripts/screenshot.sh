#!/usr/bin/env bash
# Takes docs/dialog.png: the main dialog as it comes up, with a remembered source path and a
# typed coefficients path, drawn by the X11 platform plugin under Xvfb; docs/check.png:
# Check Coefficients on the sample configuration and examples/its90-sample.txt; and
# docs/make.png: Make Coefficients with the rows of examples/certificate-type-k.txt pasted.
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

mkdir -p docs
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/runtime" \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/tests/app/DialogScreenshot" docs/dialog.png \
  /home/anna/plant/line3-furnace.kvr /home/anna/plant/its90-type-k.txt
echo "screenshot: wrote docs/dialog.png"

# The check window names the coefficients file as given: a short relative name.
mkdir "$home/plant"
cp "$build/examples/sample.kvr" "$home/plant/line3-furnace.kvr"
cp examples/its90-sample.txt "$home/plant/"
program=$(realpath "$build/tests/app/DialogScreenshot")
pictures=$(realpath docs)
points=$(realpath examples/certificate-type-k.txt)
# The inputs of Make Coefficients as a technician left them: type K from 0 to 1200 degC for the
# probe of type 2201.
mkdir -p "$home/config/Ostrel"
printf '[Fit]\nRanges=0:1200\nPairType=2201\n' >>"$home/config/Ostrel/Vantrel Monitor.conf"
(cd "$home" && env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/runtime" \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$program" "$home/dialog-again.png" plant/line3-furnace.kvr plant/its90-sample.txt \
  "$pictures/check.png" "$pictures/make.png" "$points")
echo "screenshot: wrote docs/check.png and docs/make.png"
