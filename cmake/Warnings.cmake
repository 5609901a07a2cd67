# Strict warnings for the project's own targets. Same numbers on every build matter more than
# the last few percent of speed, so fused multiply-add contraction is off.
function(valdix_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror
    -ffp-contract=off)
endfunction()

# Qt's generated sources trip -Wsign-conversion and friends; GUI targets use a milder set.
function(valdix_gui_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror -ffp-contract=off)
endfunction()
