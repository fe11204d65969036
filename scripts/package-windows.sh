#!/usr/bin/env bash
# Builds the Windows packages from the cross build that `make test-windows` makes (build-windows,
# brought up to date first, or made when missing): the installation, stripped, in a staging
# folder, then a portable zip of it and an NSIS installer (packaging/windows/zendrik.nsi).
# Leaves build-windows/packages/zendrik-<version>-windows-x64.zip and
# zendrik-<version>-windows-x64-setup.exe and prints their names and sizes.
#   scripts/package-windows.sh     (make package-windows)   environment: JOBS, CMAKE_FLAGS
set -euo pipefail
export LC_ALL=C # one sort order for the file lists
cd "$(dirname "$0")/.."

build=${BUILD:-build-windows}
bash scripts/install-deps.sh windows windows-package
BUILD=$build bash scripts/test-windows.sh --build-only

say() { echo "package-windows: $*"; }
fail() {
  say "FAILED: $*" >&2
  exit 1
}

# The version and whether the dialog is built, as packaging/windows/CMakeLists.txt wrote them.
package_env=$build/packaging/windows/package.env
version=$(sed -n 's/^version=//p' "$package_env")
dialog=$(sed -n 's/^dialog=//p' "$package_env")
publisher=$(sed -n 's/^publisher=//p' "$package_env")
homepage=$(sed -n 's/^homepage=//p' "$package_env")
out=$PWD/$build/packages
work=$out/work
name=zendrik-$version-windows-x64
stage=$work/Zendrik-$version
rm -rf "$work" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$work"

cmake --install "$build" --component zendrik --prefix "$stage" --strip >"$work/install.log" ||
  fail "cmake --install, see $work/install.log"
expected=(zendrik-cli.exe README.txt zendrik-coefficients.txt examples/sample.json
  examples/sample.kvr examples/its90-sample.txt examples/certificate-type-k.txt
  examples/certificate-type-k-pairs.txt)
((dialog)) && expected+=(zendrik.exe)
for file in "${expected[@]}"; do
  [[ -f $stage/$file ]] || fail "the installation lacks $file"
done
((dialog)) || say "this build has no zendrik.exe: the packages hold zendrik-cli.exe only"

# The installer's file list and its exact undoing, from what the staging folder holds.
(cd "$stage" && find . -type f | sort) >"$work/files.txt"
# "./examples/a.txt" as "$INSTDIR\examples\a.txt", "." as "$INSTDIR".
installed_path() {
  local path=${1#.}
  path=${path#/}
  echo "\$INSTDIR${path:+\\${path//\//\\}}"
}
{
  folder=
  while read -r file; do
    dir=$(dirname "$file")
    if [[ $dir != "$folder" ]]; then
      folder=$dir
      echo "SetOutPath \"$(installed_path "$dir")\""
    fi
    echo "File \"$stage/${file#./}\""
  done <"$work/files.txt"
} >"$work/files.nsh"
{
  while read -r file; do echo "Delete \"$(installed_path "$file")\""; done <"$work/files.txt"
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    echo "RMDir \"$(installed_path "$dir")\""
  done
} >"$work/removals.nsh"


size_kb=$(du -sk --apparent-size "$stage" | cut -f1)
defines=(-DVERSION="$version" -DOUTFILE="$out/$name-setup.exe" -DFILES="$work/files.nsh"
  -DREMOVALS="$work/removals.nsh" -DSIZE_KB="$size_kb" -DICON="$PWD/src/app-win32/zendrik.ico"
  -DPUBLISHER="$publisher")
[[ -n $homepage ]] && defines+=(-DHOMEPAGE="$homepage")
((dialog)) && defines+=(-DWITH_DIALOG)
makensis -V2 -WX -NOCD "${defines[@]}" packaging/windows/zendrik.nsi >"$work/makensis.log" 2>&1 ||
  fail "makensis: $(tail -n 5 "$work/makensis.log")"

# The zip holds one folder, Zendrik-<version>, that runs from wherever it is unpacked.
(cd "$work" && cmake -E tar cf "$out/$name.zip" --format=zip "Zendrik-$version")

say "$(wc -l <"$work/files.txt") files, $size_kb KiB installed$( ((dialog)) && echo ", the dialog included")"
for package in "$out/$name.zip" "$out/$name-setup.exe"; do
  say "$(realpath --relative-to=. "$package"): $(stat -c %s "$package") bytes"
done
