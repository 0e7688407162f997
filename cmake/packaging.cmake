# Debian package of the game: cmake --build <build dir> --target package
# writes <build dir>/quorvane_1.00_<arch>.deb, installable with
# apt-get install ./quorvane_1.00_<arch>.deb

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${QUORVANE_DISPLAY_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drag race for four players at one computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Up to four players type their names into the coloured name boxes, one per\n"
    "lane, and start the race: the four cars run down their lanes in random steps\n"
    "until one crosses the finish line, and the game congratulates the winner.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "Quorvane developers <quorvane@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: the window-system
# plugins, and metric stand-ins for the fonts the window names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-liberation2")

include(CPack)
