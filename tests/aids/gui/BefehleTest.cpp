// SPDX-License-Identifier: GPL-3.0-or-later
// The six windows in the program's start order, and the commands' no-file guard.
#include <QDialog>

#include "tests/aids/gui/Hilfsmittelfenster.h"

namespace folian::test {
namespace {

// Checks the card window as it stands after start, with no card file open: first that its dialogs
// are its direct children, hidden and in a fixed order, then that commands needing a file stop at
// a message.
class BefehleTest : public Hilfsmitteltest {};

TEST_F(BefehleTest, DieFensterEntstehenVerborgenInDerStartreihenfolge) {
    const QStringList reihenfolge{"Form2",         "BtnBottomDlg",  "Form3",
                                  "BtnBottomDlg1", "BtnBottomDlg2", "Form4",
                                  "BtnBottomDlg3", "BtnBottomDlg4"};
    QStringList gefunden;
    // children() lists the dialogs in the order they were attached, so comparing the lists checks
    // order, gaps and duplicates at once.
    for (QObject* kind : Form().children()) {
        if (reihenfolge.contains(kind->objectName())) {
            gefunden << kind->objectName();
            auto* fenster = qobject_cast<QDialog*>(kind);
            ASSERT_NE(fenster, nullptr) << kind->objectName().toStdString();
            EXPECT_FALSE(fenster->isVisible()) << kind->objectName().toStdString();
        }
    }
    EXPECT_EQ(gefunden, reihenfolge);
}

class OhneKartei : public BefehleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OhneKartei, ZeigtDieMeldungUndSonstNichts) {
    DateiAnlegen("verlag.txt", "CD\r\n");
    // Field and list are both ready for a text module, so the missing card file is what must stop
    // Textbausteine1.
    Edit(5).setFocus();
    ui.Zwischenablage = QStringLiteral("alt");
    ui.ErwarteHinweis(KeineDateiMeldung);
    Waehlen(GetParam());
    EXPECT_EQ(ui.Zwischenablage, QStringLiteral("alt"));
    EXPECT_EQ(Edit(5).text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Alle, OhneKartei,
                         ::testing::Values("Textbausteine1", "Sonderzeichen1", "Bemerkung1",
                                           "Info1"));

}  // namespace
}  // namespace folian::test
