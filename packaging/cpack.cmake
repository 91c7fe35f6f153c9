# The Debian package of an installation under /usr: scripts/package builds
# it. Its run-time dependencies are Debian's package names that
# dpkg-shlibdeps finds for the programs and the library, and the font of the
# Chinese interface.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Operator client and data server for dry-mix mortar tank monitoring")
set(CPACK_PACKAGE_DESCRIPTION
    "Quarnel, the operator client of a monitoring service for dry-mix mortar tanks, with its link library libpelmark and the data server sandrel-dataserver.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quarnel developers <quarnel@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shlibs file and the ldconfig trigger of libpelmark.so.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
if(QUARNEL_WITH_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
endif()
# The package is made from the targets that quarnel_installables builds,
# not from the whole tree with its tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
