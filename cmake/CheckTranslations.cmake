# Fails when a translation lacks a finished translation of a text that lupdate finds in the
# sources. Run by the build (cmake/Translations.cmake) as
#   cmake -DLUPDATE=... -DSOURCES=<list file> -DTS_FILES=<.ts;...> -DOPTIONS=<lupdate options>
#         -DWORK=<folder> -DSTAMP=<file touched when all is well> -P CheckTranslations.cmake
# lupdate updates a copy of each .ts, so the repository's files stay as they are.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(missing "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  file(COPY ${ts} DESTINATION ${WORK})
  execute_process(COMMAND ${LUPDATE} @${SOURCES} -ts ${WORK}/${name} ${OPTIONS}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
  endif()
  file(READ ${WORK}/${name} content)
  # One list item for each message.
  string(REPLACE ";" "&#59;" content "${content}")
  string(REPLACE "</message>" ";" messages "${content}")
  foreach(message IN LISTS messages)
    if(message MATCHES "type=\"unfinished\"" AND message MATCHES "<source>([^<]*)</source>")
      string(APPEND missing "\n  ${name}: ${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "Texts without a finished translation:${missing}\n"
          "Gather them into the .ts files with `cmake --build <build folder> --target "
          "update_translations`, translate them (Qt Linguist, or by hand), and build again.")
endif()
file(TOUCH ${STAMP})
