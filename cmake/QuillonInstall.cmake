# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Where `cmake --install` puts the program and what the desktop needs to know about it: menu
# entry, file-manager actions, icon, software-centre description, shell completion and man page.
# Benchmarks and tests stay out. The Debian package (debian/) installs through these same rules; its copyright
# and changelog are debian/'s own.

include(GNUInstallDirs)

foreach(_variable QUILLON_APP_ID QUILLON_MAKER_NAME QUILLON_MAKER_URL QUILLON_RELEASE_DATE)
    if(NOT ${_variable})
        message(FATAL_ERROR "${_variable} must be set before cmake/QuillonInstall.cmake")
    endif()
endforeach()

set(_quillon_data ${PROJECT_SOURCE_DIR}/data)
set(_quillon_generated ${PROJECT_BINARY_DIR}/data)

# The command, and the window program it hands over to when a window or printed pages are wanted
# (where the command looks for it, relative to itself: src/CMakeLists.txt).
install(TARGETS quillon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quillon_window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quillon)

# The desktop files and the metainfo are written in English; the translated lines come from
# the catalogues (cmake/QuillonTranslations.cmake).
quillon_add_po_files(${_quillon_generated}/po ${QUILLON_CATALOGUES})

# quillon_desktop_file(TEMPLATE OUTPUT desktop|xml): the template with the build's values, then
# with every language's lines.
set(_quillon_merged "")
function(quillon_desktop_file template output kind)
    file(RELATIVE_PATH name ${_quillon_generated} ${output})
    configure_file(${template} ${_quillon_generated}/untranslated/${name} @ONLY)
    quillon_merge_translations(${kind} ${_quillon_generated}/untranslated/${name} ${output}
                               ${_quillon_generated}/po ${QUILLON_PO_FILES})
    set(_quillon_merged ${_quillon_merged} ${output} PARENT_SCOPE)
endfunction()

# The menu entry. It claims no file type: which program opens folders stays the user's choice.
quillon_desktop_file(${_quillon_data}/quillon.desktop.in
                     ${_quillon_generated}/${QUILLON_APP_ID}.desktop desktop)
install(FILES ${_quillon_generated}/${QUILLON_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

quillon_desktop_file(${_quillon_data}/quillon.metainfo.xml.in
                     ${_quillon_generated}/${QUILLON_APP_ID}.metainfo.xml xml)
install(FILES ${_quillon_generated}/${QUILLON_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Folders are offered to Quillon where file managers add actions to a folder's context menu
# without making a default of it: Dolphin's service menus and Nemo's actions.
quillon_desktop_file(${_quillon_data}/filemanagers/dolphin.desktop.in
                     ${_quillon_generated}/filemanagers/${QUILLON_APP_ID}.desktop desktop)
install(FILES ${_quillon_generated}/filemanagers/${QUILLON_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus)
quillon_desktop_file(${_quillon_data}/filemanagers/nemo.nemo_action.in
                     ${_quillon_generated}/filemanagers/${QUILLON_APP_ID}.nemo_action desktop)
install(FILES ${_quillon_generated}/filemanagers/${QUILLON_APP_ID}.nemo_action
        DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions)

add_custom_target(quillon_desktop_files ALL DEPENDS ${_quillon_merged})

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

# Shell completion, written from the program's option table: bash finds it by the command's name,
# zsh by its own file name.
set(QUILLON_BASH_COMPLETION ${_quillon_generated}/completion/quillon.bash)
set(QUILLON_ZSH_COMPLETION ${_quillon_generated}/completion/_quillon)
add_custom_command(
    OUTPUT ${QUILLON_BASH_COMPLETION} ${QUILLON_ZSH_COMPLETION}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_quillon_generated}/completion
    COMMAND quillon_writecompletions ${QUILLON_BASH_COMPLETION} ${QUILLON_ZSH_COMPLETION}
    DEPENDS quillon_writecompletions
    COMMENT "Writing the shell completions from the option table"
    VERBATIM)
add_custom_target(quillon_completions ALL
                  DEPENDS ${QUILLON_BASH_COMPLETION} ${QUILLON_ZSH_COMPLETION})
install(FILES ${QUILLON_BASH_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillon)
install(FILES ${QUILLON_ZSH_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

# The man pages are written from the program's own --help and --version, which need no display:
# the English one, and the German one from the German help. help2man runs the program in the
# locale it is given and reads its own section names from that locale's catalogue, so the German
# page needs a German UTF-8 locale; it is made in the build folder (localedef, from the locales
# package's sources), since a build machine need not have it installed.
find_program(QUILLON_HELP2MAN help2man)
find_program(QUILLON_GZIP gzip)
find_program(QUILLON_LOCALEDEF localedef)
find_program(QUILLON_SED sed)
if(QUILLON_HELP2MAN AND QUILLON_GZIP AND QUILLON_SED)
    set(_quillon_man_pages "")
    # quillon_man_page(OUTPUT INCLUDE LOCALE [ENVIRONMENT...]): one page, packed.
    function(quillon_man_page output include locale)
        configure_file(${include} ${output}.h2m @ONLY)
        add_custom_command(
            OUTPUT ${output}.gz
            COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                    --unset=QT_QPA_PLATFORM ${ARGN}
                    ${QUILLON_HELP2MAN} --no-info --section=1 --locale=${locale}
                    --include=${output}.h2m --output=${output}
                    $<TARGET_FILE:quillon>
            # Words are not broken at line ends, and lines are not stretched to the margin:
            # hyphenation by English rules would break German words wrongly, and a name or an
            # option broken in two reads as two.
            COMMAND ${QUILLON_SED} -i -e "/^\\.TH /a .nh\\n.ad l" ${output}
            # -n leaves the time out of the archive, so the same page packs to the same bytes.
            COMMAND ${QUILLON_GZIP} -n -9 -f ${output}
            DEPENDS quillon ${output}.h2m ${QUILLON_CATALOGUES}
            COMMENT "Writing the man page ${output} with help2man"
            VERBATIM)
        set(_quillon_man_pages ${_quillon_man_pages} ${output}.gz PARENT_SCOPE)
    endfunction()

    quillon_man_page(${_quillon_generated}/man/quillon.1 ${_quillon_data}/quillon.h2m C.UTF-8)
    install(FILES ${_quillon_generated}/man/quillon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    set(_quillon_locales ${_quillon_generated}/locale)
    if(QUILLON_LOCALEDEF AND EXISTS /usr/share/i18n/locales/de_DE)
        add_custom_command(
            OUTPUT ${_quillon_locales}/de_DE.UTF-8/LC_CTYPE
            COMMAND ${CMAKE_COMMAND} -E make_directory ${_quillon_locales}
            COMMAND ${QUILLON_LOCALEDEF} -i de_DE -f UTF-8 ${_quillon_locales}/de_DE.UTF-8
            COMMENT "Making a German locale for the German man page"
            VERBATIM)
        quillon_man_page(${_quillon_generated}/man/de/quillon.1 ${_quillon_data}/quillon.de.h2m
                         de_DE.UTF-8 LOCPATH=${_quillon_locales})
        add_custom_target(quillon_german_locale
                          DEPENDS ${_quillon_locales}/de_DE.UTF-8/LC_CTYPE)
        install(FILES ${_quillon_generated}/man/de/quillon.1.gz
                DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
    else()
        message(STATUS "localedef or the de_DE locale source (package locales) not found: "
                       "the German man page is neither built nor installed")
    endif()
    add_custom_target(quillon_man ALL DEPENDS ${_quillon_man_pages})
    if(TARGET quillon_german_locale)
        add_dependencies(quillon_man quillon_german_locale)
    endif()
else()
    message(STATUS "help2man, gzip or sed not found: the man pages are neither built nor installed")
endif()
