# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 64-bit Windows with Debian's mingw-w64 (GCC, posix threads for std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VALDIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VALDIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VALDIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VALDIX_MINGW_TRIPLE}-windres)

# Libraries and headers come from the mingw sysroot and from the prefixes given in
# CMAKE_PREFIX_PATH (the cross-built Qt); programs (moc, rcc, uic) come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VALDIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
