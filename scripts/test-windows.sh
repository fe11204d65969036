#!/usr/bin/env bash
# The core, zendrik-cli, the Win32 dialog and their tests cross-built for 64-bit Windows with
# mingw-w64 and run under wine, in a wine prefix of the build's own. The tests run on a virtual
# display of this run's own, since wine creates no window without one; only the dialog's tests
# create windows.
#   scripts/test-windows.sh [--build-only]   environment: BUILD (build-windows), JOBS (nproc),
#                                            CMAKE_FLAGS; --build-only stops before the tests run
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

BUILD=${BUILD:-build-windows}
JOBS=${JOBS:-$(nproc)}
CMAKE_FLAGS=${CMAKE_FLAGS:-}
toolchain=$source_dir/cmake/toolchains/mingw-w64-x86_64.cmake

bash scripts/install-deps.sh windows
mkdir -p "$BUILD"
build_dir=$(cd "$BUILD" && pwd)
staging=$build_dir/staging

# The header-only libraries from Debian, without the rest of /usr/include, and GoogleTest built
# with the cross compiler. Made once per build folder.
if [[ ! -f $staging/.complete ]]; then
  rm -rf "$staging" "$build_dir/googletest"
  mkdir -p "$staging/include" "$staging/share/cmake"
  cp -r /usr/include/CLI /usr/include/nlohmann "$staging/include/"
  cp -r /usr/share/cmake/CLI11 /usr/share/cmake/nlohmann_json "$staging/share/cmake/"
  cmake -S /usr/src/googletest -B "$build_dir/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$staging" -Dgtest_disable_pthreads=OFF
  cmake --build "$build_dir/googletest" -j"$JOBS"
  cmake --install "$build_dir/googletest"
  touch "$staging/.complete"
fi
# Eigen joined the header-only libraries later: a staging folder made before gets it too.
if [[ ! -f $staging/share/eigen3/cmake/Eigen3Config.cmake ]]; then
  mkdir -p "$staging/include" "$staging/share/eigen3"
  cp -r /usr/include/eigen3 "$staging/include/"
  cp -r /usr/share/eigen3/cmake "$staging/share/eigen3/"
fi

werror=()
[[ -n "${CI:-}" ]] && werror=(-DZENDRIK_WERROR=ON)

# This machine's own zendrik-cli, with the same flags (the scrambler key among them): the tests
# pass files between it and the Windows one.
# shellcheck disable=SC2086  # CMAKE_FLAGS holds several words on purpose
cmake -S . -B "$build_dir/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDRIK_BUILD_APP=OFF \
  -DZENDRIK_BUILD_TESTS=OFF "${werror[@]}" $CMAKE_FLAGS
cmake --build "$build_dir/host" -j"$JOBS" --target zendrik-cli

# shellcheck disable=SC2086
cmake -S . -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZENDRIK_STAGING="$staging" \
  -DCMAKE_PREFIX_PATH="$staging" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENDRIK_HOST_CLI="$build_dir/host/src/cli/zendrik-cli" "${werror[@]}" $CMAKE_FLAGS

# A private wine prefix, started before anything runs under wine: gtest discovery runs the test
# programs at build time. Wine's services inherit the pipes of whoever starts them and keep them
# open, so their output goes to files, never into a pipe that someone waits on.
export WINEPREFIX=$build_dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine_log=$build_dir/wine-start.log
xvfb_pid=
stop_wine() {
  wineserver -k >>"$wine_log" 2>&1 || true
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop_wine EXIT
# Now and then wine cannot start a program while the prefix is still settling after its first
# start ("ShellExecuteEx failed"); the settings below are tried again before giving up.
wine_again() {
  local try
  for try in 1 2 3 4 5; do
    wine "$@" && return 0
    echo "wine $1 failed (try $try); trying again"
    sleep 1
  done
  return 1
}
{
  wineserver -k || true  # a server left by an interrupted run would keep `wineserver -w` waiting
  wine wineboot -i
  wineserver -w
  wineserver -p
  wine wineboot
  # The dialog's tests show their windows inside a desktop window that wine manages itself: with
  # no window manager on the virtual display each dialog would wait about two seconds to be
  # shown. A desktop of their own, made by the first of them, which has the display.
  wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f || true  # set by earlier runs
  wine_again reg add 'HKCU\Software\Wine\AppDefaults\app_win32_tests.exe\Explorer' /v Desktop \
    /d ZendrikTests /f
  wine_again reg add 'HKCU\Software\Wine\Explorer\Desktops' /v ZendrikTests /d 1280x1024 /f
} >"$wine_log" 2>&1 </dev/null

# Xvfb takes the first free display number and says which; other runs beside this one get theirs.
display_file=$build_dir/xvfb-display
: >"$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >"$build_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $display_file ]] && break
  sleep 0.1
done
[[ -s $display_file ]] || { echo "Xvfb did not start: $(cat "$build_dir/xvfb.log")" >&2; exit 1; }
test_display=":$(head -n 1 "$display_file")"

cmake --build "$BUILD" -j"$JOBS"
[[ ${1:-} == --build-only ]] && exit 0
# The tests run on that display; only the dialog's tests create windows there.
# Now and then wine fails a test program that never ran (no output at all, within a few
# hundredths of a second) or keeps one from ending after its last line. A few failed tests are
# therefore run once more, on their own, and named; one that fails again fails the run, and so
# do more than a few failures at once, which no hiccup of wine explains.
export DISPLAY=$test_display
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" && exit 0
failed_list=$BUILD/Testing/Temporary/LastTestsFailed.log
failed=$(wc -l <"$failed_list")
if ((failed > 3)); then
  echo "test-windows: $failed tests failed; not run again" >&2
  exit 1
fi
echo "test-windows: run again on their own after failing under wine:"
sed 's/^/  /' "$failed_list"
ctest --test-dir "$BUILD" --output-on-failure --rerun-failed
echo "test-windows: each passed when run again"
