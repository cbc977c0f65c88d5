# The Debian package: `cpack -G DEB` in the build folder makes kelvora_<version>_<arch>.deb, whose
# dependencies dpkg-shlibdeps finds from the libraries the program links (Qt 6, libwmf, ...).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tevrin)
set(CPACK_PACKAGE_CONTACT "Tevrin <kelvora@tevrin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Planetary cycles of a person as waves on a time axis")
# The summary is the package's first description line.
# This text follows it; lintian wants no line over 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "For one person Kelvora draws one sine wave per planetary cycle around a chosen\ndate, marks and lists their critical points with the user's notes, and prints\nthe chart and the list. Its text is Russian.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Used at run time rather than linked: Qt's Russian texts and the chart's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2, fonts-urw-base35")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# What the package documents, installed by `cmake --install` too: the copyright file, the changelog and the
# manual page, the last two compressed at build time as Debian wants them (gzip -9, no name or time inside,
# so that every build gives the same bytes).
include(GNUInstallDirs)
find_program(GZIP gzip REQUIRED)
set(kelvora_doc_build ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${kelvora_doc_build}/changelog @ONLY)
function(kelvora_gzip source output)
  add_custom_command(OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    COMMAND ${GZIP} -9nf ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
kelvora_gzip(${kelvora_doc_build}/changelog ${kelvora_doc_build}/packed/changelog)
kelvora_gzip(${PROJECT_SOURCE_DIR}/docs/kelvora.1 ${kelvora_doc_build}/packed/kelvora.1)
add_custom_target(kelvora_docs ALL DEPENDS ${kelvora_doc_build}/packed/changelog.gz
  ${kelvora_doc_build}/packed/kelvora.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${kelvora_doc_build}/packed/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvora)
install(FILES ${kelvora_doc_build}/packed/kelvora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The daily notification of what is coming, as systemd user units; installed, never enabled.
install(FILES ${PROJECT_SOURCE_DIR}/data/systemd/kelvora-upcoming.service
  ${PROJECT_SOURCE_DIR}/data/systemd/kelvora-upcoming.timer DESTINATION lib/systemd/user)

include(CPack)
