# SPDX-License-Identifier: GPL-3.0-or-later
# Every test program runs with a home, cache, configuration, data, state and runtime folder of
# its own in the build tree (testheim/NAME/), so that no test reads or writes the folders of
# whoever runs it, and no two test programs share a note, a setting or a scratch file there.
# The test mains refuse to run without them (tests/testhilfe/Testumgebung.cpp).

# The variables of the folders for NAME, as a list of VAR=VALUE; the folders are created.
function(folian_testumgebung ergebnis name)
    set(heim "${CMAKE_BINARY_DIR}/testheim/${name}")
    set(umgebung "FOLIAN_TESTHEIM=${heim}")
    foreach(paar "HOME=home" "XDG_CACHE_HOME=cache" "XDG_CONFIG_HOME=config"
                 "XDG_DATA_HOME=data" "XDG_STATE_HOME=state" "XDG_RUNTIME_DIR=runtime")
        string(REPLACE "=" ";" teile "${paar}")
        list(GET teile 0 variable)
        list(GET teile 1 ordner)
        file(MAKE_DIRECTORY "${heim}/${ordner}")
        list(APPEND umgebung "${variable}=${heim}/${ordner}")
    endforeach()
    # The runtime folder is the user's alone, as Qt expects it.
    file(CHMOD "${heim}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(${ergebnis} "${umgebung}" PARENT_SCOPE)
endfunction()

# A GoogleTest program is run (for the listing of its tests too) through `env` with its own
# folders. CTest's ENVIRONMENT property cannot carry several variables through
# gtest_discover_tests, the test executor can.
find_program(FOLIAN_ENV env REQUIRED)
function(folian_eigene_umgebung programm)
    folian_testumgebung(umgebung ${programm})
    set_target_properties(${programm} PROPERTIES CROSSCOMPILING_EMULATOR "${FOLIAN_ENV};${umgebung}")
endfunction()

# A test added with add_test gets the folders through its ENVIRONMENT property.
function(folian_test_eigene_umgebung test)
    folian_testumgebung(umgebung ${test})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${umgebung}")
endfunction()
