# The Debian package, made by CPack from this build's install rules:
#   cmake --build BUILD --target package   ->   BUILD/velmora_VERSION_ARCH.deb
# CPack rather than a debian/ folder: the install rules stay the one list of what
# is installed, and the package comes from the very build the tests ran against,
# with no second description of the build to keep in step. Its dependencies are
# what dpkg-shlibdeps finds the installed binary links, whatever those libraries
# are on the machine that builds it, and the one font below.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmora <velmora@velmora.com.tr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "automatic bidding on one product of an online auction")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora works the auction marketplace's own pages in an embedded browser: it logs in, "
    "opens the product page, reads the highest bid, bids and confirms, waits and reloads, "
    "until the highest bid passes your limit or you stop it.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmora.com.tr/")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the libraries: the stand-in for Tahoma, which the window's layout was
# measured for (app/window_font.cpp).
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wine)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
