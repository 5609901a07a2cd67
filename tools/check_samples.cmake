# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the samples afresh and compares them with the committed ones.
#   cmake -DTOOL=<make_samples> [-DEMULATOR=<runner>] -DSAMPLES=<samples dir> -DOUT=<scratch dir>
#         -P check_samples.cmake
# EMULATOR runs a cross-built generator (wine for the Windows build).
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND ${EMULATOR} "${TOOL}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_samples failed: ${status}")
endif()
file(GLOB written RELATIVE "${OUT}" "${OUT}/*")
foreach(name IN LISTS written)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${SAMPLES}/${name}"
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "samples/${name} is not what make_samples writes: run it on samples/ and commit")
  endif()
endforeach()
