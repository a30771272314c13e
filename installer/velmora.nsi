; The per-user installer of Velmora for Windows: no administrator rights asked,
; the program in %LOCALAPPDATA%\Programs\Velmora, a Start menu entry, and an
; uninstaller listed in "Apps & features". installer/CMakeLists.txt builds it
; with makensis, giving VERSION (four numbers), COPYRIGHT (its holder), STAGE (the folder of the files
; shipped: velmora.exe and what sits beside it), UNINSTALL_FILES (the uninstall
; section's deletions of exactly those files) and OUTFILE.
; Silent: `/S` installs (and `uninstall.exe /S` removes) without a question.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true

!include MUI2.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
; The WebView2 runtime registers its version here, for the machine or the user.
!define WEBVIEW2_CLIENT "Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"

Name "Velmora"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1055 "ProductName" "Velmora"
VIAddVersionKey /LANG=1055 "CompanyName" "Velmora"
VIAddVersionKey /LANG=1055 "FileDescription" "Velmora kurulumu"
VIAddVersionKey /LANG=1055 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "LegalCopyright" "© ${COPYRIGHT}"

!define MUI_FINISHPAGE_RUN "$INSTDIR\velmora.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Turkish"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; Velmora opens the marketplace's pages with the WebView2 runtime, which Windows
; 10 and 11 usually have; where it is missing the program cannot bid, so say
; what to install (a silent install only writes it in its details).
Function CheckWebView2Runtime
  ReadRegStr $0 HKLM "SOFTWARE\WOW6432Node\${WEBVIEW2_CLIENT}" "pv"
  StrCmp $0 "" 0 +2
  ReadRegStr $0 HKCU "Software\${WEBVIEW2_CLIENT}" "pv"
  StrCmp $0 "" absent
  StrCmp $0 "0.0.0.0" absent
  Return
absent:
  DetailPrint "Microsoft Edge WebView2 Runtime bulunamadı."
  MessageBox MB_OK|MB_ICONINFORMATION "Bu bilgisayarda Microsoft Edge WebView2 Runtime yok; Velmora pazar yerinin sayfalarını onunla açar. Microsoft'un sitesinden $\"WebView2 Runtime$\"ı (Evergreen) kurun, sonra Velmora'yı başlatın." /SD IDOK
FunctionEnd

Section "Velmora"
  SetOutPath "$INSTDIR"
  File "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Velmora.lnk" "$INSTDIR\velmora.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Velmora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Velmora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmora.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  Call CheckWebView2Runtime
SectionEnd

; The user's settings (%LOCALAPPDATA%\Velmora.ini) and record of runs stay; the
; browser's own data (its cookies hold the marketplace's session) goes.
Section "Uninstall"
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Velmora.lnk"
  RMDir /r "$LOCALAPPDATA\Velmora\WebView2"
  ; Gone too when the record of runs was never written.
  RMDir "$LOCALAPPDATA\Velmora"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
