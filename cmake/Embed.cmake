# SPDX-License-Identifier: GPL-3.0-or-later
# Turns a resource file into a C++ source that defines
#   std::string_view <symbol>();
# so that the core, which has no Qt resource system, carries its resources inside the binary.
function(valdix_embed target symbol file)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
    DEPENDS "${file}" "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()

# The HTML report's fonts: each Liberation face cut down, at build time, to the characters the
# program can write (resources/fonts/repertoire.txt) and embedded as WOFF2, as
#   std::string_view <symbol>();
# The subset keeps the glyphs, their hinting, the kerning and the name records (copyright and
# licence) as they are: the fonts' licence lets a document embed unaltered portions of them.
# Made on the build machine from Debian's fonts-liberation with fontTools, for every target
# system alike.
function(valdix_has_font_subsetter result candidate)
  execute_process(COMMAND "${candidate}" -c "import fontTools.subset, brotli"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(valdix_embed_font target symbol face)
  if(NOT VALDIX_FONT_PYTHON)
    find_program(VALDIX_FONT_PYTHON NAMES python3 python VALIDATOR valdix_has_font_subsetter
                 NO_CMAKE_FIND_ROOT_PATH)
    if(NOT VALDIX_FONT_PYTHON)
      message(FATAL_ERROR "The HTML report's fonts need a Python with fontTools and brotli "
                          "(Debian: python3-fonttools, python3-brotli; scripts/setup.sh)")
    endif()
  endif()
  # fonts-liberation (1.x) installs here; fonts-liberation2 has other fonts under another name.
  find_path(VALDIX_LIBERATION_FONTS LiberationSans-Regular.ttf
            PATH_SUFFIXES share/fonts/truetype/liberation PATHS /usr /usr/local
            NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VALDIX_LIBERATION_FONTS)
    message(FATAL_ERROR "The HTML report embeds the Liberation fonts (Debian: fonts-liberation)")
  endif()
  set(ttf "${VALDIX_LIBERATION_FONTS}/${face}.ttf")
  set(repertoire "${PROJECT_SOURCE_DIR}/resources/fonts/repertoire.txt")
  set(woff2 "${CMAKE_CURRENT_BINARY_DIR}/fonts/${face}.woff2")
  add_custom_command(
    OUTPUT "${woff2}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/fonts"
    COMMAND "${VALDIX_FONT_PYTHON}" -m fontTools.subset "${ttf}" "--unicodes-file=${repertoire}"
            --flavor=woff2 --name-IDs=* --name-languages=* "--output-file=${woff2}"
    DEPENDS "${ttf}" "${repertoire}"
    VERBATIM)
  valdix_embed(${target} ${symbol} "${woff2}")
endfunction()
