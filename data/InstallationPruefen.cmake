# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into a scratch prefix and checks that every file lies in its standard
# place and that the installed tool accepts the installed sample card file.
#   cmake -DBAU=<build dir> -DZIEL=<scratch prefix> -P InstallationPruefen.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${ZIEL}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BAU}" --prefix "${ZIEL}"
                RESULT_VARIABLE ergebnis OUTPUT_QUIET ERROR_VARIABLE fehler)
if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "cmake --install schlug fehl (${ergebnis}): ${fehler}")
endif()

set(erwartet
    bin/folian
    bin/kartei
    share/folian/folian.hlp
    share/folian/beispiele/BUECHER.KRT
    share/folian/beispiele/BUECHER.IDX
    share/folian/beispiele/BUECHER.TAG
    share/folian/beispiele/buecher.txt
    share/folian/beispiele/verlag.txt
    share/folian/beispiele/autoren.txt
    share/folian/beispiele/sachgeb.txt
    share/applications/de.folian.Folian.desktop
    share/mime/packages/de.folian.Folian.xml
    share/bash-completion/completions/kartei
    share/metainfo/de.folian.Folian.metainfo.xml
    share/icons/hicolor/scalable/apps/folian.svg
    share/man/man1/kartei.1.gz
    share/man/man1/folian.1.gz
    share/doc/folian/copyright
    share/doc/folian/changelog.gz
    share/lintian/overrides/folian)
foreach(groesse 16 32 48 64 128 256)
    list(APPEND erwartet "share/icons/hicolor/${groesse}x${groesse}/apps/folian.png")
endforeach()
set(fehlend "")
foreach(datei IN LISTS erwartet)
    if(NOT EXISTS "${ZIEL}/${datei}")
        list(APPEND fehlend "${datei}")
    endif()
endforeach()
if(fehlend)
    message(FATAL_ERROR "Nicht installiert: ${fehlend}")
endif()
foreach(programm bin/folian bin/kartei)
    execute_process(COMMAND test -x "${ZIEL}/${programm}" RESULT_VARIABLE ausfuehrbar)
    if(NOT ausfuehrbar EQUAL 0)
        message(FATAL_ERROR "Nicht ausführbar: ${programm}")
    endif()
endforeach()

# Nothing but the sample files in the sample folder (no scratch or lock files of the build).
file(GLOB beispiele RELATIVE "${ZIEL}/share/folian/beispiele" "${ZIEL}/share/folian/beispiele/*")
list(LENGTH beispiele anzahl)
if(NOT anzahl EQUAL 7)
    message(FATAL_ERROR "Unerwartete Dateien im Beispielordner: ${beispiele}")
endif()

# The installed tool, run from another directory, reads the installed sample card file.
execute_process(COMMAND "${ZIEL}/bin/kartei" pruefen "${ZIEL}/share/folian/beispiele/BUECHER.KRT"
                WORKING_DIRECTORY "${ZIEL}"
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE fehler)
if(NOT ergebnis EQUAL 0 OR NOT ausgabe MATCHES "^ok: ")
    message(FATAL_ERROR "kartei pruefen der installierten Beispielkartei: ${ergebnis} ${ausgabe} ${fehler}")
endif()
file(REMOVE_RECURSE "${ZIEL}")
