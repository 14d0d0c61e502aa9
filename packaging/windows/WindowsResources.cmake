# The Windows programs' resources: a version resource from project(VERSION),
# the icon (packaging/windows/verixan.ico, drawn by scripts/windows/make-icon.sh)
# and a manifest; the desktop program is a GUI program named VERIXDUO.EXE, as
# the accounting system's folder knows it. Included by CMakeLists.txt on Windows.
enable_language(RC)

set(VERIXAN_COMPANY "Norvale SC Ltda")
configure_file(${CMAKE_CURRENT_LIST_DIR}/verixan.manifest.in ${CMAKE_BINARY_DIR}/windows/verixan.manifest @ONLY)

# verixan_windows_resources(<target> <file name> <description>): the target's
# version resource, icon and manifest; the description is the file's
# "FileDescription", in Portuguese.
function(verixan_windows_resources target file_name description)
  set(VX_RC_FILE_NAME ${file_name})
  get_filename_component(VX_RC_INTERNAL_NAME ${file_name} NAME_WE)
  set(VX_RC_DESCRIPTION ${description})
  set(VX_RC_COMPANY ${VERIXAN_COMPANY})
  set(VX_RC_ICON ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/verixan.ico)
  set(VX_RC_MANIFEST ${CMAKE_BINARY_DIR}/windows/verixan.manifest)
  set(_rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in ${_rc} @ONLY)
  target_sources(${target} PRIVATE ${_rc})
  # windres reads neither the icon nor the manifest as a dependency of its own.
  set_property(SOURCE ${_rc} APPEND PROPERTY OBJECT_DEPENDS
               ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/verixan.ico ${CMAKE_BINARY_DIR}/windows/verixan.manifest)
endfunction()

set_target_properties(verixduo PROPERTIES OUTPUT_NAME VERIXDUO SUFFIX ".EXE" WIN32_EXECUTABLE ON)
verixan_windows_resources(verixduo VERIXDUO.EXE "Verixan - comparação dos arquivos XML do AUDESP")
verixan_windows_resources(verixduo-compare verixduo-compare.exe
                          "Verixan - comparação dos arquivos XML do AUDESP pela linha de comando")
