# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the include lines of src/ against the rooms' layering: a file includes only headers of
# its own library and of the libraries below it, and of another room only its door: a header
# named "_p.h" or kept under "detail/" is the room's own. Only platform/ includes the system's
# own headers (every direct call into the operating system lives there). The libraries that know
# no window, and their tests, link and load no Qt but Qt Core (and Qt Test).
# Run as: cmake -DSOURCE_DIR=<src> -DGRAPH=<rooms.cmake> -P check_layering.cmake
cmake_minimum_required(VERSION 3.25)

# The libraries with, for each, its sources, the libraries it may include and its link closure:
# written from the libraries' link lines (tests/layering/CMakeLists.txt).
include(${GRAPH})

# System headers that mean a direct OS call.
set(system_headers
    "unistd\\.h" "sys/[a-z_]+\\.h" "fcntl\\.h" "dirent\\.h" "ctime" "time\\.h" "cerrno"
    "errno\\.h" "pwd\\.h" "grp\\.h" "signal\\.h" "csignal" "mntent\\.h")

# A file of src/ belongs to the library that builds it; one no library names (a header included
# only by its own room) to the room's main library.
set(rooms "")
foreach(library ${libraries})
    foreach(source ${sources_${library}})
        set(owner_${source} ${library})
    endforeach()
    string(REGEX REPLACE "^quillon_([a-z]+).*$" "\\1" room ${library})
    list(APPEND rooms ${room})
endforeach()
list(REMOVE_DUPLICATES rooms)
function(owner_of path out)
    set(${out} "" PARENT_SCOPE)
    if(DEFINED owner_${path})
        set(${out} ${owner_${path}} PARENT_SCOPE)
    elseif(path MATCHES "^([a-z]+)/")
        set(main quillon_${CMAKE_MATCH_1})
        if(main IN_LIST libraries)
            set(${out} ${main} PARENT_SCOPE)
        endif()
    endif()
endfunction()

set(faults "")
foreach(room ${rooms})
    file(GLOB_RECURSE files "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp"
        "${SOURCE_DIR}/${room}/*.h.in")
    foreach(file ${files})
        file(STRINGS "${file}" lines REGEX "^#include ")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        owner_of(${shown} library)
        foreach(line ${lines})
            if(line MATCHES "^#include \"(([a-z]+)/[^\"]+)\"")
                set(header "${CMAKE_MATCH_1}")
                set(target_room "${CMAKE_MATCH_2}")
                owner_of(${header} target)
                if(NOT target OR NOT target IN_LIST allowed_${library})
                    if(target)
                        set(what ${target})
                    else()
                        set(what ${target_room})
                    endif()
                    list(APPEND faults "${shown}: ${library} includes ${what}: ${line}")
                elseif(NOT target_room STREQUAL room AND line MATCHES "(_p\\.h|/detail/)")
                    list(APPEND faults "${shown}: ${room} includes ${target_room}'s own header: ${line}")
                endif()
            elseif(NOT room STREQUAL "platform")
                foreach(header ${system_headers})
                    if(line MATCHES "^#include <${header}>")
                        list(APPEND faults "${shown}: system header outside platform: ${line}")
                    endif()
                endforeach()
            endif()
        endforeach()
    endforeach()
endforeach()

# The program's main includes the top room alone.
file(STRINGS "${SOURCE_DIR}/main.cpp" lines REGEX "^#include \"")
foreach(line ${lines})
    if(NOT line MATCHES "^#include \"app/")
        list(APPEND faults "main.cpp: includes below app: ${line}")
    endif()
endforeach()

# Qt modules a library without a window, or a test of one, may link.
set(windowless_qt Qt6::Core Qt6::Platform Qt6::Test)
foreach(target ${windowless} ${windowless_tests})
    foreach(link ${closure_${target}})
        if(link MATCHES "^Qt6::" AND NOT link IN_LIST windowless_qt)
            list(APPEND faults "${target}: links ${link}, but knows no window")
        elseif(link MATCHES "^quillon_" AND NOT link IN_LIST windowless)
            list(APPEND faults "${target}: links ${link}, which has a window")
        endif()
    endforeach()
endforeach()
# What the built tests load: Qt Core and Qt Test, no other Qt library.
foreach(test ${windowless_tests})
    if(NOT EXISTS "${file_${test}}")
        list(APPEND faults "${test}: not built (${file_${test}})")
        continue()
    endif()
    file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${file_${test}}"
        RESOLVED_DEPENDENCIES_VAR loaded UNRESOLVED_DEPENDENCIES_VAR missing)
    foreach(library ${loaded})
        get_filename_component(name "${library}" NAME)
        if(name MATCHES "^libQt6" AND NOT name MATCHES "^libQt6(Core|Test)\\.so")
            list(APPEND faults "${test}: loads ${name}, but knows no window")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Includes and links that break the layering:\n${text}")
endif()
list(JOIN windowless_tests " " tests_text)
message(STATUS "Layering holds for: ${libraries}; without a window: ${windowless} (tests: ${tests_text})")
