// SPDX-License-Identifier: GPL-3.0-or-later
// The card window while another program cuts the data file short and puts it back every 50 ms:
// opening, paging, the searches, the list of all cards and the copy of the marked cards, again
// and again, show cards or the German message of a file error; the program is never ended by a
// signal, no dialog stays open, and once the file is whole again every command works as before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>

#include "output/gui/TBtnBottomDlg5.h"
#include "search/gui/TBtnBottomDlg1.h"
#include "store/DateiFehler.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/gui/Schadensfenster.h"

namespace folian::test {
namespace {

using namespace std::chrono_literals;

constexpr auto Dauer = 2500ms;
constexpr auto Takt = 50ms;

class VerkuerzungImFenster : public ::testing::Test, public Schadensfenster {
  protected:
    VerkuerzungImFenster() {
        AusgangskarteiSchreiben(ausgang, kaputt);
        ui.DateiAntwort(Dateidialog::OpenDialog1, QString::fromStdString(kaputt.krt()));
        ui.DialogAntwort(QStringLiteral("BtnBottomDlg5"),
                         [](QDialog& d) { dynamic_cast<TBtnBottomDlg5&>(d).CancelBtn->click(); });
        // A word only the last cards hold: the search reads nearly every card.
        ui.DialogAntwort(QStringLiteral("BtnBottomDlg1"), [](QDialog& d) {
            auto& dialog = dynamic_cast<TBtnBottomDlg1&>(d);
            dialog.Edit1->setText(QStringLiteral("Titel 7998"));
            dialog.OKBtn->click();
        });
    }

    // Runs the commands once; the number of error reports they gave.
    int runde() {
        ui.Vergessen();
        Waehlen("Auswhlen1");
        Waehlen("ErsteKarte1");
        for (int i = 0; i < 3; ++i) {
            Klicken(9);
        }
        Klicken(10);
        Waehlen("Zurckblttern1");
        Waehlen("ingesamterKartesuchen1");
        Waehlen("nachTitelsuchen1");
        Waehlen("ListeallerKarten1");
        // The marked cards into a card file of their own: a pass in index order.
        ui.DateiAntwort(Dateidialog::SaveDialog1,
                        QString::fromStdString(ort.Datei("KOPIE" + std::to_string(kopien_++))));
        Waehlen("MarkierteKarteninDatei1");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        const auto meldungen = ui.Fehlermeldungen();
        for (const QString& meldung : meldungen) {
            EXPECT_TRUE(meldung.startsWith(
                QString::fromStdString(Fehlertext(Fehlercode::LesenNachDateiende))))
                << meldung.toStdString();
        }
        return static_cast<int>(meldungen.size());
    }

    const Ausgangskartei ausgang = AusgangskarteiBauen(8000);
    int kopien_ = 0;
};

TEST_F(VerkuerzungImFenster, JederBefehlMeldetDieVerkuerzteDatei) {
    NebenlaeufigesKind anderes(
        [&] { return KuerzenUndWiederherstellen(kaputt.krt(), ausgang.krt, Dauer, Takt); });
    int runden = 0;
    int meldungen = 0;
    const auto ende = std::chrono::steady_clock::now() + Dauer;
    while (std::chrono::steady_clock::now() < ende && !HasFailure()) {
        meldungen += runde();
        ++runden;
    }
    EXPECT_EQ(anderes.Warten().code, 0);
    std::cout << runden << " Runden, " << meldungen << " Meldungen der verkürzten Datei\n";
    EXPECT_GT(meldungen, 0) << "die Datei war nie verkürzt, während das Fenster las";
    // Whole again: every command works.
    EXPECT_EQ(runde(), 0);
    EXPECT_EQ(MatchCode(), QStringLiteral("Karte 7998"));
}

}  // namespace
}  // namespace folian::test
