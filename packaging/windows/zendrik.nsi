; The Windows installer: the programs, README and the examples in one folder, a Start-menu entry
; "Zendrik" for the dialog, and an uninstaller registered under Add/Remove Programs.
;
; With administrator rights it installs for all users (Program Files, HKLM); without them for the
; current user only (the user's own programs folder, %LOCALAPPDATA%\Programs, and HKCU), with no
; elevation prompt. /AllUsers or /CurrentUser on the command line choose; /S installs silently.
; The uninstaller removes exactly the files the installer put there, so files a user added to the
; folder stay, and with them the folder.
;
; scripts/package-windows.sh runs makensis with these defines:
;   VERSION    the project's version (1.2.3)
;   OUTFILE    the installer to write
;   FILES      an include file of SetOutPath and File lines, from the staging folder
;   REMOVALS   an include file of Delete and RMDir lines that undo FILES, folders deepest first
;   SIZE_KB    the installed size in KiB, for Add/Remove Programs
;   ICON       the installer's icon, the program's own (.ico)
;   WITH_DIALOG (defined or not) whether zendrik.exe is among the files

Unicode true
; The programs are 64-bit, so the installer is too: it then sees the 64-bit Program Files folder
; and registry without redirection.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define NAME "Zendrik"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zendrik"
!define UNINSTALLER "Uninstall.exe"
!ifdef WITH_DIALOG
  !define MAIN_PROGRAM "zendrik.exe"
!else
  !define MAIN_PROGRAM "zendrik-cli.exe"
!endif

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} ${VERSION} Setup"
VIAddVersionKey "LegalCopyright" "${NAME}"

; The install mode: all users when elevated, the current user otherwise. A new install over an
; old one goes to the old one's folder, and the uninstaller finds the mode it was installed in
; from the key that names it.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; MultiUser sets the folder of the mode; a folder given with /D= on the command line wins.
Function .onInit
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "${NAME}"
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  !ifdef WITH_DIALOG
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\zendrik.exe" "" "$INSTDIR\zendrik.exe" 0
  !endif

  ; SHCTX is HKLM for all users and HKCU for the current user (MultiUser sets the context).
  ; The uninstall strings name the mode, so the uninstaller never guesses it.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${MAIN_PROGRAM}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\${UNINSTALLER}" /S /$MultiUser.InstallMode'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program's own settings (the remembered path under HKCU) belong to the user and stay.
Section "Uninstall"
  !include "${REMOVALS}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  !ifdef WITH_DIALOG
    Delete "$SMPROGRAMS\${NAME}.lnk"
  !endif
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
