#!/usr/bin/env bash
# The Windows packages' install test (make package-windows-test): builds them (scripts/package-
# windows.sh, on the cross build of `make test-windows`), then in a fresh private wine prefix on a
# virtual display installs the installer silently, once for all users and once for the current
# user, and each time:
#   - checks the installed files (README as README.txt and the coefficients file's manual page as
#     zendrik-coefficients.txt, both with Windows line ends), the Start-menu entry (started in
#     Documents), no desktop shortcut, the Add/Remove Programs key (publisher, version, help
#     links) and the "Open with" entry for .kvr, which leaves the extension's own program, set
#     beforehand, as it was;
#   - converts an example with the installed zendrik-cli.exe and prints its coefficients, and
#     compares both with what this machine's zendrik-cli makes of the same files;
#   - starts the installed zendrik.exe from its Start-menu entry, finds its window "Zendrik",
#     checks its size against the dialog template's proportions, takes a screenshot and closes
#     it with Escape;
#   - uninstalls silently with the key's QuietUninstallString, and checks that every installed
#     file, the Start-menu entry and the key are gone, while the user's own files and the
#     dialog's remembered path (LastPath) stay, and so does the other program's .kvr.
# The user's own files are files the user made in the installation's folders: a configuration
# file converted into the examples folder and a listing printed beside it.
# Then an install with /DesktopShortcut into a folder of one's own, which has the shortcut, and
# the wizard as a user clicks through it: its pages, and "Run Zendrik" on the finish page, which
# starts the dialog; its uninstaller, run the same way, says which files it left and where.
# Then the portable zip: unpacked anywhere, its zendrik-cli.exe runs.
#   scripts/package-windows-test.sh     work folder build-windows/package-test: the prefix, the
#                                       outputs, the screenshots and the logs of the last run
set -euo pipefail
export LC_ALL=C # one sort order for the file lists that comm compares
cd "$(dirname "$0")/.."

build=${BUILD:-build-windows}
bash scripts/package-windows.sh
bash scripts/install-deps.sh windows-desktop
# The version and whether the dialog is built, as packaging/windows/CMakeLists.txt wrote them.
package_env=$build/packaging/windows/package.env
version=$(sed -n 's/^version=//p' "$package_env")
dialog=$(sed -n 's/^dialog=//p' "$package_env")
publisher=$(sed -n 's/^publisher=//p' "$package_env")
homepage=$(sed -n 's/^homepage=//p' "$package_env")
packages=$PWD/$build/packages
setup=$packages/zendrik-$version-windows-x64-setup.exe
zip=$packages/zendrik-$version-windows-x64.zip
staged=$packages/work/files.txt
host_cli=$PWD/$build/host/src/cli/zendrik-cli

work=$PWD/$build/package-test
rm -rf "$work"
mkdir -p "$work/home"
# Wine makes the prefix's user folders from the home folder; this one is the test's own.
export HOME=$work/home
# shellcheck source=scripts/windows-desktop.sh
source scripts/windows-desktop.sh
trap stop_desktop EXIT

start_desktop || fail "no virtual display"
say "started Xvfb and openbox on $DISPLAY"
started=$SECONDS
start_prefix || fail "wine prefix, see $work/wine-start.log"
say "made a fresh wine prefix in $((SECONDS - started)) s: $WINEPREFIX"

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Zendrik'
settings_key='HKCU\Software\Ostrel\Vantrel Monitor\Config'
last_path='C:\users\Public\plant\line3-furnace.kvr'
run_wine reg-lastpath reg add "$settings_key" /v LastPath /t REG_SZ /d "$last_path" /f ||
  fail "could not put LastPath into the registry: $(cat "$work/reg-lastpath.err")"
# Another program owns .kvr, for all users and for this one: the installer must leave it so.
other_kvr_class=OtherProgram.Configuration
for root in HKLM HKCU; do
  run_wine reg-other reg add "$root\Software\Classes\.kvr" /ve /d "$other_kvr_class" /f ||
    fail "could not register another program for .kvr: $(cat "$work/reg-other.err")"
done

# One value of a registry key, as `reg query` prints it; empty when the key or value is missing.
reg_value() {
  run_wine reg-query reg query "$1" /v "$2" || return 0
  awk -v name="$2" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); sub(/\r$/, ""); print; exit }' \
    "$work/reg-query.out"
}
reg_key_exists() { run_wine reg-exists reg query "$1"; }
# A key's default value; empty when it has none.
reg_default() {
  run_wine reg-query reg query "$1" /ve || return 0
  awk '$1 == "(Default)" { sub(/^ *[^ ]+ +[^ ]+ */, ""); sub(/\r$/, ""); print; exit }' \
    "$work/reg-query.out"
}

# The shortcut's strings as Windows stores them (UTF-16): target, working folder, icon.
lnk_strings() { strings -e l "$1"; }

# Desktop shortcuts called Zendrik.lnk, wherever wine keeps the desktops.
desktop_shortcuts() { find -L "$WINEPREFIX/drive_c/users" -path '*/Desktop/Zendrik.lnk' 2>/dev/null || true; }

# Every file under a folder, relative to it, as the staging list has them; none when it is gone.
files_under() { [[ ! -d $1 ]] || (cd "$1" && find . -type f | sort); }

check_installed() {
  local mode=$1 root other
  if [[ $mode == AllUsers ]]; then root=HKLM other=HKCU; else root=HKCU other=HKLM; fi
  key="$root\\$uninstall_key"
  reg_key_exists "$key" || fail "$mode: no uninstall key $key"
  ! reg_key_exists "$other\\$uninstall_key" || fail "$mode: an uninstall key under $other too"
  local value
  for value in DisplayName UninstallString QuietUninstallString DisplayVersion Publisher \
    EstimatedSize InstallLocation; do
    [[ -n $(reg_value "$key" "$value") ]] || fail "$mode: the uninstall key lacks $value"
  done
  [[ $(reg_value "$key" DisplayName) == Zendrik ]] || fail "$mode: DisplayName is not Zendrik"
  [[ $(reg_value "$key" Publisher) == "$publisher" ]] ||
    fail "$mode: Publisher is '$(reg_value "$key" Publisher)', not '$publisher'"
  [[ $(reg_value "$key" DisplayVersion) == "$version" ]] ||
    fail "$mode: DisplayVersion is $(reg_value "$key" DisplayVersion), not $version"
  install_dir=$(reg_value "$key" InstallLocation)
  install_unix=$(unix_path "$install_dir")
  # Program Files for all users, the user's own programs folder (%LOCALAPPDATA%\Programs) else.
  local expected_dir="Program Files/Zendrik"
  [[ $mode == CurrentUser ]] && expected_dir="users/*/AppData/Local/Programs/Zendrik"
  # shellcheck disable=SC2053 # a pattern on purpose
  [[ $install_unix == $WINEPREFIX/drive_c/$expected_dir ]] ||
    fail "$mode: installed into $install_dir, expected C:/$expected_dir"
  quiet=$(reg_value "$key" QuietUninstallString)
  [[ $quiet == "\"$install_dir\\Uninstall.exe\" /S"* ]] ||
    fail "$mode: QuietUninstallString is $quiet"
  local link
  for value in URLInfoAbout HelpLink; do
    link=$(reg_value "$key" "$value")
    [[ $link == "${homepage:-$install_dir\\README.txt}" ]] || fail "$mode: $value is '$link'"
  done
  local readme=$install_unix/README.txt
  [[ -f $readme && $(grep -c $'\r$' "$readme") == "$(grep -c '' "$readme")" ]] ||
    fail "$mode: no README.txt with Windows line ends in $install_dir"
  # The coefficients file's manual page, as text that any editor shows.
  local page=$install_unix/zendrik-coefficients.txt
  [[ -f $page && $(grep -c $'\r$' "$page") == "$(grep -c '' "$page")" ]] &&
    grep -q '^THE WORKING-VALUE RULE' "$page" ||
    fail "$mode: no zendrik-coefficients.txt with Windows line ends in $install_dir"
  say "ok: $mode: key $key with DisplayName, DisplayVersion $version, Publisher," \
    "EstimatedSize $(($(reg_value "$key" EstimatedSize))) KiB, InstallLocation, UninstallString, QuietUninstallString $quiet"

  files_under "$install_unix" >"$work/$mode.installed"
  { cat "$staged"; echo ./Uninstall.exe; } | sort >"$work/$mode.expected"
  diff "$work/$mode.expected" "$work/$mode.installed" >"$work/$mode.diff" ||
    fail "$mode: the installed files differ from the package's: $(cat "$work/$mode.diff")"
  say "ok: $mode: $(wc -l <"$work/$mode.installed") files in $install_dir, the package's and the uninstaller"

  if ((dialog)); then
    shortcut=$(find "$WINEPREFIX/drive_c" -name Zendrik.lnk -print -quit)
    [[ -n $shortcut ]] || fail "$mode: no Start-menu entry Zendrik.lnk"
    local where="users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    [[ $mode == AllUsers ]] && where="ProgramData/Microsoft/Windows/Start Menu/Programs"
    # shellcheck disable=SC2053 # a pattern on purpose
    [[ $shortcut == $WINEPREFIX/drive_c/$where/Zendrik.lnk ]] ||
      fail "$mode: the Start-menu entry is at $shortcut, expected under $where"
    local start_folder
    start_folder=$(lnk_strings "$shortcut" | grep -i 'Documents$' | head -n1)
    [[ -n $start_folder ]] ||
      fail "$mode: the Start-menu entry does not start in Documents: $(lnk_strings "$shortcut" | tr '\n' ' ')"
    say "ok: $mode: Start-menu entry C:/${shortcut#"$WINEPREFIX/drive_c/"}, started in $start_folder"
    [[ -z $(desktop_shortcuts) ]] || fail "$mode: a desktop shortcut that nobody asked for: $(desktop_shortcuts)"
    say "ok: $mode: no desktop shortcut unless asked for"

    local classes="$root\\Software\\Classes"
    run_wine reg-openwith reg query "$classes\\.kvr\\OpenWithProgids" /v Zendrik.kvr ||
      fail "$mode: .kvr has no OpenWithProgids entry Zendrik.kvr"
    [[ $(reg_default "$classes\\.kvr") == "$other_kvr_class" ]] ||
      fail "$mode: the installer changed .kvr's own program to '$(reg_default "$classes\\.kvr")'"
    local command
    command=$(reg_default "$classes\\Zendrik.kvr\\shell\\open\\command")
    [[ $command == "\"$install_dir\\zendrik.exe\" \"%1\"" ]] ||
      fail "$mode: the class Zendrik.kvr opens with '$command'"
    say "ok: $mode: \"Open with\" for .kvr (OpenWithProgids Zendrik.kvr: $command); .kvr's own program stays $other_kvr_class"
  fi
}

# The installed zendrik-cli.exe converts the examples' sample with a coefficients file into the
# examples folder (where a user of a per-user install may well keep them) and prints the result,
# to a file and to standard output. This machine's zendrik-cli makes the same configuration
# (after unpacking: the files differ by their random prefix) and the same listing, but for the
# line ends, which are CR LF on Windows.
check_cli() {
  local mode=$1
  local examples="$install_dir\\examples" out=$work/$mode-cli
  mkdir -p "$out"
  run_wine "$mode-version" "$install_dir\\zendrik-cli.exe" --version ||
    fail "$mode: zendrik-cli.exe --version: $(cat "$work/$mode-version.err")"
  grep -qF "$version" "$work/$mode-version.out" ||
    fail "$mode: zendrik-cli.exe --version says $(cat "$work/$mode-version.out")"
  run_wine "$mode-convert" "$install_dir\\zendrik-cli.exe" convert "$examples\\sample.kvr" \
    "$examples\\its90-type-k.txt" "$examples\\line3-type-k.kvr" ||
    fail "$mode: zendrik-cli.exe convert: $(cat "$work/$mode-convert.err")"
  run_wine "$mode-print-file" "$install_dir\\zendrik-cli.exe" print "$examples\\line3-type-k.kvr" \
    "$examples\\line3-type-k.txt" ||
    fail "$mode: zendrik-cli.exe print to a file: $(cat "$work/$mode-print-file.err")"
  run_wine "$mode-print" "$install_dir\\zendrik-cli.exe" print "$examples\\line3-type-k.kvr" ||
    fail "$mode: zendrik-cli.exe print: $(cat "$work/$mode-print.err")"
  local unix_examples=$install_unix/examples
  cmp -s "$work/$mode-print.out" "$unix_examples/line3-type-k.txt" ||
    fail "$mode: the listing on standard output differs from the one in the file"
  local lines
  lines=$(grep -c '' "$work/$mode-print.out")
  if ((lines == 0)) || [[ $(grep -c $'\r$' "$work/$mode-print.out") != "$lines" ]]; then
    fail "$mode: not every line of the listing ends in CR LF"
  fi
  user_files=(examples/line3-type-k.kvr examples/line3-type-k.txt)
  say "ok: $mode: zendrik-cli.exe --version, convert and print ($lines lines, each ending in CR LF)"

  "$host_cli" convert "$unix_examples/sample.kvr" "$unix_examples/its90-type-k.txt" \
    "$out/linux.kvr" 2>"$out/host.err" || fail "this machine's zendrik-cli convert: $(cat "$out/host.err")"
  "$host_cli" unpack "$out/linux.kvr" "$out/linux.json"
  "$host_cli" unpack "$unix_examples/line3-type-k.kvr" "$out/windows.json"
  "$host_cli" unpack "$unix_examples/sample.kvr" "$out/sample.json"
  "$host_cli" print "$out/linux.kvr" "$out/linux.txt"
  cmp -s "$out/linux.json" "$out/windows.json" ||
    fail "$mode: the Windows convert unpacks to another configuration than this machine's"
  ! cmp -s "$out/sample.json" "$out/windows.json" || fail "$mode: convert left the sample unchanged"
  tr -d '\r' <"$work/$mode-print.out" | cmp -s - "$out/linux.txt" ||
    fail "$mode: the Windows listing differs from this machine's by more than its line ends"
  say "ok: $mode: this machine's zendrik-cli unpacks the converted file to its own convert's" \
    "configuration, and prints the same listing"
}

# The dialog started from its Start-menu entry as a user would: its window appears, has the
# template's proportions, and closes with Escape.
check_dialog() {
  local mode=$1 link
  link=$(windows_path "$shortcut")
  wine start /wait "$link" >"$work/$mode-dialog.out" 2>"$work/$mode-dialog.err" </dev/null &
  local starter=$! id
  id=$(find_window Zendrik 30) || fail "$mode: no window titled Zendrik within 30 s of the start"
  sleep 0.5 # the window manager takes the new window before it gets keys
  read -r width height < <(window_size "$id")
  check_proportions "$mode" "$width" "$height"
  import -window root "$work/$mode-dialog.png"
  say "ok: $mode: zendrik.exe shows its window Zendrik, ${width} x ${height} pixels (screenshot $work/$mode-dialog.png)"
  timeout 10 xdotool windowactivate --sync "$id" key --clearmodifiers Escape ||
    fail "$mode: could not give the window Zendrik the Escape key"
  local deadline=$((SECONDS + 20))
  while kill -0 "$starter" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.2; done
  kill -0 "$starter" 2>/dev/null && fail "$mode: zendrik.exe still runs 20 s after Escape"
  wait "$starter" || fail "$mode: zendrik.exe ended with status $? after Escape"
  [[ -z $(xdotool search --onlyvisible --name '^Zendrik$' 2>/dev/null) ]] ||
    fail "$mode: a window Zendrik is still shown after Escape"
  say "ok: $mode: Escape closed the window and zendrik.exe ended with status 0"
}

# The template is 461 x 112 dialog units. A dialog unit is a quarter of the dialog font's average
# character width across and an eighth of its height down, whole pixels each at 96 dpi. Down,
# the window must be exactly 112 units of a text font's cell (10 to 24 pixels high): 182 pixels
# for a 13-pixel cell. Across, the program widens its dialogs where the font standing in for the
# template's is wider than Windows' own, so the proportions are compared within a tolerance:
# Windows' 8-point font has a 6 x 13 cell, giving 692 x 182 pixels, 3.80 : 1; wine's stand-in is
# about a fifth wider. A window sized in pixels (461 x 112) or squeezed or stretched one way fails.
check_proportions() {
  local mode=$1 width=$2 height=$3 cell_height
  cell_height=$(awk -v h="$height" 'BEGIN {
    for (y = 10; y <= 24; y++)
      if ((h - 112 * y / 8) ^ 2 <= 1) { print y; exit }
  }')
  [[ -n $cell_height ]] ||
    fail "$mode: the window is $width x $height pixels: its height is not 112 dialog units of any text font"
  awk -v w="$width" -v h="$height" 'BEGIN {
    expected = 461 / 112 * 2 * 6 / 13
    exit !(w / h > expected * 0.9 && w / h < expected * 1.3)
  }' || fail "$mode: the window is $width x $height pixels: not the proportions of 461 x 112 dialog units" \
    "(3.80 : 1, from 10 % narrower to 30 % wider)"
  say "ok: $mode: $width x $height pixels: 112 dialog units of a $cell_height-pixel cell down," \
    "$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%.2f", w / h }') : 1 against the template's 3.80 : 1" \
    "in Windows' font (from 10 % narrower to 30 % wider)"
}

# The silent uninstall as Add/Remove Programs runs it. The uninstaller copies itself away and
# works on after the first process ends: its key goes last, so that is what the test waits for.
check_uninstall() {
  local mode=$1 program args
  program=${quiet#\"}
  program=${program%%\"*}
  args=${quiet#\""$program"\"}
  # shellcheck disable=SC2086 # the arguments are separate words
  run_wine "$mode-uninstall" "$program" $args || fail "$mode: $quiet: $(cat "$work/$mode-uninstall.err")"
  local deadline=$((SECONDS + 60))
  while reg_key_exists "$key" && ((SECONDS < deadline)); do sleep 0.5; done
  ! reg_key_exists "$key" || fail "$mode: the uninstall key is still there 60 s after $quiet"
  sleep 1 # the uninstaller's last steps after the key

  local left
  left=$(comm -12 "$work/$mode.expected" <(files_under "$install_unix"))
  [[ -z $left ]] || fail "$mode: the uninstall left installed files: ${left//$'\n'/ }"
  local file
  for file in "${user_files[@]}"; do
    [[ -f $install_unix/$file ]] || fail "$mode: the uninstall removed the user's file $file"
  done
  if ((${#user_files[@]})); then
    [[ $(files_under "$install_unix" | wc -l) == "${#user_files[@]}" ]] ||
      fail "$mode: the installation folder holds more than the user's files: $(files_under "$install_unix")"
  else
    [[ ! -e $install_unix ]] || fail "$mode: the uninstall left the folder $install_unix"
  fi
  if ((dialog)); then
    [[ ! -e $shortcut ]] || fail "$mode: the Start-menu entry is still there"
    [[ -z $(desktop_shortcuts) ]] || fail "$mode: the desktop shortcut is still there"
    local root=${key%%\\*}
    ! run_wine reg-openwith reg query "$root\\Software\\Classes\\.kvr\\OpenWithProgids" /v Zendrik.kvr ||
      fail "$mode: the OpenWithProgids entry is still there"
    ! reg_key_exists "$root\\Software\\Classes\\Zendrik.kvr" || fail "$mode: the class Zendrik.kvr is still there"
    [[ $(reg_default "$root\\Software\\Classes\\.kvr") == "$other_kvr_class" ]] ||
      fail "$mode: the uninstall changed .kvr's own program"
  fi
  [[ $(reg_value "$settings_key" LastPath) == "$last_path" ]] ||
    fail "$mode: LastPath is '$(reg_value "$settings_key" LastPath)' after the uninstall, was $last_path"
  local kept="LastPath stays"
  ((${#user_files[@]})) && kept="the user's ${user_files[*]} and LastPath stay"
  say "ok: $mode: $quiet removed every installed file$( ((dialog)) && echo ", the shortcuts, the \"Open with\" entry") and the key;" \
    "$kept"
  rm -rf "$install_unix"
}

for mode in AllUsers CurrentUser; do
  user_files=()
  started=$SECONDS
  run_wine "$mode-setup" "$setup" /S "/$mode" ||
    fail "$mode: the silent install ended with status $?: $(cat "$work/$mode-setup.err")"
  say "ok: $mode: $(basename "$setup") /S /$mode installed in $((SECONDS - started)) s"
  check_installed "$mode"
  check_cli "$mode"
  if ((dialog)); then
    check_dialog "$mode"
  else
    say "skipped: $mode: the dialog (this build has no zendrik.exe)"
  fi
  check_uninstall "$mode"
done

# A folder of one's own with /D=, and a new install over the old one goes to the old one's folder.
tools_dir='C:\Tools\Zendrik'
for step in with-folder again; do
  folder_arg=()
  [[ $step == with-folder ]] && folder_arg=(/DesktopShortcut "/D=$tools_dir")
  run_wine "$step-setup" "$setup" /S /CurrentUser "${folder_arg[@]}" ||
    fail "$step: the silent install ended with status $?: $(cat "$work/$step-setup.err")"
  key="HKCU\\$uninstall_key"
  [[ $(reg_value "$key" InstallLocation) == "$tools_dir" ]] ||
    fail "$step: installed into $(reg_value "$key" InstallLocation), not $tools_dir"
  [[ -f $(unix_path "$tools_dir")/zendrik-cli.exe ]] || fail "$step: no zendrik-cli.exe in $tools_dir"
done
say "ok: /S /CurrentUser /D=$tools_dir installed there, and a second /S /CurrentUser over it too"
if ((dialog)); then
  desktop_link=$(desktop_shortcuts | head -n1)
  [[ -n $desktop_link ]] || fail "/DesktopShortcut made no desktop shortcut"
  lnk_strings "$desktop_link" | grep -qF "$tools_dir\\zendrik.exe" ||
    fail "the desktop shortcut does not start $tools_dir\\zendrik.exe"
  say "ok: /DesktopShortcut made the desktop shortcut ${desktop_link#"$WINEPREFIX/"}"
fi
quiet=$(reg_value "$key" QuietUninstallString)
install_unix=$(unix_path "$tools_dir")
cp "$work/CurrentUser.expected" "$work/own-folder.expected"
user_files=()
check_uninstall own-folder

# The wizard as a user clicks through it with Return: welcome, install mode, folder,
# components, (progress), finish with "Run Zendrik" ticked, which starts the dialog. Each page
# is kept as a picture. Then its uninstaller, run the same way with a file of the user's in the
# folder: its message names the file and the folder (read from wine's trace of the box).
wizard_pages=(welcome "install mode" folder components finish)
check_wizard() {
  wine "$setup" /CurrentUser >"$work/wizard.out" 2>"$work/wizard.err" </dev/null &
  local setup_pid=$! id pages=0
  id=$(xdotool_wait_name '^Zendrik Setup' 30) || fail "wizard: no window Zendrik Setup within 30 s"
  sleep 1
  # Return goes to a page only once it has stopped changing, so that a slow page (the progress)
  # is never taken for one of its own.
  while xdotool search --onlyvisible --name '^Zendrik Setup' >/dev/null 2>&1 && ((pages < 10)); do
    wait_until_still "$id" "$work/wizard-$pages.png" || break
    timeout 10 xdotool windowactivate --sync "$id" key Return >/dev/null 2>&1 || true
    pages=$((pages + 1))
    sleep 1
  done
  ((pages == ${#wizard_pages[@]})) ||
    fail "wizard: $pages pages took Return, expected ${#wizard_pages[@]} (${wizard_pages[*]}); see $work/wizard-*.png"
  say "ok: wizard: ${wizard_pages[*]} ($pages pages, pictures $work/wizard-*.png)"
  local dialog_id
  dialog_id=$(find_window Zendrik 30) || fail "wizard: \"Run Zendrik\" started no window Zendrik"
  sleep 0.5
  timeout 10 xdotool windowactivate --sync "$dialog_id" key --clearmodifiers Escape ||
    fail "wizard: could not close the dialog"
  wait "$setup_pid" || true
  say "ok: wizard: the finish page's \"Run Zendrik\" started the dialog"

  key="HKCU\\$uninstall_key"
  install_dir=$(reg_value "$key" InstallLocation)
  install_unix=$(unix_path "$install_dir")
  echo "the user's own" >"$install_unix/my notes.txt"
  # Wine's trace of the message boxes it shows holds their text.
  WINEDEBUG=+msgbox wine "$install_dir\\Uninstall.exe" /CurrentUser >"$work/unwizard.out" \
    2>"$work/unwizard.err" </dev/null &
  local uninstall_pid=$!
  id=$(xdotool_wait_name '^Zendrik Uninstall' 30) || fail "uninstaller: no window within 30 s"
  sleep 1
  timeout 10 xdotool windowactivate --sync "$id" key Return >/dev/null 2>&1 # the confirm page
  local box
  box=$(xdotool_wait_name '^Zendrik Uninstall$' 30 "$id") || fail "uninstaller: no message box"
  sleep 0.5
  import -window "$box" "$work/uninstall-message.png" 2>/dev/null || true
  timeout 10 xdotool windowactivate --sync "$box" key Return >/dev/null 2>&1
  grep -F 'MSGBOX_OnInit' "$work/unwizard.err" >"$work/uninstall-message.txt" || true
  grep -qF "were left in ${install_dir//\\/\\\\}:" "$work/uninstall-message.txt" &&
    grep -qF "my notes.txt" "$work/uninstall-message.txt" ||
    fail "uninstaller: its message does not name the file left and the folder: $(cat "$work/uninstall-message.txt")"
  say "ok: uninstaller: its message names the file left and the folder ($work/uninstall-message.png)"
  sleep 1
  id=$(xdotool search --onlyvisible --name '^Zendrik Uninstall' 2>/dev/null | head -n1 || true)
  [[ -z $id ]] || timeout 10 xdotool windowactivate --sync "$id" key Return >/dev/null 2>&1 || true
  local deadline=$((SECONDS + 30))
  while kill -0 "$uninstall_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.5; done
  rm -rf "$install_unix"
}

# Waits until the window looks the same twice half a second apart (but for a blinking caret:
# fewer than 50 pixels differ), keeping the picture; fails when it is gone or still changing
# after 30 s.   wait_until_still ID PICTURE
wait_until_still() {
  local deadline=$((SECONDS + 30)) changed
  import -window "$1" "$2.a.png" 2>/dev/null || return 1
  while ((SECONDS < deadline)); do
    sleep 0.5
    import -window "$1" "$2.b.png" 2>/dev/null || return 1
    changed=$(compare -metric AE "$2.a.png" "$2.b.png" null: 2>&1 || true)
    if [[ $changed =~ ^[0-9]+$ ]] && ((changed < 50)); then
      mv "$2.b.png" "$2" && rm -f "$2.a.png"
      return 0
    fi
    mv "$2.b.png" "$2.a.png"
  done
  return 1
}

# The id of a visible window whose title matches the pattern, other than `except`, waiting up
# to SECONDS for it.   xdotool_wait_name PATTERN SECONDS [EXCEPT]
xdotool_wait_name() {
  local deadline=$((SECONDS + $2)) id
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "${3:-none}" | tail -n1 || true)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

if ((dialog)); then
  check_wizard
fi

# The portable zip: one folder, the same files as the installer's, and its programs run from
# wherever it is unpacked.
portable=$WINEPREFIX/drive_c/users/Public/Zendrik\ portable
mkdir -p "$portable"
(cd "$portable" && cmake -E tar xf "$zip")
sed "s|^\./|./Zendrik-$version/|" "$staged" >"$work/zip.expected"
files_under "$portable" >"$work/zip.files"
diff "$work/zip.expected" "$work/zip.files" >"$work/zip.diff" ||
  fail "the zip's files differ from the installation's: $(cat "$work/zip.diff")"
run_wine zip-version "C:\\users\\Public\\Zendrik portable\\Zendrik-$version\\zendrik-cli.exe" --version ||
  fail "zendrik-cli.exe from the zip: $(cat "$work/zip-version.err")"
grep -qF "$version" "$work/zip-version.out" || fail "zendrik-cli.exe from the zip says $(cat "$work/zip-version.out")"
say "ok: $(basename "$zip") holds Zendrik-$version with the installation's $(wc -l <"$staged") files; its zendrik-cli.exe runs"
say "passed"
