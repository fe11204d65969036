#!/bin/sh
# zendrik started on a display that is named but cannot be reached ends with status 1 and one
# line of its own naming the display and xvfb-run, not the toolkit's abort. The display is a
# socket in a fresh folder: no server on this machine can be listening there, whatever runs.
#   UnreachableDisplayTest.sh ZENDRIK
set -u
program=$1
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
display=$folder/X0
out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1)
status=$?
printf '%s\n' "$out"
fail() { echo "FAILED: $*"; exit 1; }
[ "$status" -eq 1 ] || fail "status $status, not 1"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "not one line"
printf '%s' "$out" | grep -qF "could not open the display \"$display\"" || fail "display not named"
printf '%s' "$out" | grep -q xvfb-run || fail "xvfb-run not named"
