# SPDX-License-Identifier: GPL-3.0-or-later
# Strict warnings for the project's own targets. Same numbers on every build matter more than
# the last few percent of speed, so fused multiply-add contraction is off.
#
# Warnings become errors only where VALDIX_WERROR is on (the presets and CI): a distribution's
# or a user's newer compiler must not fail the build on a warning it has just learnt.
option(VALDIX_WERROR "Treat the project's warnings as errors" OFF)

function(valdix_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -ffp-contract=off)
  if(VALDIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports a false -Wrestrict inside std::string concatenation at -O3 (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# The Qt targets get the same set. Qt's headers come in as system headers (imported targets);
# the sources that moc and uic generate are compiled without the project's warnings, since
# nobody here edits them.
function(valdix_gui_warnings target)
  valdix_warnings(${target})
  get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
  if(NOT autogen_dir)
    set(autogen_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen")
  endif()
  # uic's ui_*.h are included by our sources: make their folder a system include folder.
  target_include_directories(${target} SYSTEM PRIVATE "${autogen_dir}/include")
  set_source_files_properties("${autogen_dir}/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
    PROPERTIES COMPILE_OPTIONS "-Wno-conversion;-Wno-sign-conversion")
endfunction()
