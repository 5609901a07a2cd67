# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer (CPack NSIS, 64-bit): both programs with the Qt, qpdf and GCC runtime DLLs
# and the Qt plugins they load, the licence and notices, a Start-menu shortcut, and, as a choice on the components
# page, the .chr and .det file types. None of the Linux desktop files.
#   cmake --build <dir> --target package   ->   valdix-<version>-win64.exe
set(VALDIX_WIN_BIN bin)

# Qt: the libraries and the plugins that the programs load (the window system, the native
# style; Windows printing is part of Qt6PrintSupport). The CLI uses the same windows platform:
# real fonts, no display needed.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              $<TARGET_FILE:Qt6::PrintSupport>
        DESTINATION ${VALDIX_WIN_BIN})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${VALDIX_WIN_BIN}/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${VALDIX_WIN_BIN}/styles)

# qpdf, which writes the saved PDFs' document information (its target is local to src/).
find_package(qpdf REQUIRED)
install(FILES $<TARGET_FILE:qpdf::libqpdf> DESTINATION ${VALDIX_WIN_BIN})

# The GCC runtime that the programs, Qt and qpdf share.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler has no ${dll} to ship")
  endif()
  install(FILES ${path} DESTINATION ${VALDIX_WIN_BIN})
endforeach()

# The licence, and the notices of what the installer ships, beside the programs (the About box
# shows them from there). The notices name the Debian packages that the Windows builds of Qt,
# qpdf, SQLite, OpenSSL and FreeType come from, at the versions their build scripts take: the
# build machine's.
function(valdix_debian_version var package)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
                  OUTPUT_VARIABLE version RESULT_VARIABLE failed ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed OR version STREQUAL "")
    message(FATAL_ERROR "The notices need the version of the Debian package ${package}")
  endif()
  set(${var} "${version}" PARENT_SCOPE)
endfunction()
valdix_debian_version(VALDIX_QT_DEBIAN qt6-base-dev-tools)
valdix_debian_version(VALDIX_QPDF_DEBIAN libqpdf-dev)
valdix_debian_version(VALDIX_JPEG_DEBIAN libjpeg62-turbo-dev)
valdix_debian_version(VALDIX_ZLIB_DEBIAN libz-mingw-w64-dev)
valdix_debian_version(VALDIX_SQLITE_DEBIAN libsqlite3-dev)
# The openssl source that scripts/build-openssl-mingw.sh built (the archive may have a newer
# one than the installed package), else the installed package's.
valdix_debian_version(VALDIX_OPENSSL_DEBIAN libssl-dev)
if(OPENSSL_ROOT_DIR AND EXISTS "${OPENSSL_ROOT_DIR}/.complete")
  file(STRINGS "${OPENSSL_ROOT_DIR}/.complete" _valdix_openssl_built REGEX "^openssl ")
  string(REGEX REPLACE "^openssl " "" _valdix_openssl_built "${_valdix_openssl_built}")
  if(_valdix_openssl_built)
    set(VALDIX_OPENSSL_DEBIAN "${_valdix_openssl_built}")
  endif()
endif()
# FreeType and brotli as scripts/build-freetype-mingw.sh built them, read the same way from its
# .complete (found through the headers' directory, <prefix>/include/freetype2).
valdix_debian_version(VALDIX_FREETYPE_DEBIAN libfreetype-dev)
valdix_debian_version(VALDIX_BROTLI_DEBIAN libbrotli-dev)
if(FREETYPE_INCLUDE_DIR_ft2build)
  get_filename_component(_valdix_freetype_prefix "${FREETYPE_INCLUDE_DIR_ft2build}/../.." ABSOLUTE)
  if(EXISTS "${_valdix_freetype_prefix}/.complete")
    foreach(_valdix_part freetype brotli)
      file(STRINGS "${_valdix_freetype_prefix}/.complete" _valdix_built REGEX "^${_valdix_part} ")
      string(REGEX REPLACE "^${_valdix_part} " "" _valdix_built "${_valdix_built}")
      string(TOUPPER "${_valdix_part}" _valdix_upper)
      if(_valdix_built)
        set(VALDIX_${_valdix_upper}_DEBIAN "${_valdix_built}")
      endif()
    endforeach()
  endif()
endif()
valdix_debian_version(VALDIX_JSON_DEBIAN nlohmann-json3-dev)
valdix_debian_version(VALDIX_GCC_DEBIAN gcc-mingw-w64-x86-64-posix-runtime)
valdix_debian_version(VALDIX_MINGW_DEBIAN mingw-w64-x86-64-dev)
configure_file(${CMAKE_CURRENT_LIST_DIR}/THIRD-PARTY-NOTICES.txt.in
               ${CMAKE_BINARY_DIR}/THIRD-PARTY-NOTICES.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION ${VALDIX_WIN_BIN})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${VALDIX_WIN_BIN} RENAME LICENSE.txt)

# The icon of the file types; installed only with them.
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/rendered/valdix.ico
        DESTINATION ${VALDIX_WIN_BIN} COMPONENT associations)

set(CPACK_GENERATOR "NSIS")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME "valdix")
set(CPACK_PACKAGE_VENDOR "Tarnwel Ltd.")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Validation of an HPLC chromatograph and its UV detector")
# All four parts of the program's version, not CPack's three.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "valdix-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Valdix")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Valdix")
set(CPACK_PACKAGE_EXECUTABLES "valdix" "Valdix")
set(CPACK_NSIS_PACKAGE_NAME "Valdix")
set(CPACK_NSIS_DISPLAY_NAME "Valdix ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/rendered/valdix.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/rendered/valdix.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "${VALDIX_WIN_BIN}\\valdix.exe")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_STRIP_FILES ON)

set(CPACK_COMPONENTS_ALL Unspecified associations)
set(CPACK_COMPONENT_UNSPECIFIED_DISPLAY_NAME "Valdix")
set(CPACK_COMPONENT_UNSPECIFIED_DESCRIPTION "The desktop program and valdix-cli")
set(CPACK_COMPONENT_UNSPECIFIED_REQUIRED ON)
set(CPACK_COMPONENT_ASSOCIATIONS_DISPLAY_NAME "File types .chr, .det and .cdf")
set(CPACK_COMPONENT_ASSOCIATIONS_DESCRIPTION
    "Chromatogram and detector files show the Valdix icon and open Valdix")

# The file types, when chosen (the component sections come before this, so their selection is
# settled). Opening such a file starts Valdix with it in the file list.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  SectionGetFlags ${associations} $0
  IntOp $0 $0 & ${SF_SELECTED}
  IntCmp $0 ${SF_SELECTED} 0 valdix_no_types valdix_no_types
    WriteRegStr SHCTX "Software\Classes\.chr" "" "Valdix.Chromatogram"
    WriteRegStr SHCTX "Software\Classes\.det" "" "Valdix.DetectorRecord"
    WriteRegStr SHCTX "Software\Classes\Valdix.Chromatogram" "" "Chromatogram"
    WriteRegStr SHCTX "Software\Classes\Valdix.Chromatogram\DefaultIcon" "" "$INSTDIR\bin\valdix.ico"
    WriteRegStr SHCTX "Software\Classes\Valdix.Chromatogram\shell\open\command" "" "$\"$INSTDIR\bin\valdix.exe$\" $\"%1$\""
    WriteRegStr SHCTX "Software\Classes\Valdix.DetectorRecord" "" "Detector record"
    WriteRegStr SHCTX "Software\Classes\Valdix.DetectorRecord\DefaultIcon" "" "$INSTDIR\bin\valdix.ico"
    WriteRegStr SHCTX "Software\Classes\Valdix.DetectorRecord\shell\open\command" "" "$\"$INSTDIR\bin\valdix.exe$\" $\"%1$\""
    ; .cdf belongs to netCDF in general: Valdix is offered in "Open with", not made the default.
    WriteRegStr SHCTX "Software\Classes\.cdf\OpenWithProgids" "Valdix.AiaChromatogram" ""
    WriteRegStr SHCTX "Software\Classes\Valdix.AiaChromatogram" "" "AIA/ANDI chromatogram"
    WriteRegStr SHCTX "Software\Classes\Valdix.AiaChromatogram\DefaultIcon" "" "$INSTDIR\bin\valdix.ico"
    WriteRegStr SHCTX "Software\Classes\Valdix.AiaChromatogram\shell\open\command" "" "$\"$INSTDIR\bin\valdix.exe$\" $\"%1$\""
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  valdix_no_types:
]=])
# Only the types that are still Valdix's own are removed.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  ReadRegStr $0 SHCTX "Software\Classes\.chr" ""
  StrCmp $0 "Valdix.Chromatogram" 0 +2
    DeleteRegKey SHCTX "Software\Classes\.chr"
  ReadRegStr $0 SHCTX "Software\Classes\.det" ""
  StrCmp $0 "Valdix.DetectorRecord" 0 +2
    DeleteRegKey SHCTX "Software\Classes\.det"
  DeleteRegKey SHCTX "Software\Classes\Valdix.Chromatogram"
  DeleteRegKey SHCTX "Software\Classes\Valdix.DetectorRecord"
  DeleteRegValue SHCTX "Software\Classes\.cdf\OpenWithProgids" "Valdix.AiaChromatogram"
  DeleteRegKey SHCTX "Software\Classes\Valdix.AiaChromatogram"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
# A 64-bit installer: CPack's own NSIS template with the 64-bit target (CPack fills the
# template's definitions itself, so they cannot carry it).
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in _valdix_nsis)
string(REPLACE "@CPACK_NSIS_DEFINES@" "@CPACK_NSIS_DEFINES@\n  Target amd64-unicode" _valdix_nsis
       "${_valdix_nsis}")
file(WRITE ${CMAKE_BINARY_DIR}/nsis-template/NSIS.template.in "${_valdix_nsis}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_BINARY_DIR}/nsis-template)
include(CPack)
