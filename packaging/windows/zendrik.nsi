; The Windows installer: the programs, README and the examples in one folder, a Start-menu entry
; "Zendrik" for the dialog (started in the user's Documents), an optional desktop shortcut, an
; "Open with" entry for .kvr files, and an uninstaller registered under Add/Remove Programs.
; The wizard: welcome, install mode, folder, components, progress, and a finish page whose
; "Run Zendrik" box starts the dialog.
;
; With administrator rights it installs for all users (Program Files, HKLM); without them for the
; current user only (the user's own programs folder, %LOCALAPPDATA%\Programs, and HKCU), with no
; elevation prompt. /AllUsers or /CurrentUser on the command line choose; /S installs silently.
; /DesktopShortcut ticks the desktop shortcut, which is unticked otherwise (also with /S).
; The uninstaller removes exactly the files the installer put there, so files a user added to the
; folder stay, and with them the folder; it then says which files it left, and where.
;
; scripts/package-windows.sh runs makensis with these defines:
;   VERSION    the project's version (1.2.3)
;   OUTFILE    the installer to write
;   FILES      an include file of SetOutPath and File lines, from the staging folder
;   REMOVALS   an include file of Delete and RMDir lines that undo FILES, folders deepest first
;   SIZE_KB    the installed size in KiB, for Add/Remove Programs
;   ICON       the installer's icon, the program's own (.ico)
;   PUBLISHER  who publishes it, for Add/Remove Programs
;   HOMEPAGE   (optional) the project's web address; the installed README otherwise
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
; .kvr files get an "Open with" entry through this class; the extension's own default, which
; another program may own, is never touched.
!define KVR_CLASS "Zendrik.kvr"
!define CLASSES "Software\Classes"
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
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!ifdef WITH_DIALOG
  !define MUI_FINISHPAGE_RUN
  !define MUI_FINISHPAGE_RUN_TEXT "Run ${NAME}"
  !define MUI_FINISHPAGE_RUN_FUNCTION RunDialog
!endif
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show the README"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"


; The folder the Start-menu entry and the finish page start the dialog in: the user's Documents,
; where a user may write (the program's own folder may be Program Files). For all users the
; shortcut names each user's own through the environment, which the shell expands.
!macro SetStartFolder
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $OUTDIR "%USERPROFILE%\Documents"
  ${Else}
    StrCpy $OUTDIR "$DOCUMENTS"
  ${EndIf}
!macroend

!ifdef WITH_DIALOG
Function RunDialog
  SetOutPath "$DOCUMENTS"
  Exec '"$INSTDIR\zendrik.exe"'
FunctionEnd
!endif

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "${NAME}" Program
  SectionIn RO
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  !ifdef WITH_DIALOG
    !insertmacro SetStartFolder
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\zendrik.exe" "" "$INSTDIR\zendrik.exe" 0
    SetOutPath "$INSTDIR"

    ; "Open with" for .kvr files: the class names the program, the extension lists the class
    ; among its others and keeps its default.
    WriteRegStr SHCTX "${CLASSES}\${KVR_CLASS}" "" "Vantrel configuration file"
    WriteRegStr SHCTX "${CLASSES}\${KVR_CLASS}\DefaultIcon" "" "$INSTDIR\zendrik.exe,0"
    WriteRegStr SHCTX "${CLASSES}\${KVR_CLASS}\shell\open\command" "" \
      '"$INSTDIR\zendrik.exe" "%1"'
    WriteRegStr SHCTX "${CLASSES}\.kvr\OpenWithProgids" "${KVR_CLASS}" ""
    WriteRegStr SHCTX "${CLASSES}\Applications\zendrik.exe\SupportedTypes" ".kvr" ""
    ; Explorer reads the associations again.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  !endif

  ; SHCTX is HKLM for all users and HKCU for the current user (MultiUser sets the context).
  ; The uninstall strings name the mode, so the uninstaller never guesses it.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  !ifdef HOMEPAGE
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HOMEPAGE}"
  !else
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "$INSTDIR\README.txt"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\README.txt"
  !endif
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

!ifdef WITH_DIALOG
; Unticked unless chosen on the components page or with /DesktopShortcut.
Section /o "Desktop shortcut" DesktopShortcut
  !insertmacro SetStartFolder
  CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\zendrik.exe" "" "$INSTDIR\zendrik.exe" 0
  SetOutPath "$INSTDIR"
SectionEnd
!endif

; The files left in the folder, one a line, relative to it; collected by un.NoteLeftFile.
Var LeftFiles

Function un.NoteLeftFile
  StrLen $0 "$INSTDIR\"
  StrCpy $1 $R9 "" $0
  StrCpy $LeftFiles "$LeftFiles$\r$\n  $1"
  DetailPrint "Left: $R9"
  Push $0
FunctionEnd

; The program's own settings (the remembered path under HKCU) belong to the user and stay.
Section "Uninstall"
  !include "${REMOVALS}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  !ifdef WITH_DIALOG
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$DESKTOP\${NAME}.lnk"
    DeleteRegValue SHCTX "${CLASSES}\.kvr\OpenWithProgids" "${KVR_CLASS}"
    DeleteRegKey /ifempty SHCTX "${CLASSES}\.kvr\OpenWithProgids"
    DeleteRegKey /ifempty SHCTX "${CLASSES}\.kvr"
    DeleteRegKey SHCTX "${CLASSES}\${KVR_CLASS}"
    DeleteRegKey SHCTX "${CLASSES}\Applications\zendrik.exe"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  !endif
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  ; Files the user made in the folder stay, and with them the folder: say which, and where.
  ${If} ${FileExists} "$INSTDIR\*.*"
    StrCpy $LeftFiles ""
    ${un.Locate} "$INSTDIR" "/L=F" "un.NoteLeftFile"
    ${If} $LeftFiles != ""
      MessageBox MB_OK|MB_ICONINFORMATION \
        "${NAME} was removed. These files were not installed by it and were left in $INSTDIR:$LeftFiles" \
        /SD IDOK
    ${EndIf}
  ${EndIf}
SectionEnd

; After the sections: it names the desktop shortcut's, whose index is known only once declared.
; MultiUser sets the folder of the mode; a folder given with /D= on the command line wins.
Function .onInit
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
  !ifdef WITH_DIALOG
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/DesktopShortcut" $2
    ${IfNot} ${Errors}
      !insertmacro SelectSection ${DesktopShortcut}
    ${EndIf}
  !endif
FunctionEnd
