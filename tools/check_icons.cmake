# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the icons afresh and compares them with the committed ones, both ways.
#   cmake -DTOOL=<render_icons> -DSOURCE=<source dir> -DRENDERED=<committed dir> -DOUT=<scratch>
#         -P check_icons.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${TOOL}" "${SOURCE}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "render_icons failed: ${status}")
endif()
set(fix "run render_icons <source> resources/icons/rendered and commit")
file(GLOB written RELATIVE "${OUT}" "${OUT}/*")
file(GLOB committed RELATIVE "${RENDERED}" "${RENDERED}/*")
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "resources/icons/rendered holds other files than render_icons draws: ${fix}")
endif()
foreach(name IN LISTS written)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${RENDERED}/${name}"
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "resources/icons/rendered/${name} is not what render_icons draws: ${fix}")
  endif()
endforeach()
