; The Windows installer of QuillMark, made by scripts/package-windows with makensis:
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=3.2 -DPACKAGE=<package folder> -DFILES=<file list .nsh>
;            -DOUTFILE=<installer .exe> -DICONS=<folder of the .ico files> installer.nsi
;
; It installs for the current user only (no administrator rights): the programs write their
; settings, records and working folders beside themselves, so they go to a folder the user owns,
; %LOCALAPPDATA%\Programs\QuillMark unless the user picks another one. Silent install:
; "QuillMark-<version>-setup.exe /S /D=<folder>". The uninstaller keeps the user's records, the
; holding folder and the settings unless the user asks to remove them too.
; A 64-bit installer for the 64-bit programs (Windows 10 and later are 64-bit where they run them).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS Win10
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PRODUCT "QuillMark"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QuillMark"
; The program id of skin archives opened with QuillMark (the "Open with" list of .zip files).
!define PROGID "QuillMark.SkinArchive"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\QuillMark"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "QuillMark 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "CompanyName" "QuillMark"
VIAddVersionKey /LANG=2052 "LegalCopyright" "QuillMark; Qt: LGPL-3.0 (licenses\README.txt)"

!define MUI_ICON "${ICONS}/quillmark.ico"
!define MUI_UNICON "${ICONS}/quillmark.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quillmark.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\licenses\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "查看第三方组件许可"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${PACKAGE}/licenses/README.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "QuillMark"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ; Every file of the package folder: programs, DLLs, plugins, translations, maker.ini, licences.
  File /r "${PACKAGE}/*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\QuillMark"
  CreateShortCut "$SMPROGRAMS\QuillMark\QuillMark.lnk" "$INSTDIR\quillmark.exe" "" "$INSTDIR\quillmark.exe" 0
  CreateShortCut "$SMPROGRAMS\QuillMark\Vistrel 皮肤搜索工具.lnk" "$INSTDIR\vistrel.exe" "" "$INSTDIR\vistrel.exe" 0
  CreateShortCut "$SMPROGRAMS\QuillMark\Tidemere 每周皮肤助手.lnk" "$INSTDIR\tidemere.exe" "" "$INSTDIR\tidemere.exe" 0
  CreateShortCut "$SMPROGRAMS\QuillMark\卸载 QuillMark.lnk" "$INSTDIR\uninstall.exe"

  ; "Open with" for .zip files, for this user only: QuillMark in the list of programs a skin
  ; archive can be opened with, and a "用 QuillMark 打开" verb on every .zip file.
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "QuillMark 皮肤包"
  WriteRegStr HKCU "Software\Classes\${PROGID}" "FriendlyTypeName" "QuillMark 皮肤包"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\quillmark.exe,0"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open" "FriendlyAppName" "QuillMark"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\quillmark.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\.zip\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKCU "Software\Classes\Applications\quillmark.exe" "FriendlyAppName" "QuillMark"
  WriteRegStr HKCU "Software\Classes\Applications\quillmark.exe\SupportedTypes" ".zip" ""
  WriteRegStr HKCU "Software\Classes\Applications\quillmark.exe\shell\open\command" "" '"$INSTDIR\quillmark.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\SystemFileAssociations\.zip\shell\QuillMark" "" "用 QuillMark 打开"
  WriteRegStr HKCU "Software\Classes\SystemFileAssociations\.zip\shell\QuillMark" "Icon" "$INSTDIR\quillmark.exe,0"
  WriteRegStr HKCU "Software\Classes\SystemFileAssociations\.zip\shell\QuillMark\command" "" '"$INSTDIR\quillmark.exe" "%1"'

  ; Apps & features.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "QuillMark ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "QuillMark"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quillmark.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  ; Explorer rereads the file associations.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; The files the installer put there (the list is made from the package folder).
  !include "${FILES}"
  ; What the programs make and need no more: launch tokens, scratch and cached lists.
  Delete "$INSTDIR\runupdate.txt"
  Delete "$INSTDIR\runpopup.txt"
  Delete "$INSTDIR\tidemere.txt"
  RMDir /r "$INSTDIR\Testfolder"
  RMDir /r "$INSTDIR\SOU_1"
  ; The user's own: the mount records, the holding folder of removed archives, the settings,
  ; Tidemere's record, the preview pictures and the downloaded archives. Kept unless asked.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
    "是否同时删除您的挂载记录（vitaldata.dat）、暂存文件夹（Holding）、设置（config.ini）和下载的皮肤？$\n选择“否”将保留它们，重新安装后可继续使用。" \
    /SD IDNO IDNO keep
  Delete "$INSTDIR\vitaldata.dat"
  Delete "$INSTDIR\vitaldata.dat-journal"
  Delete "$INSTDIR\vitaldata.dat-wal"
  Delete "$INSTDIR\vitaldata.dat-shm"
  Delete "$INSTDIR\config.ini"
  Delete "$INSTDIR\tidemere.ini"
  RMDir /r "$INSTDIR\Holding"
  RMDir /r "$INSTDIR\AvatarSkins"
  RMDir /r "$INSTDIR\Downloads"
keep:
  Delete "$INSTDIR\uninstall.exe"
  ; Only an empty folder goes: kept records keep it.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\QuillMark\QuillMark.lnk"
  Delete "$SMPROGRAMS\QuillMark\Vistrel 皮肤搜索工具.lnk"
  Delete "$SMPROGRAMS\QuillMark\Tidemere 每周皮肤助手.lnk"
  Delete "$SMPROGRAMS\QuillMark\卸载 QuillMark.lnk"
  RMDir "$SMPROGRAMS\QuillMark"

  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegValue HKCU "Software\Classes\.zip\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.zip\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "Software\Classes\.zip"
  DeleteRegKey HKCU "Software\Classes\Applications\quillmark.exe"
  DeleteRegKey HKCU "Software\Classes\SystemFileAssociations\.zip\shell\QuillMark"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
