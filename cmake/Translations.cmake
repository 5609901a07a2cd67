# SPDX-License-Identifier: GPL-3.0-or-later
# The Russian and German translations: resources/translations/*.ts, compiled by lrelease at
# build time and embedded in <target>, with Qt's own (qtbase_<lang>.qm, Debian's
# qt6-translations-l10n) for its dialogs, so that the Windows installer and the Debian package
# carry them alike. The host's tools and files serve every target system: a .qm is the same
# everywhere.
#   valdix_translations(<target>)
# defines, per language <lang>, std::string_view ValdixQm_<lang>(), ValdixTextsQm_<lang>() and
# QtBaseQm_<lang>() in valdix::resources, and compiles the list of the ids that the string
# table and the report designs are translated under (scripts/text_ids.py).
set(VALDIX_LANGUAGES ru de)

function(valdix_translations target)
  find_program(VALDIX_LRELEASE NAMES lrelease lrelease-qt6
               PATHS /usr/lib/qt6/bin /usr/lib/qt6/libexec NO_CMAKE_FIND_ROOT_PATH)
  find_path(VALDIX_QT_TRANSLATIONS qtbase_ru.qm PATHS /usr/share/qt6/translations
            NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VALDIX_LRELEASE OR NOT VALDIX_QT_TRANSLATIONS)
    message(FATAL_ERROR "The translations need lrelease and Qt's own translations "
                        "(Debian: qt6-l10n-tools, qt6-translations-l10n; scripts/setup.sh)")
  endif()
  find_program(VALDIX_PYTHON NAMES python3 python NO_CMAKE_FIND_ROOT_PATH)
  set(tables ${PROJECT_SOURCE_DIR}/resources/strings.txt)
  file(GLOB designs ${PROJECT_SOURCE_DIR}/resources/reports/*.design)
  list(SORT designs)
  # The sources' Translated() texts: read again whenever a source changes (the list is
  # rewritten only when it changes).
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
       ${PROJECT_SOURCE_DIR}/src/*.h)
  set(ids ${CMAKE_CURRENT_BINARY_DIR}/text_ids.cpp)
  add_custom_command(
    OUTPUT ${ids}
    COMMAND ${VALDIX_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/text_ids.py ${tables} ${designs}
            --scan ${PROJECT_SOURCE_DIR}/src --output ${ids}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/text_ids.py ${tables} ${designs} ${sources}
    VERBATIM)
  target_sources(${target} PRIVATE ${ids})

  set(dir ${PROJECT_SOURCE_DIR}/resources/translations)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/translations)
  foreach(lang IN LISTS VALDIX_LANGUAGES)
    add_custom_command(
      OUTPUT ${out}/valdix_${lang}.qm ${out}/valdix_texts_${lang}.qm
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
      COMMAND ${VALDIX_LRELEASE} -silent ${dir}/valdix_${lang}.ts -qm ${out}/valdix_${lang}.qm
      COMMAND ${VALDIX_LRELEASE} -silent -idbased ${dir}/valdix_texts_${lang}.ts
              -qm ${out}/valdix_texts_${lang}.qm
      DEPENDS ${dir}/valdix_${lang}.ts ${dir}/valdix_texts_${lang}.ts
      VERBATIM)
    valdix_embed(${target} ValdixQm_${lang} ${out}/valdix_${lang}.qm)
    valdix_embed(${target} ValdixTextsQm_${lang} ${out}/valdix_texts_${lang}.qm)
    valdix_embed(${target} QtBaseQm_${lang} ${VALDIX_QT_TRANSLATIONS}/qtbase_${lang}.qm)
  endforeach()

  # After new texts: brings the .ts files up to date with the sources (then translate the
  # entries lupdate marks unfinished, and scripts/check_translations.sh says what is left).
  add_custom_target(update-translations
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/update_translations.sh
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
endfunction()
