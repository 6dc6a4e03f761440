# Where `cmake --install` puts the game, laid out as a desktop expects:
#
#   bin/kitten                                  the program
#   lib/<arch>/kitten/libkitten_*.so            its own libraries, found through the program's RPATH
#   share/kitten/                               scenes, templates, materials, atlases, audio, the shipped settings
#   share/applications/com.example.Kitten.desktop
#   share/icons/hicolor/NxN/apps/com.example.Kitten.png   (64, 128, 256; tools/make-icons draws them)
#   share/metainfo/com.example.Kitten.metainfo.xml
#
# The installed program finds share/kitten from its own place (../share/kitten),
# so the prefix can be anything (/usr, /usr/local, a DESTDIR).

include(GNUInstallDirs)

set(KITTEN_APP_ID com.example.Kitten)
# Private libraries sit in a folder of the game's own, not in the system's
# library path (so no ldconfig run is needed): Debian's multiarch place for
# a program's private libraries where there is one.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(KITTEN_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/kitten)
else()
  set(KITTEN_INSTALL_LIBDIR lib/kitten)
endif()

function(kitten_install_data)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kitten COMPONENT game)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/${KITTEN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/${KITTEN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
  foreach(size 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/kitten-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${KITTEN_APP_ID}.png COMPONENT game)
  endforeach()
endfunction()

# The Debian package (tools/package runs cpack on the release build). Its
# dependencies come from the libraries the program and its own libraries link
# (dpkg-shlibdeps), plus the font the game reads at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kitten)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Kitten team <kitten@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D game: steer a hungry kitten to its sausage")
set(CPACK_PACKAGE_DESCRIPTION "Steer a kitten round the house and the city with the keyboard, a gamepad or a
touch screen, swipe things with its paws, dodge the robot vacuum, the boy and
the traffic, collect coins and sausages, and spend them on hats, fur colours
and furniture. Nine house levels, six city levels, a free mode and an endless
escape run, in Russian, English, German, French and Italian.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps must find the game's own libraries, which no other package provides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.com/kitten/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# A Debian package carries its copyright and a compressed changelog in
# share/doc/kitten; a plain install carries them too.
set(kitten_changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/dist/changelog.Debian
  OUTPUT_FILE ${kitten_changelog} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/dist/changelog.Debian)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${kitten_changelog}
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
# The program is in bin/ as on every desktop install, not in Debian's /usr/games.
install(FILES ${PROJECT_SOURCE_DIR}/dist/kitten.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kitten COMPONENT game)
