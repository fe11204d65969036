#!/usr/bin/env bash
# Installs the Debian packages that a group of tasks needs, and only what is missing.
#   scripts/install-deps.sh [GROUP...]   groups: build (default), fuzz, screenshot, package, windows,
#                                        windows-package, windows-desktop
set -euo pipefail

# build: everything `make test` needs, down to the checkers of the desktop entry and manual pages
# (gio, of libglib2.0-bin, launches the desktop entry and names the type of .kvr files).
declare -A groups=(
  [build]="cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libglib2.0-dev fonts-dejavu-core
           xdg-utils libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
           libeigen3-dev locales desktop-file-utils groff-base shared-mime-info libglib2.0-bin"
  [fuzz]="clang-14 libclang-rt-14-dev"
  [screenshot]="xvfb xauth imagemagick"
  [package]="dpkg-dev file desktop-file-utils debootstrap"
  # windows: the mingw-w64 cross compiler, wine to run its programs, GoogleTest's sources, and
  # what this machine's own zendrik-cli needs (the tests exchange files with it); no Qt. Xvfb
  # gives the Win32 dialog's tests a display, since wine creates no window without one. groff
  # renders the coefficients file's manual page as the text that the installation carries.
  [windows]="cmake make g++ libcli11-dev nlohmann-json3-dev libeigen3-dev g++-mingw-w64-x86-64-posix
             binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine wine64 googletest xvfb
             groff-base"
  # windows-package: the installer's compiler (the zip is CMake's own).
  [windows-package]="nsis"
  # windows-desktop: a virtual display with a window manager for the Windows dialog under wine,
  # the tool that finds its window and types into it, and the screenshot's tools (xclip puts the
  # points that the screenshot pastes on the clipboard).
  [windows-desktop]="xvfb xauth openbox xdotool x11-utils imagemagick xclip"
)

wanted=()
for group in "${@:-build}"; do
  [[ -n "${groups[$group]:-}" ]] || { echo "install-deps: unknown group '$group'" >&2; exit 64; }
  wanted+=(${groups[$group]})
done

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if ((${#missing[@]})); then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  echo "install-deps: installing ${missing[*]}"
  # A package that cannot be found usually means the package lists are stale or absent.
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    { "${sudo[@]}" apt-get update -qq &&
      "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
fi

# The number-format tests run under a German locale when the machine can provide one.
if [[ " ${wanted[*]} " == *" locales "* ]] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
    echo "install-deps: could not generate de_DE.UTF-8; the locale tests will be skipped" >&2
fi
