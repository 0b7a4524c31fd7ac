# Where `cmake --install` puts the program and what the desktop needs to know about it: menu
# entry, icon, software-centre description and man page. Benchmarks and tests stay out.

include(GNUInstallDirs)

if(NOT QUILLON_APP_ID)
    message(FATAL_ERROR "QUILLON_APP_ID must be set before cmake/QuillonInstall.cmake")
endif()

# The maker's name and web page come from the same header the program shows them from.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/shared/maker.h _quillon_maker_lines
     REGEX "kMaker(Name|WebUrl) = ")
foreach(_line IN LISTS _quillon_maker_lines)
    if(_line MATCHES "kMakerName = \"([^\"]*)\"")
        set(QUILLON_MAKER_NAME "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "kMakerWebUrl = \"([^\"]*)\"")
        set(QUILLON_MAKER_URL "${CMAKE_MATCH_1}")
    endif()
endforeach()
if(NOT QUILLON_MAKER_NAME OR NOT QUILLON_MAKER_URL)
    message(FATAL_ERROR "src/shared/maker.h names no kMakerName or kMakerWebUrl")
endif()

# The day this version was released: written into the metainfo and the package changelog.
# Set it together with the version in project().
set(QUILLON_RELEASE_DATE 2026-12-15)

set(_quillon_data ${PROJECT_SOURCE_DIR}/data)
set(_quillon_generated ${PROJECT_BINARY_DIR}/data)

install(TARGETS quillon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${_quillon_data}/quillon.desktop.in
               ${_quillon_generated}/${QUILLON_APP_ID}.desktop @ONLY)
install(FILES ${_quillon_generated}/${QUILLON_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${_quillon_data}/quillon.metainfo.xml.in
               ${_quillon_generated}/${QUILLON_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_quillon_generated}/${QUILLON_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon carries the application's name, so the desktop file and the running window find it.
set(QUILLON_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(_size IN LISTS QUILLON_ICON_SIZES)
    install(FILES ${_quillon_data}/icons/${_size}x${_size}/quillon.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            RENAME ${QUILLON_APP_ID}.png)
endforeach()
install(FILES ${_quillon_data}/icons/quillon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUILLON_APP_ID}.svg)

# The man page is written from the program's own --help and --version, which need no display.
find_program(QUILLON_HELP2MAN help2man)
find_program(QUILLON_GZIP gzip)
if(QUILLON_HELP2MAN AND QUILLON_GZIP)
    configure_file(${_quillon_data}/quillon.h2m ${_quillon_generated}/quillon.h2m @ONLY)
    set(_quillon_man ${_quillon_generated}/quillon.1)
    add_custom_command(
        OUTPUT ${_quillon_man}.gz
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                --unset=QT_QPA_PLATFORM LC_ALL=C.UTF-8 LANGUAGE=
                ${QUILLON_HELP2MAN} --no-info --section=1
                --include=${_quillon_generated}/quillon.h2m --output=${_quillon_man}
                $<TARGET_FILE:quillon>
        # -n leaves the time out of the archive, so the same page packs to the same bytes.
        COMMAND ${QUILLON_GZIP} -n -9 -f ${_quillon_man}
        DEPENDS quillon ${_quillon_generated}/quillon.h2m
        COMMENT "Writing the man page with help2man"
        VERBATIM)
    add_custom_target(quillon_man ALL DEPENDS ${_quillon_man}.gz)
    install(FILES ${_quillon_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(STATUS "help2man or gzip not found: the man page is neither built nor installed")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/QuillonPackage.cmake)
