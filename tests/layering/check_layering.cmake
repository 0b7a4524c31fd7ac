# Checks the include lines of src/ against the rooms' layering: a room includes only itself and
# the rooms below it, and only platform/ includes the system's own headers (every direct call
# into the operating system lives there). Run as: cmake -DSOURCE_DIR=<src> -P check_layering.cmake

set(allowed_shared   shared)
set(allowed_platform shared platform)
set(allowed_pane     shared platform pane)
set(allowed_dialogs  shared platform dialogs)
set(allowed_listing  shared platform pane listing)
set(allowed_browser  shared platform browser)
set(allowed_output   shared platform pane dialogs output)
set(allowed_about    shared platform about)
set(allowed_app      shared platform pane dialogs listing browser output about app)
set(rooms shared platform pane dialogs listing browser output about app)

# System headers that mean a direct OS call.
set(system_headers
    "unistd\\.h" "sys/[a-z_]+\\.h" "fcntl\\.h" "dirent\\.h" "ctime" "time\\.h" "cerrno"
    "errno\\.h" "pwd\\.h" "grp\\.h" "signal\\.h" "csignal" "mntent\\.h")

set(faults "")
foreach(room ${rooms})
    file(GLOB_RECURSE files "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp"
        "${SOURCE_DIR}/${room}/*.h.in")
    foreach(file ${files})
        file(STRINGS "${file}" lines REGEX "^#include ")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        foreach(line ${lines})
            if(line MATCHES "^#include \"([a-z]+)/")
                set(target "${CMAKE_MATCH_1}")
                list(FIND allowed_${room} "${target}" found)
                if(found EQUAL -1)
                    list(APPEND faults "${shown}: ${room} includes ${target}: ${line}")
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

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Includes that break the layering:\n${text}")
endif()
message(STATUS "Layering holds for: ${rooms}")
