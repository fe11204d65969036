#!/bin/sh
# Runs a test with a home of its own: HOME, the XDG folders and the session bus in a fresh
# temporary folder, removed afterwards, and no display. What a test starts then reads and writes
# none of the settings of whoever runs the suite, and opens no window on a display of theirs.
#   PrivateHome.sh COMMAND [ARGUMENT...]
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/zendrik-test.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
for folder in home config data cache state runtime; do
  mkdir -m 700 "$root/$folder" || exit 1
done
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
  XDG_CACHE_HOME="$root/cache" XDG_STATE_HOME="$root/state" XDG_RUNTIME_DIR="$root/runtime" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$root/no-bus"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
"$@"
