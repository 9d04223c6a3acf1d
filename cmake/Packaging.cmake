# Installs the game as a desktop application and packs it as a .deb.
include(GNUInstallDirs)

set(NELVO_APP_ID jp.nelvo.Nelvo)

install(TARGETS Nelvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${NELVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${NELVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES res/icons/nelvo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME nelvo.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nelvo)
set(CPACK_PACKAGE_CONTACT "Nelvo developers <nelvo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Patience card game with runs of one suit")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps (the platform plugins ship with
# libqt6gui6); the fonts are found at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
