// SPDX-License-Identifier: GPL-3.0-or-later
// The main function of the test programs without windows: every test, but only in the test
// program's own folders.
#include <gtest/gtest.h>

#include "tests/testhilfe/Testumgebung.h"

int main(int argc, char** argv) {
    if (!folian::test::TestumgebungPruefen()) {
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
