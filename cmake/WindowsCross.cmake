# SPDX-License-Identifier: GPL-3.0-or-later
# Windows builds: every program carries a manifest (long paths, UTF-8 code page, DPI
# awareness); the shipped ones also their icon and version. Nothing happens elsewhere.
#   valdix_windows_resources(<target> <description> <file name> [ICON])
function(valdix_windows_resources target description file)
  if(NOT WIN32)
    return()
  endif()
  set(VALDIX_RC_NAME ${target})
  set(VALDIX_RC_DESCRIPTION ${description})
  set(VALDIX_RC_FILE ${file})
  string(REPLACE "." "," VALDIX_RC_VERSION ${PROJECT_VERSION})
  set(VALDIX_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  unset(VALDIX_RC_ICON)
  if("ICON" IN_LIST ARGN)
    set(VALDIX_RC_ICON ${PROJECT_SOURCE_DIR}/resources/icons/rendered/valdix.ico)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/valdix.manifest.in ${VALDIX_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/valdix.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()

if(WIN32)
  enable_language(RC)
endif()

# The Windows cross-build: its programs run under wine, both the tests and the generators that
# the tests call. Included before any target is made (the emulator is a target property).
if(NOT (WIN32 AND CMAKE_CROSSCOMPILING))
  return()
endif()

find_program(VALDIX_WINE NAMES wine wine64)
if(VALDIX_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # DLLs beside the programs: those of the libraries built for Windows (VALDIX_WINE_DLL_DIRS:
  # Qt's, qpdf's) and the GCC runtime's.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                  OUTPUT_VARIABLE _valdix_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                  OUTPUT_VARIABLE _valdix_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(_valdix_dll_dirs)
  foreach(file ${_valdix_libstdcxx} ${_valdix_winpthread})
    get_filename_component(dir ${file} DIRECTORY)
    list(APPEND _valdix_dll_dirs ${dir})
  endforeach()
  if(DEFINED VALDIX_WINE_DLL_DIRS)
    list(PREPEND _valdix_dll_dirs ${VALDIX_WINE_DLL_DIRS})
  endif()
  set(VALDIX_WINE_DLL_PATH)
  foreach(dir ${_valdix_dll_dirs})
    string(REPLACE "/" "\\" windir "Z:${dir}")
    list(APPEND VALDIX_WINE_DLL_PATH "${windir}")
  endforeach()
  list(JOIN VALDIX_WINE_DLL_PATH ";" VALDIX_WINE_DLL_PATH)
  set(VALDIX_WINE_DEFAULT_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                 WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
endif()
