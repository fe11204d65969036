#!/usr/bin/env bash
# Takes docs/windows.png: zendrik.exe, the Windows dialog, as it comes up under wine with a
# remembered source path and a typed coefficients path, on a virtual display with openbox as
# the window manager. Uses the cross build of `make test-windows` (brought up to date first).
#   scripts/screenshot-windows.sh     (make screenshot-windows)   environment: JOBS, CMAKE_FLAGS
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build-windows}
bash scripts/install-deps.sh windows windows-desktop
BUILD=$build bash scripts/test-windows.sh --build-only

work=$PWD/$build/screenshot
rm -rf "$work"
mkdir -p "$work/home"
export HOME=$work/home
# shellcheck source=scripts/windows-desktop.sh
source scripts/windows-desktop.sh
trap stop_desktop EXIT

cmake --install "$build" --component zendrik --prefix "$work/Zendrik" >"$work/install.log"
[[ -f $work/Zendrik/zendrik.exe ]] || fail "this build has no zendrik.exe"
start_desktop || fail "no virtual display"
start_prefix || fail "wine prefix, see $work/wine-start.log"

run_wine reg-lastpath reg add 'HKCU\Software\Ostrel\Vantrel Monitor\Config' /v LastPath \
  /t REG_SZ /d 'C:\users\anna\plant\line3-furnace.kvr' /f ||
  fail "could not put LastPath into the registry: $(cat "$work/reg-lastpath.err")"
wine "$work/Zendrik/zendrik.exe" >"$work/dialog.out" 2>"$work/dialog.err" </dev/null &
dialog_pid=$!
id=$(find_window Zendrik 30) || fail "no window titled Zendrik within 30 s of the start"
sleep 0.5 # the window manager takes the new window before it gets keys
# The coefficients field is the fifth control in the tab order, after Convert, Done, the source
# field and its Browse button; Convert has the focus at the start.
timeout 10 xdotool windowactivate --sync "$id" key --delay 100 Tab Tab Tab Tab ||
  fail "could not move the focus in the window"
xdotool type --delay 20 'C:\users\anna\plant\its90-type-k.txt'
sleep 0.5
mkdir -p docs
import -frame -window "$id" docs/windows.png
say "wrote docs/windows.png ($(identify -format '%w x %h' docs/windows.png) pixels)"
timeout 10 xdotool windowactivate --sync "$id" key Escape || fail "could not close the window"
wait "$dialog_pid" || fail "zendrik.exe ended with status $?"
