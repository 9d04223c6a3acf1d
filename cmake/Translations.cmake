# The program's translations: translations/nelvo_<language>.ts, kept in the repository and built
# by lrelease into the game as the resources :/translations/nelvo_<language>.qm. The texts are
# Japanese, the source language.
#
#   cmake --build build --target update_translations   gathers the texts anew into every .ts
#
# Every build checks that each .ts has a finished translation of every text lupdate finds, and
# fails where one is missing.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# lupdate finds the layer's Translate and TRANSLATE_NOOP as Qt's translate and QT_TRANSLATE_NOOP;
# no line numbers in the .ts, so that it changes only with the texts.
set(NELVO_LUPDATE_OPTIONS -locations none -source-language ja -no-obsolete -silent
    -tr-function-alias translate+=Translate,QT_TRANSLATE_NOOP+=TRANSLATE_NOOP)

# The captions of the form resources, written out as marked texts under their form's class, for
# lupdate, which reads no form resources.
function(nelvo_form_texts output)
  set(lines "// The captions of the form resources, for lupdate: written by cmake/Translations.cmake.\n")
  foreach(form ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${form})
    file(STRINGS ${form} form_lines ENCODING UTF-8)
    set(context "")
    set(note "")
    foreach(line IN LISTS form_lines)
      if(context STREQUAL "" AND line MATCHES "^object [A-Za-z0-9_]+: ([A-Za-z0-9_]+)")
        set(context ${CMAKE_MATCH_1})
      elseif(line MATCHES "^ *CaptionNote = '(.*)'$")
        set(note "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^ *Caption = '(.*)'$" AND NOT CMAKE_MATCH_1 STREQUAL "-")
        string(REPLACE "''" "'" text "${CMAKE_MATCH_1}")
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        # A caption's note tells it apart from the same words elsewhere in the form.
        if(note STREQUAL "")
          string(APPEND lines "QT_TRANSLATE_NOOP(\"${context}\", \"${text}\")\n")
        else()
          string(APPEND lines "QT_TRANSLATE_NOOP3(\"${context}\", \"${text}\", \"${note}\")\n")
        endif()
        set(note "")
      endif()
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "${lines}" @ONLY)
endfunction()

# Gathers the texts of the sources, the form resources' captions among them, for the
# translations of target, builds these into it, and checks them at every build.
function(nelvo_add_translations target)
  cmake_parse_arguments(arg "" "" "SOURCES;FORMS" ${ARGN})
  file(GLOB ts_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/nelvo_*.ts)
  set(form_texts ${CMAKE_CURRENT_BINARY_DIR}/FormTexts.cpp)
  nelvo_form_texts(${form_texts} ${arg_FORMS})
  set(sources ${arg_SOURCES} ${form_texts})

  qt_add_lupdate(${target} TS_FILES ${ts_files} SOURCES ${sources} OPTIONS ${NELVO_LUPDATE_OPTIONS})
  qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files
                  OPTIONS -silent)
  qt_add_resources(${target} ${target}_translations
    PREFIX "/translations"
    BASE ${CMAKE_CURRENT_BINARY_DIR}
    FILES ${qm_files}
    OPTIONS --format-version 1)

  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/translation_sources.lst)
  list(JOIN sources "\n" listed)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${listed}\n" @ONLY)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/translations_checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DSOURCES=${list_file}
            "-DTS_FILES=${ts_files}" "-DOPTIONS=${NELVO_LUPDATE_OPTIONS}"
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/.translations_check -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckTranslations.cmake
    DEPENDS ${sources} ${ts_files} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/CheckTranslations.cmake
            Qt6::lupdate
    COMMENT "Checking that every text has its translation"
    VERBATIM)
  add_custom_target(${target}_translations_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_translations_check)
endfunction()
