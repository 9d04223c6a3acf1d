# The files Debian asks of every package beside the program: the changelog, the copyright
# notice and a manual page, compressed as Debian compresses them (gzip -9n: best compression, no
# name or time in the header, so the same text gives the same bytes).
find_program(NELVO_GZIP gzip REQUIRED)

set(debian_docs_dir ${PROJECT_BINARY_DIR}/debian)
set(debian_docs)
foreach(doc changelog Nelvo.6)
  add_custom_command(OUTPUT ${debian_docs_dir}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/debian/${doc} ${debian_docs_dir}/${doc}
    COMMAND ${NELVO_GZIP} -9nf ${debian_docs_dir}/${doc}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/${doc}
    VERBATIM)
  list(APPEND debian_docs ${debian_docs_dir}/${doc}.gz)
endforeach()
add_custom_target(debian_docs ALL DEPENDS ${debian_docs})

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${debian_docs_dir}/changelog.gz packaging/debian/copyright DESTINATION ${doc_dir})
install(FILES ${debian_docs_dir}/Nelvo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
