# The Debian package: `cpack -G DEB` in the build folder makes kelvora_<version>_<arch>.deb, whose
# dependencies dpkg-shlibdeps finds from the libraries the program links (Qt 6, libwmf, ...).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tevrin)
set(CPACK_PACKAGE_CONTACT "Tevrin <kelvora@tevrin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Planetary cycles of a person as waves on a time axis")
# The summary is the package's first description line; this text follows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "For one person Kelvora draws one sine wave per planetary cycle around a chosen date,\nmarks and lists their critical points with the user's notes, and prints the chart\nand the list. Its text is Russian.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Used at run time rather than linked: Qt's Russian texts and the chart's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2, fonts-urw-base35")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
