# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged package (CPACK_PRE_BUILD_SCRIPTS), after CPack's strip: removes the
# compiler's version stamps (.comment) from the programs, as Debian's own packaging tools do;
# the section is of no use at run time.
file(GLOB folian_programme "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
if(NOT folian_programme)
    message(FATAL_ERROR "Keine Programme unter ${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
endif()
foreach(programm IN LISTS folian_programme)
    execute_process(COMMAND "${CPACK_FOLIAN_OBJCOPY}" --remove-section=.comment "${programm}"
                    RESULT_VARIABLE ergebnis ERROR_VARIABLE fehler)
    if(NOT ergebnis EQUAL 0)
        message(FATAL_ERROR "objcopy ${programm}: ${fehler}")
    endif()
endforeach()
