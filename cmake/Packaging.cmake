# Installs the game as a desktop application and packs it as a .deb.
include(GNUInstallDirs)

# The program's id on the desktop: the name of its desktop entry, metadata and icons, and the id
# its windows give the window system (Wayland app_id, X11 WM_CLASS), so that all are matched.
set(NELVO_APP_ID jp.nelvo.Nelvo)
target_compile_definitions(Nelvo PRIVATE NELVO_APP_ID="${NELVO_APP_ID}")

# Debian keeps the programs of games in /usr/games.
install(TARGETS Nelvo RUNTIME DESTINATION games BUNDLE DESTINATION .)
# The sound module, where the player looks for it beside /usr/games.
if(TARGET nelvo_sound)
  install(TARGETS nelvo_sound LIBRARY DESTINATION lib/games/nelvo)
endif()
install(FILES packaging/${NELVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${NELVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES res/icons/nelvo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${NELVO_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nelvo)
set(CPACK_PACKAGE_CONTACT "The Nelvo developers <developers@nelvo.jp>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Patience card game with runs of one suit")
set(CPACK_PACKAGE_DESCRIPTION [=[
A one-player patience game with a Japanese interface. Ten columns of cards
lie face up on the table. Drag a run of one suit, falling by one rank from
card to card, onto an empty column or onto a card one rank higher. When a
column ends in King down to Ace of one suit, those cards leave the table.
Clear all four suits to win.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps (the platform plugins ship with
# libqt6gui6, all but Wayland's); the fonts and the Wayland plugin are found at run time, so they
# are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(${CMAKE_CURRENT_LIST_DIR}/DebianDocs.cmake)
endif()
set(CPACK_NELVO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackReproducible.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CPackDirectoryModes.cmake)
include(CPack)
