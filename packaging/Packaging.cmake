# Installation layout and the Debian package.
#
#   cmake --install <build> --prefix <dir>
#     bin/verixduo, bin/verixduo-compare, bin/verixan (launcher)
#     share/verixan/{xsd,samples,VERIXAN.INI,scripts/make-database.sh}
#     share/applications/verixan.desktop, share/icons/hicolor/scalable/apps/verixan.svg
#   cd <build> && cpack -G DEB
#
# The launcher starts the program on a demo installation in the user's data
# folder when no other is configured (see packaging/verixan-launcher.sh).
include(GNUInstallDirs)

# Installing (and cpack) needs only the two programs, not every test: build
# them first (cmake --build <build> --target verixduo verixduo-compare).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install(TARGETS verixduo verixduo-compare RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/verixan-launcher.sh
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME verixan)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/demo/xsd DESTINATION ${CMAKE_INSTALL_DATADIR}/verixan)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/demo/samples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/verixan/samples)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/demo/VERIXAN.INI DESTINATION ${CMAKE_INSTALL_DATADIR}/verixan
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(PROGRAMS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/make-database.sh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/verixan/scripts)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/verixan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/verixan.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verixan)
set(CPACK_PACKAGE_VENDOR "Norvale")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Analisador de saldos dos arquivos XML do AUDESP")
set(CPACK_PACKAGE_DESCRIPTION
    "Compara dois arquivos XML do AUDESP (saldos de conta contábil ou de conta corrente), valida-os pelo esquema oficial e aponta as contas que mudaram.")
set(CPACK_PACKAGE_CONTACT "Norvale <suporte@norvale.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), qt6-qpa-plugins, libxml2, libfbclient2, firebird3.0-server-core, firebird3.0-utils, qt6-translations-l10n")
if(XLSXWRITER_LIBRARY)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libxlsxwriter4")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, poppler-utils")
include(CPack)
