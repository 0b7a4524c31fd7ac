# Checks the include lines of src/ against the rooms' layering: a room includes only itself and
# the rooms below it, and of another room only its door: a header named "_p.h" or kept under
# "detail/" is the room's own. Only platform/ includes the system's own headers (every direct
# call into the operating system lives there).
# Run as: cmake -DSOURCE_DIR=<src> -DGRAPH=<rooms.cmake> -P check_layering.cmake

# The rooms and, for each, the rooms it may include: written from the libraries' link lines
# (tests/layering/CMakeLists.txt).
include(${GRAPH})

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
                elseif(NOT target STREQUAL room AND line MATCHES "(_p\\.h|/detail/)")
                    list(APPEND faults "${shown}: ${room} includes ${target}'s own header: ${line}")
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
