#!/usr/bin/env bash
# The package's install test (make package-test): builds the Debian package, installs it with
# apt-get into a fresh Debian 12 (debootstrap minbase) in a chroot of its own, runs both programs
# there, purges the package and checks that it leaves no file behind. Takes minutes, mostly apt.
# Needs root: the build runs as the caller, the chroot part through sudo when not root.
#   scripts/package-test.sh     work folder /tmp/zendrik-pkgtest (ZENDRIK_PACKAGE_TEST_WORK):
#                               the cached base system (base-bookworm.tar; delete it to make a
#                               new one), the downloaded packages, and the logs
#   ZENDRIK_PACKAGE_TEST_DEB    a package already built (make package) to test instead of
#                               building one here
set -euo pipefail
export LC_ALL=C # one sort order for the file lists that comm compares
cd "$(dirname "$0")/.."

work=${ZENDRIK_PACKAGE_TEST_WORK:-/tmp/zendrik-pkgtest}
if [[ -z ${ZENDRIK_PACKAGE_TEST_DEB:-} ]]; then
  bash scripts/package.sh
  debs=(build-package/zendrik_*.deb)
  export ZENDRIK_PACKAGE_TEST_DEB=$PWD/${debs[0]}
fi
if [[ $(id -u) -ne 0 ]]; then
  exec sudo --preserve-env=ZENDRIK_PACKAGE_TEST_DEB,ZENDRIK_PACKAGE_TEST_WORK bash "$0"
fi
deb=$ZENDRIK_PACKAGE_TEST_DEB
version=$(dpkg-deb --field "$deb" Version)
fixtures=$PWD/packaging/test

mkdir -p "$work"
# The lists and outputs of the last run go; the cached base system and packages stay.
find "$work" -maxdepth 1 -type f ! -name base-bookworm.tar -delete
log=$work/last.log
: >"$log"
say() { echo "package-test: $*"; }
fail() {
  say "FAILED: $*"
  say "log: $log"
  exit 1
}

# Mount points below a folder, deepest first.
mounts_under() { awk -v dir="$1/" 'index($2 "/", dir) == 1 { print $2 }' /proc/self/mounts | sort -r; }
# Processes whose root is a folder (the chroot's), by their ids.
processes_in() {
  local link root
  for link in /proc/[0-9]*/root; do
    root=$(readlink "$link" 2>/dev/null) || continue
    root=${root% (deleted)}
    if [[ $root == "$1" || $root == "$1"/* ]]; then
      link=${link#/proc/}
      echo "${link%/root}"
    fi
  done
}
# Unmounts everything below a folder and removes it; never removes through a mount that stays.
# Whatever still runs in it goes first: an X server that xvfb-run failed to stop would otherwise
# outlive the test and keep /dev busy.
remove_tree() {
  local dir=$1 mount pids
  [[ -d $dir ]] || return 0
  pids=$(processes_in "$dir")
  if [[ -n $pids ]]; then
    # shellcheck disable=SC2086  # one id a word
    kill $pids 2>/dev/null || true
    sleep 1
  fi
  for mount in $(mounts_under "$dir"); do umount "$mount" || umount -l "$mount"; done
  if [[ -n $(mounts_under "$dir") ]]; then
    echo "package-test: $dir still has mounts; left in place" >&2
    return 1
  fi
  rm -rf --one-file-system "$dir"
}

# The base system: debootstrap minbase, made once and kept as a tarball.
base=$work/base-bookworm.tar
mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
if [[ ! -f $base ]]; then
  say "making a Debian 12 base system with debootstrap (once; kept as $base)"
  staging=$(mktemp -d "$work/base.XXXX")
  # This machine's mirror when it names one, debootstrap's own otherwise.
  debootstrap --variant=minbase bookworm "$staging" ${mirror:+"$mirror"} \
    >"$work/debootstrap.log" 2>&1 || { remove_tree "$staging"; fail "debootstrap, see $work/debootstrap.log"; }
  tar -C "$staging" -cf "$base.part" . && mv "$base.part" "$base"
  remove_tree "$staging"
fi

root=$(mktemp -d "$work/root.XXXX")
trap 'remove_tree "$root"' EXIT
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
  # The same archive as this machine's, updates and security included.
  cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
  rm -f "$root/etc/apt/sources.list"
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev" # the device nodes only, none of the mounts below /dev
# Downloaded packages are kept between runs.
mkdir -p "$work/apt-archives"
mount --bind "$work/apt-archives" "$root/var/cache/apt/archives"
mkdir -p "$root/tmp/home"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
# The programs run with a home of their own in the scratch folder, so that what a user's session
# keeps there (caches, settings) is not mistaken for something the package left.
as_user() { in_root HOME=/tmp/home "$@"; }
# Every file and folder of the system, less the ones that apt, dpkg and the kernel keep for
# themselves and the scratch folder the test works in.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./sys -o -path ./run \
    -o -path ./tmp -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/cache \
    -o -path ./var/log \) -prune -o -print) | sort
}
packages() { in_root dpkg-query -W -f '${Package}\n' | sort; }

say "installing $(basename "$deb") into a fresh Debian 12 at $root"
in_root apt-get update -qq >>"$log" 2>&1 || fail "apt-get update"
snapshot >"$work/files.before"
packages >"$work/packages.before"
install -m 644 "$deb" "$root/tmp/"
package=/tmp/$(basename "$deb")
build_tools='-dev$|^(gcc|g\+\+|clang|llvm|binutils|make|cmake|build-essential)(-[0-9.]+)?$'

# What the package's own Depends bring, without the Recommends of Debian's packages: no build
# tool, not even the C preprocessor.
in_root apt-get install -s --no-install-recommends "$package" 2>>"$log" |
  awk '/^Inst / { print $2 }' | sort >"$work/packages.required" || fail "apt-get install -s"
tools=$(grep -E -- "$build_tools|^cpp(-[0-9]+)?$" "$work/packages.required" || true)
[[ -z $tools ]] || fail "the package's dependencies bring build tools: ${tools//$'\n'/ }"
say "ok: its dependencies are $(($(wc -l <"$work/packages.required") - 1)) packages, none a build tool or -dev package"

# The install as a user makes it, Recommends included.
in_root apt-get install -y "$package" >>"$log" 2>&1 || fail "apt-get install"
packages >"$work/packages.installed"
comm -13 "$work/packages.before" "$work/packages.installed" >"$work/packages.new"
say "ok: installed with $(($(wc -l <"$work/packages.new") - 1)) other packages, Recommends included; Depends: $(dpkg-deb --field "$deb" Depends)"
tools=$(grep -E -- "$build_tools" "$work/packages.new" || true)
[[ -z $tools ]] || fail "the install brought build tools or -dev packages: ${tools//$'\n'/ }"
# A Recommends chain may bring x11-xserver-utils, whose xrdb runs the C preprocessor on X resources.
extra=$(comm -13 "$work/packages.required" "$work/packages.new" | grep -E '^cpp(-[0-9]+)?$' || true)
say "ok: no compiler, build tool or -dev package among them${extra:+ (the Recommends bring the preprocessor for xrdb: ${extra//$'\n'/ })}"

# Every library of both programs and of the X11 platform plugin, which Qt loads by itself.
plugin=$(in_root sh -c 'ls /usr/lib/*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null) ||
  fail "the X11 platform plugin libqxcb.so is not installed"
for binary in /usr/bin/zendrik /usr/bin/zendrik-cli "$plugin"; do
  missing=$(in_root ldd "$binary" | grep 'not found' || true)
  [[ -z $missing ]] || fail "$binary lacks libraries: $missing"
done
say "ok: both programs and $plugin find all their libraries"
owner=$(in_root dpkg-query -S "$plugin" | cut -d: -f1)
grep -qx "$owner" "$work/packages.required" ||
  fail "the X11 platform plugin comes from $owner, which only a Recommends brings"
say "ok: the X11 platform plugin comes from $owner, which the package's dependencies bring"

# The test's own tools, installed only now so that they cannot hide a library that the package
# itself should have brought: xvfb for the dialog's run with a display, and xdg-mime with the
# shared MIME database's reader that it asks on a desktop of no particular kind. Then the system
# as installed, to compare with.
test_tools="xvfb xauth xdg-utils libfile-mimeinfo-perl"
# shellcheck disable=SC2086 # one package name a word
in_root apt-get install -y --no-install-recommends $test_tools >>"$log" 2>&1 ||
  fail "installing the test's tools: $test_tools"
snapshot >"$work/files.installed"
in_root dpkg-query -L zendrik | sort >"$work/package.files"

# The command-line program: its version, and a convert of a sample made with pack.
as_user zendrik-cli --version >"$work/version.out" 2>>"$log" || fail "zendrik-cli --version"
grep -qF "$version" "$work/version.out" ||
  fail "zendrik-cli --version says '$(cat "$work/version.out")', the package is $version"
say "ok: zendrik-cli --version: $(head -n1 "$work/version.out")"
scratch=$root/tmp/convert
mkdir -p "$scratch"
cp "$fixtures/sample.json" "$fixtures/coefficients.txt" "$scratch/"
as_user sh -exc 'cd /tmp/convert
  zendrik-cli pack sample.json source.kvr
  zendrik-cli check coefficients.txt --against source.kvr
  zendrik-cli convert source.kvr coefficients.txt target.kvr
  zendrik-cli print target.kvr listing.txt
  zendrik-cli convert source.kvr listing.txt again.kvr
  for name in source target again; do zendrik-cli unpack $name.kvr $name.json; done' \
  >>"$log" 2>&1 || fail "pack, check, convert, print or unpack in the installed system"
# The new file carries the coefficients file's pairs, not the sample's, and the listing printed
# from it converts to the same file again.
! cmp -s "$scratch/source.json" "$scratch/target.json" || fail "convert left the pairs unchanged"
grep -Eq '"thermocoupleType": *2502' "$scratch/target.json" ||
  fail "the converted file lacks the coefficients file's second pair"
cmp -s "$scratch/target.json" "$scratch/again.json" ||
  fail "converting the printed listing gives another file than the coefficients it came from"
[[ $(stat -c %A "$scratch/target.kvr") != *w* ]] || fail "the converted file is not read-only"
say "ok: pack, check, convert, print and convert again agree"

# The type of configuration files, from the package's shared MIME type: named by the desktop's
# own query in any letter case, and the dialog is the program that "Open with" offers for it.
cp "$scratch/source.kvr" "$scratch/UPPER.KVR"
for name in source.kvr UPPER.KVR; do
  type=$(as_user xdg-mime query filetype "/tmp/convert/$name" 2>>"$log") ||
    fail "xdg-mime query filetype $name"
  [[ $type == application/x-vantrel-kvr ]] ||
    fail "xdg-mime query filetype names $name '$type', not application/x-vantrel-kvr"
done
program=$(as_user xdg-mime query default application/x-vantrel-kvr 2>>"$log") ||
  fail "xdg-mime query default application/x-vantrel-kvr"
[[ $program == zendrik.desktop ]] ||
  fail "the program for application/x-vantrel-kvr is '$program', not zendrik.desktop"
say "ok: xdg-mime names source.kvr and UPPER.KVR application/x-vantrel-kvr, opened by zendrik.desktop"

# --help and --version answer without a display.
as_user zendrik --version >"$work/zendrik-version.out" 2>>"$log" || fail "zendrik --version"
grep -qx "zendrik $version" "$work/zendrik-version.out" ||
  fail "zendrik --version says '$(cat "$work/zendrik-version.out")', the package is $version"
as_user zendrik --help >"$work/zendrik-help.out" 2>>"$log" || fail "zendrik --help"
grep -q '^Usage: zendrik' "$work/zendrik-help.out" || fail "zendrik --help shows no usage"
say "ok: zendrik --version and --help print and end without a display"

# The dialog without a display: an error status and one line that points to xvfb-run.
set +e
as_user timeout 30 zendrik >"$work/nodisplay.out" 2>"$work/nodisplay.err"
status=$?
set -e
((status != 0 && status != 124 && status < 128)) ||
  fail "zendrik without a display exited with status $status: $(cat "$work/nodisplay.err")"
[[ $(wc -l <"$work/nodisplay.err") -eq 1 ]] && grep -q 'xvfb-run' "$work/nodisplay.err" ||
  fail "zendrik without a display should say one line naming xvfb-run, said: $(cat "$work/nodisplay.err")"
say "ok: zendrik without a display: status $status, \"$(cat "$work/nodisplay.err")\""

# The dialog with a display: still running when stopped after a few seconds.
set +e
as_user xvfb-run -a timeout 5 zendrik >"$work/display.out" 2>"$work/display.err"
status=$?
set -e
((status == 124)) || fail "zendrik under xvfb-run ended with status $status: $(cat "$work/display.err")"
say "ok: zendrik under xvfb-run shows its dialog (still running after 5 s)"

# Purge: the package's own paths go, nothing is added anywhere, and whatever else goes had not
# been there before the install. A trigger may make a file when the package arrives and remove it
# again when the package goes (the icon theme's icon-theme.cache): the purge then leaves the
# system as it was, which is right. Folders that other packages share (/usr/share/icons/hicolor/...)
# stay.
in_root apt-get purge -y zendrik >>"$log" 2>&1 || fail "apt-get purge zendrik"
snapshot >"$work/files.purged"
left=()
while read -r path; do
  if [[ -e $root$path && (! -d $root$path || $path == *zendrik*) ]]; then left+=("$path"); fi
done <"$work/package.files"
((${#left[@]} == 0)) || fail "purge left files of the package: ${left[*]}"
added=$(comm -13 "$work/files.installed" "$work/files.purged")
[[ -z $added ]] || fail "running and purging the package left new files: ${added:0:300}"
# What went beside the package's own paths (the snapshot's paths start with "./"), and of that
# what the system had before the install: the files of others that the purge took.
comm -23 "$work/files.installed" "$work/files.purged" | cut -c2- |
  comm -23 - "$work/package.files" >"$work/files.removed-beside"
gone=$(cut -c2- "$work/files.before" | comm -12 "$work/files.removed-beside" -)
[[ -z $gone ]] || fail "purging the package removed files of others: ${gone:0:300}"
made=$(wc -l <"$work/files.removed-beside")
made_text=""
((made == 0)) ||
  made_text=" and $made that the install had made ($(head -n 3 "$work/files.removed-beside" | paste -sd ' '))"
say "ok: purge removed the package's $(wc -l <"$work/package.files") paths$made_text," \
  "nothing that was there before, and left nothing behind"

# Then everything that came with it. Autoremove keeps what a package of the base system
# recommends (apt recommends ca-certificates), so those are purged by name.
# shellcheck disable=SC2086 # one package name a word
in_root apt-get purge -y $test_tools >>"$log" 2>&1 || fail "apt-get purge $test_tools"
in_root apt-get autoremove --purge -y >>"$log" 2>&1 || fail "apt-get autoremove"
kept=$(packages | comm -13 "$work/packages.before" -)
if [[ -n $kept ]]; then
  # shellcheck disable=SC2086 # one package name a word
  in_root apt-get purge -y $kept >>"$log" 2>&1 || fail "apt-get purge ${kept//$'\n'/ }"
  in_root apt-get autoremove --purge -y >>"$log" 2>&1 || fail "apt-get autoremove"
fi
packages >"$work/packages.after"
cmp -s "$work/packages.before" "$work/packages.after" ||
  fail "packages differ from before the install: $(diff "$work/packages.before" "$work/packages.after" | grep '^[<>]' | head)"
snapshot >"$work/files.after"
comm -3 "$work/files.before" "$work/files.after" >"$work/files.residue"
! grep -q zendrik "$work/files.residue" || fail "a path of the package is back: $(grep zendrik "$work/files.residue")"
# The dependencies' own maintainer scripts leave a few files (systemd's machine-id, the backups
# of shadow files that adding system users makes); they are not the package's.
say "ok: the system has the packages it had before;" \
  "$(wc -l <"$work/files.residue") paths that the dependencies' scripts leave differ (files.residue)"
say "passed"
