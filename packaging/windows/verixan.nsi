; The Windows installer of Verixan (scripts/windows/package.sh makes it).
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=8.25.25.10 -DSTAGE=<staged tree>
;            -DFILES=<files.nsh> -DUNFILES=<unfiles.nsh> -DSIZE_KB=<size> -DOUTFILE=<setup.exe>
;            verixan.nsi
;
; The program reads its settings (KORU.INI, AUDESP.INI, VERIXAN.INI) from its
; own folder and writes AUDESP.INI there, so it goes into the accounting
; system's folder, the one that holds KORU.INI. The installer proposes that
; folder (ProposeFolder below), warns when the chosen one has no KORU.INI, and
; never replaces an INI already there. Each folder is an installation of its
; own, with its own uninstaller and its own entry in "Programs and Features";
; the uninstaller removes the files listed in UNFILES (those of the staged
; tree) and leaves everything else: the INIs, the saved analyses, the
; accounting system's own files.
;
; Silent: setup.exe /S /D=C:\Pasta do sistema   (without /D: the folder proposed)
;         Verixan-desinstalar.exe /S

Unicode true
Target amd64-unicode
ManifestSupportedOS all
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh

!ifndef VERSION | STAGE | FILES | UNFILES | SIZE_KB | OUTFILE
  !error "VERSION, STAGE, FILES, UNFILES, SIZE_KB and OUTFILE are given by scripts/windows/package.sh"
!endif

!define COMPANY "Norvale SC Ltda"
!define UNINSTALLER "Verixan-desinstalar.exe"
!define UNINSTALL_ROOT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
; Which installation the Start menu's shortcut belongs to.
!define SETTINGS_KEY "Software\Norvale\Verixan"

Name "Verixan ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "Verixan ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductName" "Verixan"
VIAddVersionKey /LANG=1046 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do Verixan"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "© ${COMPANY}"

!define MUI_ICON "${__FILEDIR__}\verixan.ico"
!define MUI_UNICON "${__FILEDIR__}\verixan.ico"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Este assistente instala o Verixan ${VERSION}, que compara os arquivos XML do AUDESP (saldos de conta contábil e de conta corrente).$\r$\n$\r$\nO Verixan é instalado na pasta do sistema contábil, a que contém o arquivo KORU.INI. Feche o Verixan, se estiver aberto, antes de continuar.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "Escolha a pasta do sistema contábil, a que contém o arquivo KORU.INI. O Verixan lê dela as configurações (KORU.INI, AUDESP.INI e VERIXAN.INI) e grava nela o AUDESP.INI.$\r$\n$\r$\nOs arquivos .INI que já estiverem na pasta são mantidos."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Pasta do sistema contábil"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckChosenFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "PortugueseBR"

; The name of the folder's entry under "Uninstall": one per installed folder
; (a terminal server may hold several accounting installations).
!macro UNINSTALL_KEY out
  ${WordReplace} "$INSTDIR" "\" "/" "+" ${out}
  StrCpy ${out} "${UNINSTALL_ROOT}\Verixan ${out}"
!macroend
!define UninstallKey "!insertmacro UNINSTALL_KEY"

; $INSTDIR := `folder` when it holds KORU.INI, and leaves the calling function.
!macro TRY_FOLDER folder
  ${If} ${FileExists} "${folder}\KORU.INI"
    StrCpy $INSTDIR "${folder}"
    Return
  ${EndIf}
!macroend

; The folder proposed when /D did not name one: first an earlier installation
; of Verixan in a folder that still holds KORU.INI, then the accounting
; system's usual folders; without any, the usual folder itself.
Function ProposeFolder
  Push $0
  Push $1
  Push $2
  StrCpy $0 0
  ${Do}
    EnumRegKey $1 HKLM "${UNINSTALL_ROOT}" $0
    ${If} $1 == ""
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
    StrCpy $2 $1 8
    ${If} $2 == "Verixan "
      ReadRegStr $2 HKLM "${UNINSTALL_ROOT}\$1" "InstallLocation"
      ${If} $2 != ""
      ${AndIf} ${FileExists} "$2\KORU.INI"
        StrCpy $INSTDIR $2
        Goto done
      ${EndIf}
    ${EndIf}
  ${Loop}
  ${GetRoot} "$WINDIR" $1
  Call TryUsualFolders
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR "$1\KORU_8"
  ${EndIf}
done:
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The accounting system's usual folders, on the system's drive ($1) and under
; the program folders.
Function TryUsualFolders
  !insertmacro TRY_FOLDER "$1\KORU_8"
  !insertmacro TRY_FOLDER "$1\KORU_8\KORU_EXES"
  !insertmacro TRY_FOLDER "$1\KORU"
  !insertmacro TRY_FOLDER "$1\Norvale\KORU_8"
  !insertmacro TRY_FOLDER "$1\Norvale\KORU"
  !insertmacro TRY_FOLDER "$PROGRAMFILES64\Norvale\KORU_8"
  !insertmacro TRY_FOLDER "$PROGRAMFILES32\Norvale\KORU_8"
  !insertmacro TRY_FOLDER "$PROGRAMFILES64\KORU_8"
  !insertmacro TRY_FOLDER "$PROGRAMFILES32\KORU_8"
FunctionEnd

Function .onInit
  SetShellVarContext all
  ${If} $INSTDIR == ""
    Call ProposeFolder
  ${EndIf}
FunctionEnd

Function CheckChosenFolder
  ${IfNot} ${FileExists} "$INSTDIR\KORU.INI"
    MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 \
      "A pasta escolhida não contém o arquivo KORU.INI do sistema contábil:$\r$\n$INSTDIR$\r$\n$\r$\nO Verixan lê as configurações da pasta em que está instalado; fora da pasta do sistema contábil ele não encontra o banco de dados.$\r$\n$\r$\nInstalar nesta pasta mesmo assim?" \
      /SD IDYES IDYES +2
    Abort
  ${EndIf}
FunctionEnd

Section "Verixan"
  SetOutPath "$INSTDIR"
  ${IfNot} ${FileExists} "$INSTDIR\KORU.INI"
    DetailPrint "Aviso: a pasta $INSTDIR não contém o arquivo KORU.INI do sistema contábil."
  ${EndIf}
  !include "${FILES}"

  ; The database credentials: an administrator's own file is kept.
  SetOutPath "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\VERIXAN.INI"
    DetailPrint "Mantido o VERIXAN.INI que já estava na pasta."
  ${Else}
    File "${STAGE}/VERIXAN.INI"
  ${EndIf}

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ${UninstallKey} $0
  WriteRegStr HKLM "$0" "DisplayName" "Verixan ${VERSION} ($INSTDIR)"
  WriteRegStr HKLM "$0" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "$0" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "$0" "DisplayIcon" "$INSTDIR\VERIXDUO.EXE"
  WriteRegStr HKLM "$0" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "$0" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "$0" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "$0" "NoModify" 1
  WriteRegDWORD HKLM "$0" "NoRepair" 1
  WriteRegDWORD HKLM "$0" "EstimatedSize" ${SIZE_KB}

  CreateShortCut "$SMPROGRAMS\Verixan.lnk" "$INSTDIR\VERIXDUO.EXE" "" "$INSTDIR\VERIXDUO.EXE" 0
  WriteRegStr HKLM "${SETTINGS_KEY}" "PastaDoAtalho" "$INSTDIR"
SectionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Uninstall"
  !include "${UNFILES}"
  Delete "$INSTDIR\${UNINSTALLER}"

  ; The shortcut goes only with the installation it starts.
  ReadRegStr $1 HKLM "${SETTINGS_KEY}" "PastaDoAtalho"
  ${If} $1 == $INSTDIR
    Delete "$SMPROGRAMS\Verixan.lnk"
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "Software\Norvale"
  ${EndIf}
  ${UninstallKey} $0
  DeleteRegKey HKLM "$0"
SectionEnd
