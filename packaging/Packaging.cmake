# SPDX-License-Identifier: GPL-3.0-or-later
# Packages: the Debian package, or on Windows an NSIS installer (packaging/windows).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows/Installer.cmake)
  return()
endif()

# Desktop integration and the Debian package.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/valdix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/valdix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/valdix-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME valdix.xml)
# The licence and the notices of the libraries the programs link, where Debian keeps a package's.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/valdix)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "valdix")
set(CPACK_PACKAGE_VENDOR "Tarnwel Ltd.")
set(CPACK_PACKAGE_CONTACT "Tarnwel Ltd.")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Validation of an HPLC chromatograph and its UV detector")
set(CPACK_PACKAGE_DESCRIPTION "Reads the chromatograph's chromatogram and detector files, computes \
the repeatability of retention times and peak areas and the detector's drift and noise, judges \
them against limits and fills the two validation reports (preview, print, RTF, PDF, HTML). \
Includes the desktop program valdix and the command-line tool valdix-cli.")
# All four parts of the program's version, not CPack's three.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found by no library scan: fonts-liberation stands in for the design fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, shared-mime-info")
set(CPACK_STRIP_FILES ON)
include(CPack)
