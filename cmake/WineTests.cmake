# The tests of the Windows build run under Wine (tests/windows/wine-run.sh): CTest runs every
# test program through it, in a Wine prefix of the build's own, with the DLLs of Qt and of
# MinGW's runtime on the program's path, and Qt's offscreen platform reading its fonts from a
# folder of the system's. GoogleTest lists a program's tests as CTest starts, not while it builds,
# so that the build needs no Wine.
set(wine_fonts ${CMAKE_BINARY_DIR}/wine-fonts)
file(MAKE_DIRECTORY ${wine_fonts})
file(GLOB system_fonts /usr/share/fonts/opentype/ipafont-gothic/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf)
foreach(font ${system_fonts})
  get_filename_component(name ${font} NAME)
  file(CREATE_LINK ${font} ${wine_fonts}/${name} SYMBOLIC)
endforeach()

# The folders of the DLLs (cmake/WindowsPackage.cmake).
string(JOIN ";" dll_folders ${NELVO_WINDOWS_DLL_FOLDERS})
set(wine_run ${CMAKE_BINARY_DIR}/wine-run)
file(CONFIGURE OUTPUT ${wine_run} @ONLY CONTENT [[#!/bin/sh
NELVO_WINE_PREFIX="${NELVO_WINE_PREFIX:-@CMAKE_BINARY_DIR@/wine-prefix}" NELVO_WINE_DLLS='@dll_folders@' \
NELVO_WINE_FONTS='@wine_fonts@' QT_PLUGIN_PATH='@NELVO_QT_PREFIX@/plugins' \
  exec '@PROJECT_SOURCE_DIR@/tests/windows/wine-run.sh' "$@"
]])
file(CHMOD ${wine_run} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_run})
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
