# SPDX-License-Identifier: MIT
# Fails when a unit inside the forms layer includes one of the layer's outer headers: the units
# inside serve the screens, controls and application and never call them back. forms/AnsiString.h,
# the layer's plain string type, is the one outer header they may name.
#   cmake -DROOT=source-folder -P layer-includes.cmake
file(GLOB units ${ROOT}/forms/internal/*.h ${ROOT}/forms/internal/*.cpp)
foreach(unit IN LISTS units)
    file(STRINGS ${unit} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"forms/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
        if(NOT header MATCHES "^forms/internal/" AND NOT header STREQUAL "forms/AnsiString.h")
            file(RELATIVE_PATH shown ${ROOT} ${unit})
            message(FATAL_ERROR "${shown} includes ${header}, a header outside the layer's inside")
        endif()
    endforeach()
endforeach()
