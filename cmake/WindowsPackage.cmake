# The Windows program as it is handed out: the icon built into Nelvo.exe, and the target
# windows_package, which makes beside it
#   Nelvo-<version>-win64/      the portable folder: Nelvo.exe, the Qt DLLs, the MinGW runtime
#                               DLLs, the windows platform plugin and the windowsvista style
#   Nelvo-<version>-win64.zip   that folder packed, the same bytes for the same commit
#   Nelvo-<version>-setup.exe   the installer (NSIS), per user, with a Start-menu entry
# The translations are built into the program.
set(NELVO_WINDOWS_ICON ${PROJECT_SOURCE_DIR}/res/icon32.ico)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Nelvo.rc CONTENT "IDI_ICON1 ICON \"${NELVO_WINDOWS_ICON}\"\n")
target_sources(Nelvo PRIVATE ${CMAKE_BINARY_DIR}/Nelvo.rc)
# No link time in the program's header, so that one commit builds the same Nelvo.exe.
target_link_options(Nelvo PRIVATE -Wl,--no-insert-timestamp)

# Where the DLLs are: Qt's, and the compiler's runtime (libstdc++, libgcc, winpthread).
get_filename_component(NELVO_QT_PREFIX ${Qt6_DIR}/../../.. ABSOLUTE)
set(NELVO_WINDOWS_DLL_FOLDERS ${NELVO_QT_PREFIX}/bin)
set(runtime_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(found ${found} REALPATH)
  list(APPEND runtime_dlls ${found})
  get_filename_component(folder ${found} DIRECTORY)
  list(APPEND NELVO_WINDOWS_DLL_FOLDERS ${folder})
endforeach()
list(REMOVE_DUPLICATES NELVO_WINDOWS_DLL_FOLDERS)

set(name Nelvo-${PROJECT_VERSION}-win64)
set(folder ${CMAKE_BINARY_DIR}/${name})
set(qt_dlls)
foreach(module Core Gui Widgets Network)
  list(APPEND qt_dlls ${NELVO_QT_PREFIX}/bin/Qt6${module}.dll)
endforeach()
set(stripped ${folder}/Nelvo.exe ${folder}/libstdc++-6.dll ${folder}/libgcc_s_seh-1.dll ${folder}/libwinpthread-1.dll)
string(JOIN " " stripped_words ${stripped})
find_program(MAKENSIS makensis REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(windows_package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/platforms ${folder}/styles
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Nelvo> ${qt_dlls} ${runtime_dlls} ${folder}
  COMMAND ${CMAKE_COMMAND} -E copy ${NELVO_QT_PREFIX}/plugins/platforms/qwindows.dll ${folder}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy ${NELVO_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll ${folder}/styles
  # Qt's DLLs come stripped; the program and the compiler's runtime without their symbols too,
  # each then given the last commit's time in place of the time strip ran.
  COMMAND ${CMAKE_STRIP} --strip-unneeded ${stripped}
  COMMAND sh -c "export SOURCE_DATE_EPOCH=\${SOURCE_DATE_EPOCH:-$(git -C '${PROJECT_SOURCE_DIR}' log -1 --format=%ct)} && \
                 '${Python3_EXECUTABLE}' -B '${PROJECT_SOURCE_DIR}/packaging/windows/pe_stamp.py' ${stripped_words} && \
                 '${Python3_EXECUTABLE}' -B '${PROJECT_SOURCE_DIR}/packaging/windows/zip_folder.py' '${folder}' '${folder}.zip'"
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DFOLDER=${folder}
          -DICON=${NELVO_WINDOWS_ICON} -DOUTFILE=${CMAKE_BINARY_DIR}/Nelvo-${PROJECT_VERSION}-setup.exe
          ${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi
  DEPENDS Nelvo
  COMMENT "Packing ${name}.zip and Nelvo-${PROJECT_VERSION}-setup.exe"
  VERBATIM)
