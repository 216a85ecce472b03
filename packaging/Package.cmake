# The Debian package (make package): cpack's DEB generator over the install rules above.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mossgrove)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MG_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "Mossgrove developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D tank battle game with a ranking server")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# Staged with DESTDIR, so the install script above sees the real prefix and may write /etc and /lib.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "mossgrove_${PROJECT_VERSION}_amd64")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MG_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The synopsis is the summary above; cpack indents these lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Mossgrove is a single-player 3D tank battle game with a free-to-play lobby:
thirty tanks with tiers and part upgrades, allied mercenary tanks, random
boxes, a campaign of 80 missions and an endless wave mode on four maps against
AI tanks, and a daily ranking board.

The package also holds mossgrove-server, the game's HTTP server for the
ranking board (SQLite or PostgreSQL, with a systemd unit), and mossgrove-save,
a tool to inspect and edit save files.")
# Libraries the programs link are found by dpkg-shlibdeps. What they load at run time is listed:
# the fonts the game draws text with and the OpenGL drivers libepoxy opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, libgl1, libegl1, libgl1-mesa-dri | libgl1-amber-dri")
# The server's dynamic user gets a name only through nss-systemd: libpq and PostgreSQL's peer
# authentication look it up, and ls shows it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libnss-systemd")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${MG_PACKAGING}/debian/postinst ${MG_PACKAGING}/debian/prerm ${MG_PACKAGING}/debian/postrm
    ${MG_PACKAGING}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 4)

include(CPack)
