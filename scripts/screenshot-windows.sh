#!/usr/bin/env bash
# Takes docs/windows.png: zendrik.exe, the Windows dialog, as it comes up under wine with a
# remembered source path and a typed coefficients path, on a virtual display with openbox as
# the window manager; and docs/windows-make.png: its Make Coefficients window, opened from the
# system menu, with the rows of examples/certificate-type-k.txt pasted as a spreadsheet copies
# them. Uses the cross build of `make test-windows` (brought up to date first).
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
# Alt+Space is the system menu's key for the program, not the window manager's.
cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard></keyboard></openbox_config>
XML
start_desktop "$work/openbox.xml" || fail "no virtual display"
start_prefix || fail "wine prefix, see $work/wine-start.log"

run_wine reg-lastpath reg add 'HKCU\Software\Ostrel\Vantrel Monitor\Config' /v LastPath \
  /t REG_SZ /d 'C:\users\anna\plant\line3-furnace.kvr' /f ||
  fail "could not put LastPath into the registry: $(cat "$work/reg-lastpath.err")"
# The inputs of Make Coefficients as a technician left them: type K from 0 to 1200 degC for the
# probe of type 2201.
for value in 'Ranges 0:1200' 'PairType 2201'; do
  run_wine reg-fit reg add 'HKCU\Software\Ostrel\Vantrel Monitor\Fit' /v "${value% *}" /t REG_SZ \
    /d "${value#* }" /f || fail "could not put ${value% *} into the registry: $(cat "$work/reg-fit.err")"
done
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

# Alt+Space, E: Make Coefficients; the points pasted with Ctrl+V from the clipboard, which holds
# the certificate's rows with tabs between the columns.
timeout 10 xdotool windowactivate --sync "$id" key --delay 200 alt+space e ||
  fail "could not open the system menu"
make=$(find_window 'Make Coefficients - zendrik' 30) || fail "no Make Coefficients window"
grep -v '^#' examples/certificate-type-k.txt | awk 'NF == 2 { print $1 "\t" $2 }' |
  xclip -selection clipboard -loops 5 &
clipboard_pid=$!
sleep 0.5
timeout 10 xdotool windowactivate --sync "$make" key ctrl+v || fail "could not paste the points"
sleep 1
kill "$clipboard_pid" 2>/dev/null || true
import -frame -window "$make" docs/windows-make.png
say "wrote docs/windows-make.png ($(identify -format '%w x %h' docs/windows-make.png) pixels)"
timeout 10 xdotool windowactivate --sync "$make" key Escape || fail "could not close the window"
sleep 0.5
timeout 10 xdotool windowactivate --sync "$id" key Escape || fail "could not close the window"
wait "$dialog_pid" || fail "zendrik.exe ended with status $?"
