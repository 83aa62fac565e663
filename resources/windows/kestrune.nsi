; The Windows installer of Kestrune, made with NSIS by scripts/build-windows.sh:
;   makensis -DVERSION=<x.y> -DSTAGE=<folder of the deployed files> -DOUTFILE=<setup.exe> kestrune.nsi
; Installs for every user into Program Files when run as an administrator
; (or with /ALLUSERS), else for the user alone into the user's programs
; folder (or with /CURRENTUSER); /S installs without a question. The
; uninstaller removes every file it installed, the Start-menu entry, its
; registry entries and the user's setting.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define APPNAME "Kestrune"
!define MAKER "Orbalin Softwares"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune"

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${MAKER}"
Icon "${STAGE}\..\kestrune.ico"
UninstallIcon "${STAGE}\..\kestrune.ico"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APPNAME}"
!include MultiUser.nsh

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${APPNAME}"
VIAddVersionKey "CompanyName" "${MAKER}"
VIAddVersionKey "FileDescription" "${APPNAME} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${MAKER}. All rights reserved."

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Kestrune"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\kestrune.exe"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTKEY}" "Publisher" "${MAKER}"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\kestrune.exe"
  WriteRegStr SHCTX "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  !include "${STAGE}\..\uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTKEY}"
  ; The user's own: the setting and the folder of the single-instance lock.
  SetShellVarContext current
  DeleteRegKey HKCU "Software\kestrune"
  RMDir /r "$LOCALAPPDATA\Kestrune"
SectionEnd
