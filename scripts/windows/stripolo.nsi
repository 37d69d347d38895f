; The Windows installer, made by scripts/windows.sh with Debian's makensis:
;   makensis -DSORGENTE=<release folder> -DFILE=<files.nsh> -DUSCITA=<setup.exe> -DVERSIONE=x.y.z -DICONA=<icon>
; It installs the release folder into Program Files, a Start-menu shortcut started in that
; folder (the program opens stripo20.chm from its working folder) and an uninstaller that
; removes exactly what was installed.
Unicode true
; 64-bit stubs: the installer runs where the 64-bit program does, Wine without wine32 too.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "x64.nsh"

Name "Stripolo ${VERSIONE}"
OutFile "${USCITA}"
InstallDir "$PROGRAMFILES64\Stripolo"
RequestExecutionLevel admin
!define CHIAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Stripolo"

!define MUI_ICON "${ICONA}"
!define MUI_UNICON "${ICONA}"
!insertmacro MUI_PAGE_LICENSE "${SORGENTE}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Stripolo"
  SetOutPath "$INSTDIR"
  File /r "${SORGENTE}/*.*"
  WriteUninstaller "$INSTDIR\Disinstalla.exe"
  ; The shortcut's working folder is the one SetOutPath set last: the help file's.
  SetOutPath "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\Stripolo"
  CreateShortcut "$SMPROGRAMS\Stripolo\Stripolo.lnk" "$INSTDIR\stripolo.exe"
  CreateShortcut "$SMPROGRAMS\Stripolo\Disinstalla Stripolo.lnk" "$INSTDIR\Disinstalla.exe"
  WriteRegStr HKLM "${CHIAVE}" "DisplayName" "Stripolo"
  WriteRegStr HKLM "${CHIAVE}" "DisplayVersion" "${VERSIONE}"
  WriteRegStr HKLM "${CHIAVE}" "DisplayIcon" "$INSTDIR\stripolo.exe"
  WriteRegStr HKLM "${CHIAVE}" "UninstallString" '"$INSTDIR\Disinstalla.exe"'
  WriteRegStr HKLM "${CHIAVE}" "QuietUninstallString" '"$INSTDIR\Disinstalla.exe" /S'
  WriteRegStr HKLM "${CHIAVE}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKLM "${CHIAVE}" "NoModify" 1
  WriteRegDWORD HKLM "${CHIAVE}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; Only what was installed: a folder chosen by the user may hold other files.
  !include "${FILE}"
  Delete "$INSTDIR\Disinstalla.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Stripolo\Stripolo.lnk"
  Delete "$SMPROGRAMS\Stripolo\Disinstalla Stripolo.lnk"
  RMDir "$SMPROGRAMS\Stripolo"
  DeleteRegKey HKLM "${CHIAVE}"
SectionEnd
