# SPDX-License-Identifier: MIT
# Fails when a model unit, compiled alone with only the project's folder to include from, reaches
# a header of the forms layer other than forms/AnsiString.h, or any of the toolkit's.
#   cmake -DCOMPILER=c++ -DROOT=source-folder "-DUNITS=unit.cpp;..." -P model-includes.cmake
foreach(unit IN LISTS UNITS)
    execute_process(COMMAND ${COMPILER} -std=c++20 -I${ROOT} -M ${ROOT}/${unit}
                    RESULT_VARIABLE status OUTPUT_VARIABLE dependencies ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${unit} does not compile without the toolkit's headers:\n${errors}")
    endif()
    string(REPLACE "\\\n" " " dependencies "${dependencies}")
    string(REGEX MATCHALL "[^ \t\n]+" files "${dependencies}")
    foreach(file IN LISTS files)
        string(FIND "${file}" "${ROOT}/forms/" inForms)
        if(inForms EQUAL 0 AND NOT file STREQUAL "${ROOT}/forms/AnsiString.h")
            message(FATAL_ERROR "${unit} reaches ${file}, a header of the forms layer")
        endif()
        if(file MATCHES "/[Qq]t[0-9]?/|/Q[A-Za-z]+$")
            message(FATAL_ERROR "${unit} reaches ${file}, a header of the toolkit")
        endif()
    endforeach()
endforeach()
