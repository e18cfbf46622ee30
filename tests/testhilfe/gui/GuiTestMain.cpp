// SPDX-License-Identifier: GPL-3.0-or-later
// The main function of the GUI test programs: a QApplication with the program's German set-up,
// then every test, in the test program's own folders. Without a display the tests run on Qt's
// offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "dienst/Deutsch.h"
#include "tests/testhilfe/Testumgebung.h"

int main(int argc, char** argv) {
    if (!folian::test::TestumgebungPruefen()) {
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication anwendung(argc, argv);
    folian::DeutscheOberflaecheEinrichten(anwendung);
    return RUN_ALL_TESTS();
}
