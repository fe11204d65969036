# shellcheck shell=bash
# shellcheck disable=SC2154 # work is the caller's
# Functions for running Windows programs under wine on a virtual display, sourced by the Windows
# install test and the Windows screenshot: a private wine prefix, Xvfb with openbox (without a
# window manager wine's windows miss Return and Escape), and the dialog's window found by its
# title. The caller sets `work` (a folder of its own) and calls stop_desktop on exit.

# Lines of progress and the failure that ends the run, named after the script that sourced this.
say() { echo "$(basename "$0" .sh): $*"; }
fail() {
  say "FAILED: $*" >&2
  exit 1
}

# A display of its own (Xvfb picks a free number), then the window manager on it, with its own
# settings or with those of the file named (openbox's rc.xml).
#   start_desktop [OPENBOX_CONFIG]
start_desktop() {
  local config=(${1:+--config-file "$1"})
  local display_file=$work/display
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    [[ -s $display_file ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; return 1; }
    sleep 0.1
  done
  [[ -s $display_file ]] || { echo "Xvfb gave no display number within 10 s" >&2; return 1; }
  DISPLAY=:$(cat "$display_file")
  export DISPLAY
  unset WAYLAND_DISPLAY
  openbox --sm-disable "${config[@]}" >"$work/openbox.log" 2>&1 &
  openbox_pid=$!
}

# A fresh wine prefix in $work/wineprefix, started with its services before anything runs, its
# output in files: wine's services keep open the pipes of whoever starts them. No menu entries
# on this machine's desktop for the Start-menu shortcuts.
start_prefix() {
  export WINEPREFIX=$work/wineprefix WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
  {
    wineserver -k || true
    rm -rf "$WINEPREFIX"
    wine wineboot -i
    wineserver -w
    wineserver -p
    wine wineboot
  } >"$work/wine-start.log" 2>&1 </dev/null
}

stop_desktop() {
  wineserver -k >/dev/null 2>&1 || true
  [[ -n ${openbox_pid:-} ]] && kill "$openbox_pid" 2>/dev/null
  [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
}

# Runs a Windows program, output to files (never into a pipe that someone waits on).
#   run_wine NAME PROGRAM ARGS...   leaves $work/NAME.out and $work/NAME.err, returns its status
run_wine() {
  local name=$1
  shift
  wine "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
}

# A Windows path as this machine's path, through drive_c rather than the drive's link.
unix_path() {
  wine winepath -u "$1" 2>/dev/null </dev/null >"$work/winepath.out"
  realpath -m "$(head -n1 "$work/winepath.out")"
}

# This machine's path as a Windows path.
windows_path() {
  wine winepath -w "$1" 2>/dev/null </dev/null >"$work/winepath.out"
  head -n1 "$work/winepath.out"
}

# The id of the visible top-level window with this exact title, waiting up to SECONDS for it.
#   find_window TITLE SECONDS
find_window() {
  local title=$1 deadline=$((SECONDS + $2)) id
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# The window's inner size as "WIDTH HEIGHT", without the window manager's frame.
window_size() {
  xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }'
}
