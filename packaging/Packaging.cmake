# Desktop integration and the Debian package.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/valdix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/valdix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/valdix-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME valdix.xml)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "valdix")
set(CPACK_PACKAGE_VENDOR "Tarnwel Ltd.")
set(CPACK_PACKAGE_CONTACT "Tarnwel Ltd.")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Validation of an HPLC chromatograph and its UV detector")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, shared-mime-info")
set(CPACK_STRIP_FILES ON)
include(CPack)
