; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: both programs, their lessons and licences, Start-menu
; entries for each program and each «Вариант 2», and an uninstaller that
; removes exactly what was installed. Made by package.sh, which passes
;   /DSTAGE=<folder to install> /DOUTFILE=<installer> /DVERSION=<x.y> /DICON=<.ico>
;   /DFILES=<list of File lines> /DUNFILES=<list of Delete/RMDir lines>
;   /DRULETEST_VARIANT2=1 when ruletest has a second variant
; Silent install for a lab: setup.exe /S [/D=C:\folder]; silent removal:
; "<folder>\uninstall.exe" /S.
Unicode true
Target amd64-unicode
ManifestSupportedOS Win10
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include x64.nsh
!include WinVer.nsh
!include LogicLib.nsh

!define PRODUCT "Знаки препинания в БСП"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\bsp-lesson"
!define MENU "$SMPROGRAMS\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEPAGE_TITLE "Установка программ «${PRODUCT}»"
!define MUI_WELCOMEPAGE_TEXT "Будут установлены две программы урока русского языка: тренажёр «Знаки препинания в БСП» и тест по правилам «Бессоюзное сложное предложение», каждая с уроком «Вариант 2».$\r$\n$\r$\nНужна 64-разрядная Windows 10 или Windows 11. Windows 7 и Windows 8 не поддерживаются: на них программы не запустятся.$\r$\n$\r$\nДля установки в компьютерном классе без вопросов: setup.exe /S"
!insertmacro MUI_PAGE_WELCOME
!define MUI_LICENSEPAGE_TEXT_TOP "Программы — свободные: GNU GPL версии 3 или новее."
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licenses\GPL-3.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка программ «${PRODUCT}»"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "GNU GPL 3 or later"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Нужна 64-разрядная Windows 10 или 11." /SD IDOK
    Abort
  ${EndIf}
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_ICONSTOP "Windows 7 и Windows 8 не поддерживаются: нужна Windows 10 или 11." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section
  SetShellVarContext all
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The main entries name no lesson: a teacher's own (%APPDATA%) or the
  ; school's (%PROGRAMDATA%) comes before the one installed here. Each
  ; variant's entry opens its own lesson folder.
  CreateDirectory "${MENU}"
  SetOutPath "$INSTDIR"
  CreateShortCut "${MENU}\Знаки препинания в БСП.lnk" "$INSTDIR\punctdrill.exe" \
    "" "$INSTDIR\punctdrill.exe" 0
  SetOutPath "$INSTDIR\punctdrill-variant-2"
  CreateShortCut "${MENU}\Знаки препинания в БСП. Вариант 2.lnk" "$INSTDIR\punctdrill.exe" \
    '"$INSTDIR\punctdrill-variant-2"' "$INSTDIR\punctdrill.exe" 0
  SetOutPath "$INSTDIR"
  CreateShortCut "${MENU}\Тест. Бессоюзное сложное предложение.lnk" "$INSTDIR\ruletest.exe" \
    "" "$INSTDIR\ruletest.exe" 0
!ifdef RULETEST_VARIANT2
  SetOutPath "$INSTDIR\ruletest-variant-2"
  CreateShortCut "${MENU}\Тест. Бессоюзное сложное предложение. Вариант 2.lnk" "$INSTDIR\ruletest.exe" \
    '"$INSTDIR\ruletest-variant-2"' "$INSTDIR\ruletest.exe" 0
!endif
  SetOutPath "$INSTDIR"
  CreateShortCut "${MENU}\Удалить.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The BSP lesson developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\punctdrill.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section Uninstall
  SetShellVarContext all
  ; Only what the installer wrote, file by file: a teacher's own files in
  ; the folder stay, and so does the folder then.
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${MENU}\Знаки препинания в БСП.lnk"
  Delete "${MENU}\Знаки препинания в БСП. Вариант 2.lnk"
  Delete "${MENU}\Тест. Бессоюзное сложное предложение.lnk"
  Delete "${MENU}\Тест. Бессоюзное сложное предложение. Вариант 2.lnk"
  Delete "${MENU}\Удалить.lnk"
  RMDir "${MENU}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
