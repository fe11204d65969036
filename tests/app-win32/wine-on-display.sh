#!/bin/sh
# Runs a test program of the Win32 dialog under wine on the virtual display that
# scripts/test-windows.sh started (wine creates no window without a display).
if [ -n "${ZENDRIK_TEST_DISPLAY:-}" ]; then
  DISPLAY=$ZENDRIK_TEST_DISPLAY
  export DISPLAY
fi
exec wine "$@"
