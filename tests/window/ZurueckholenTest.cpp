// SPDX-License-Identifier: GPL-3.0-or-later
// Cards removed in the card window long ago come back through the real `kartei` program: after
// three deletions with the window's tool button and a restart of the window, `kartei entfernte`
// lists them, `kartei zurueckholen` brings two back, the window pages to them at their
// positions, `kartei pruefen` accepts the card file and the third is still listed.

#include <QLabel>

#include "tests/testhilfe/Fremdprogramm.h"
#include "tests/window/Karteifenster.h"
#include "window/Anwendung.h"

namespace folian::test {
namespace {

const std::string Programm = KARTEI_PROGRAMM;

// Runs the real program with these arguments; its exit code and standard output.
std::pair<int, std::string> karteiProgramm(const std::string& argumente) {
    return Befehlszeile(Programm + " " + argumente + " 2>&1");
}

class ZurueckholenTest : public Karteifenstertest {};

TEST_F(ZurueckholenTest, ImFensterGeloeschteKartenKommenZurueckUndDasFensterZeigtSie) {
    const Kartendatei datei = FuenfKarten();
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    Waehlen("Vorwrtsblttern1");
    AktuelleLoeschen();  // B
    Waehlen("LetzteKarte1");
    AktuelleLoeschen();  // E
    AktuelleLoeschen();  // D
    Erwarte(datei, daten, {{"A", 0}, {"C", 2}}, 1);
    ErwarteAnzeige(1, QStringLiteral("2/2"), QStringLiteral("C"));

    // The program starts again: a new card store and new windows.
    TKartei neu;
    const auto form = FensterErzeugen(neu, ui);
    form->show();
    const auto waehlen = [&](const char* name) {
        Element<QAction>(*form, QString::fromLatin1(name)).trigger();
    };
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QString::fromStdString(datei.krt()));
    waehlen("Auswhlen1");
    EXPECT_EQ(form->Label21->text(), QStringLiteral("1/2"));

    const std::string krt = "'" + datei.krt() + "'";
    auto [code, aus] = karteiProgramm("entfernte " + krt);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(aus,
              "1\tB\tTitel B\tAutor B\n"
              "3\tD\tTitel D\tAutor D\n"
              "4\tE\tTitel E\tAutor E\n"
              "3 entfernte Karten\n");
    std::tie(code, aus) = karteiProgramm("zurueckholen " + krt + " 4 1");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(aus, "Datensatz 4: Position 4\nDatensatz 1: Position 2\n");
    Erwarte(datei, daten, {{"A", 0}, {"B", 1}, {"C", 2}, {"E", 4}}, 3);

    // The window reads the card file afresh as it pages.
    const auto zeigt = [&](const QString& status, const QString& matchCode, const QString& titel,
                           bool markiert) {
        EXPECT_EQ(form->Label21->text(), status);
        EXPECT_EQ(form->Label14->text(), matchCode);
        EXPECT_EQ(Element<QLineEdit>(*form->centralWidget(), QStringLiteral("Edit2")).text(),
                  titel);
        EXPECT_EQ(form->CheckBox1->isChecked(), markiert);
    };
    waehlen("Vorwrtsblttern1");
    zeigt(QStringLiteral("2/4"), QStringLiteral("B"), QStringLiteral("Titel B"), false);
    EXPECT_EQ(neu.Position, 1);
    waehlen("LetzteKarte1");
    zeigt(QStringLiteral("4/4"), QStringLiteral("E"), QStringLiteral("Titel E"), true);
    EXPECT_EQ(neu.Position, 3);
    waehlen("Zurckblttern1");
    zeigt(QStringLiteral("3/4"), QStringLiteral("C"), QStringLiteral("Titel C"), true);

    std::tie(code, aus) = karteiProgramm("pruefen " + krt);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(aus, "ok: 4 Karten, 2 markiert, 5 Datensätze\n");
    std::tie(code, aus) = karteiProgramm("entfernte " + krt);
    EXPECT_EQ(aus, "3\tD\tTitel D\tAutor D\n1 entfernte Karte\n");
    EXPECT_TRUE(ui.AllesErledigt());
}

}  // namespace
}  // namespace folian::test
