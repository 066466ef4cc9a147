# The Debian package: everything the install rules put below the prefix, its dependencies derived
# by dpkg-shlibdeps from the shared libraries the programs link. scripts/package.sh builds it.
# Included after every folder, so that each install rule of the project lands in the package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME celwright)
set(CPACK_PACKAGE_VENDOR "Celwright")
set(CPACK_PACKAGE_CONTACT "Celwright developers <celwright@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sprite editor: draw and animate sprites pixel by pixel")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Celwright edits sprites, small animated images made of equally sized frames called cels, "
       "one magnified cel at a time, and keeps them in its own .spr files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menu and the file manager find the icon and the sprite type through these; Debian's own
# triggers rebuild their caches when the package is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, shared-mime-info")
include(CPack)
