# Strict warnings for the project's own targets. Same numbers on every build matter more than
# the last few percent of speed, so fused multiply-add contraction is off.
function(valdix_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror
    -ffp-contract=off)
  # GCC 12 reports a false -Wrestrict inside std::string concatenation at -O3 (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Qt's generated sources trip -Wsign-conversion and friends; GUI targets use a milder set.
function(valdix_gui_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror -ffp-contract=off)
endfunction()
