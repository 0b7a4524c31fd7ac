# The Debian package, built by `cpack -G DEB` in the build folder from the install rules.
# Needs cmake/QuillonInstall.cmake first: it reads the maker and the release date from there.

set(QUILLON_DEB_RELEASE 1)
set(QUILLON_DEB_VERSION ${PROJECT_VERSION}-${QUILLON_DEB_RELEASE})
string(REGEX REPLACE "^https?://([^/]+).*$" "\\1" _quillon_maker_host "${QUILLON_MAKER_URL}")
set(QUILLON_MAINTAINER "${QUILLON_MAKER_NAME} <packages@${_quillon_maker_host}>")

# The package's own documents: its copyright and its changelog, both as Debian reads them.
set(_quillon_doc ${CMAKE_INSTALL_DATADIR}/doc/quillon)
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${PROJECT_BINARY_DIR}/data/copyright
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/copyright DESTINATION ${_quillon_doc})

find_program(QUILLON_DATE date)
find_program(QUILLON_GZIP gzip)
if(QUILLON_DATE AND QUILLON_GZIP)
    execute_process(
        COMMAND ${QUILLON_DATE} --utc --rfc-email --date=${QUILLON_RELEASE_DATE}T12:00:00Z
        OUTPUT_VARIABLE QUILLON_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    configure_file(${PROJECT_SOURCE_DIR}/data/changelog.Debian.in
                   ${PROJECT_BINARY_DIR}/data/changelog.Debian @ONLY)
    set(_quillon_changelog ${PROJECT_BINARY_DIR}/data/changelog.Debian.gz)
    add_custom_command(
        OUTPUT ${_quillon_changelog}
        COMMAND ${QUILLON_GZIP} -n -9 -c ${PROJECT_BINARY_DIR}/data/changelog.Debian
                > ${_quillon_changelog}
        DEPENDS ${PROJECT_BINARY_DIR}/data/changelog.Debian
        VERBATIM)
    add_custom_target(quillon_changelog ALL DEPENDS ${_quillon_changelog})
    install(FILES ${_quillon_changelog} DESTINATION ${_quillon_doc})
endif()

set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "${QUILLON_MAKER_NAME}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUILLON_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn the contents of a directory into a plain-text listing")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quillon lists what a directory holds as plain text. Walk to a directory in
the check-box file list, choose the entries and press one button: the
sub-directories, then the files, with optional sizes, time stamps and a path
header, are appended to the text pane.
.
Collect several listings, then copy them to the clipboard, save them to a
file or print them with page header and footer. The interface speaks English
or German, after the desktop's language.")
set(CPACK_PACKAGE_FILE_NAME quillon)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUILLON_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLON_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLON_MAKER_URL}")
# dpkg-shlibdeps finds the libraries the program links; Qt loads its window plugins at run
# time, which no link shows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland, xdg-utils")

include(CPack)
