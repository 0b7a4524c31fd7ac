# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later

# The translation catalogues: translations/quillon_<language>.ts, in Qt Linguist's format, one
# file per language; adding a language is adding its file (translations/README.md). Each holds
# the interface texts under their numbers and the lines of the desktop files and the metainfo.
#
# The program gets them as binary catalogues (lrelease, by message id) built into its resources
# under :/i18n. The desktop files and the metainfo get theirs by the usual gettext merge: the
# catalogues are turned into .po files (lconvert) and msgfmt writes the translated lines into
# the files, so both read from the same catalogues.

find_program(QUILLON_LRELEASE lrelease HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
             DOC "Qt's lrelease (qt6-l10n-tools)" REQUIRED)
find_program(QUILLON_LCONVERT lconvert HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
             DOC "Qt's lconvert (qt6-l10n-tools)" REQUIRED)
find_program(QUILLON_MSGFMT msgfmt DOC "gettext's msgfmt" REQUIRED)

# The language of a catalogue, from its name: quillon_de.ts gives "de".
function(quillon_catalogue_language ts_file out_var)
    get_filename_component(name "${ts_file}" NAME_WE)
    string(REGEX REPLACE "^[^_]+_" "" language "${name}")
    set(${out_var} "${language}" PARENT_SCOPE)
endfunction()

# quillon_add_catalogues(TARGET FILES ts...): builds each catalogue and puts it into the
# target's resources as :/i18n/quillon_<language>.qm, where the interface texts look for them.
function(quillon_add_catalogues target)
    set(qm_files "")
    set(qm_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_i18n")
    foreach(ts_file IN LISTS ARGN)
        get_filename_component(name "${ts_file}" NAME_WE)
        set(qm_file "${qm_dir}/${name}.qm")
        add_custom_command(
            OUTPUT "${qm_file}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${qm_dir}"
            COMMAND ${QUILLON_LRELEASE} -idbased -silent "${ts_file}" -qm "${qm_file}"
            DEPENDS "${ts_file}"
            COMMENT "Building the catalogue ${name}.qm"
            VERBATIM)
        list(APPEND qm_files "${qm_file}")
    endforeach()
    set_source_files_properties(${qm_files} PROPERTIES GENERATED TRUE)
    qt_add_resources(${target} ${target}_catalogues PREFIX /i18n BASE "${qm_dir}"
                     FILES ${qm_files})
endfunction()

# The catalogues as gettext's .po files, with the LINGUAS list msgfmt reads, for every language
# but English, in which the desktop files and the metainfo are written.
function(quillon_add_po_files out_dir)
    set(po_files "")
    set(languages "")
    foreach(ts_file IN LISTS ARGN)
        quillon_catalogue_language("${ts_file}" language)
        if(language STREQUAL "en")
            continue()
        endif()
        set(po_file "${out_dir}/${language}.po")
        add_custom_command(
            OUTPUT "${po_file}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
            COMMAND ${QUILLON_LCONVERT} -i "${ts_file}" -o "${po_file}"
            DEPENDS "${ts_file}"
            VERBATIM)
        list(APPEND po_files "${po_file}")
        string(APPEND languages "${language}\n")
    endforeach()
    file(WRITE "${out_dir}/LINGUAS" "${languages}")
    set(QUILLON_PO_FILES ${po_files} PARENT_SCOPE)
endfunction()

# quillon_merge_translations(desktop|xml TEMPLATE OUTPUT PO_DIR PO_FILES...): writes OUTPUT as
# TEMPLATE with the translated lines of every .po file added.
function(quillon_merge_translations kind template output po_dir)
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${QUILLON_MSGFMT} --${kind} "--template=${template}" -d "${po_dir}"
                -o "${output}"
        DEPENDS "${template}" ${ARGN}
        COMMENT "Merging the translations into ${output}"
        VERBATIM)
endfunction()
