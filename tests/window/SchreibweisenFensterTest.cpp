// SPDX-License-Identifier: GPL-3.0-or-later
// A card file brought over from Windows in lower case, in the card window: opened, paged, a new
// card saved, a card deleted and restored, exported, with the same bytes as an upper-case card
// file and no file of another case beside it; an index in two cases is refused at the open.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "store/Dateisystem.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

struct Stand {
    Bytes krt;
    Bytes idx;
    Bytes tag;
    Bytes export_;
    std::set<std::string> namen;
};

class SchreibweisenFensterTest : public Fenstertest {
  protected:
    // The five cards in folder `ordner` as `basis`.krt/.idx/.tag in the case of `endungen`.
    std::string Anlegen(const std::string& ordner, const std::string& basis,
                        const std::string endungen[3]) {
        std::filesystem::create_directory(ort.Datei(ordner));
        const Kartendatei k = FuenfKarten();
        const std::string b = ort.Datei(ordner + "/" + basis + ".");
        std::filesystem::rename(k.krt(), b + endungen[0]);
        std::filesystem::rename(k.idx(), b + endungen[1]);
        std::filesystem::rename(k.tag(), b + endungen[2]);
        return b;
    }

    // Every command of the window that reads or rewrites the card file, on `krt`.
    Stand Ablauf(const std::string& ordner, const std::string& basis,
                 const std::string endungen[3]) {
        const std::string b = Anlegen(ordner, basis, endungen);
        ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QString::fromStdString(b + endungen[0]));
        Waehlen("Auswhlen1");
        EXPECT_EQ(Status(), QStringLiteral("1/5"));
        Waehlen("Vorwrtsblttern1");
        EXPECT_EQ(Status(), QStringLiteral("2/5"));
        Waehlen("LetzteKarte1");
        EXPECT_EQ(Status(), QStringLiteral("5/5"));

        Waehlen("Neueinfgen1");
        Edit(2).setText(QStringLiteral("Faust"));
        MatchCodeBestaetigen(QStringLiteral("Faust"), QStringLiteral("F"));
        Waehlen("Editierungsichern1");
        EXPECT_EQ(Status(), QStringLiteral("6/6"));
        Edit(3).setText(QStringLiteral("Der Trag\u00F6die erster Teil"));
        Waehlen("Editierungsichern1");

        Waehlen("ErsteKarte1");
        ui.ErwarteFrage(QStringLiteral("Soll die aktuelle Karte gel\u00F6scht werden?"), true);
        ui.ErwarteFrage(QStringLiteral("Wirklich??"), true);
        Klicken(6);
        EXPECT_EQ(Status(), QStringLiteral("1/5"));
        Waehlen("Wiederherstellen1");
        EXPECT_EQ(Status(), QStringLiteral("1/6"));

        ui.ErwarteDateiSichern(Dateidialog::SaveDialog2,
                               QString::fromStdString(ort.Datei(ordner + "/aus.asc")));
        ui.ErwarteFrage(QStringLiteral("Wollen Sie Anf\u00FChrungszeichen als Trenner?"), false);
        ui.ErwarteHinweis(QStringLiteral("Der Export ist fertig: 6 Karten in der Datei\r") +
                          QString::fromStdString(ort.Datei(ordner + "/aus.asc")) +
                          QStringLiteral("\r(Zeichensatz Windows-1252)."));
        Waehlen("SemikolonalsFeldtrennzeichen1");
        EXPECT_TRUE(ui.AllesErledigt());

        Stand s{DateiLesen(b + endungen[0]),
                DateiLesen(b + endungen[1]),
                DateiLesen(b + endungen[2]),
                DateiLesen(ort.Datei(ordner + "/aus.asc")),
                {}};
        const auto inhalt = Dateisystem::Verzeichnisinhalt(ort.Datei(ordner));
        for (const std::string& n : inhalt.value()) {
            s.namen.insert(n);
        }
        return s;
    }
};

TEST_F(SchreibweisenFensterTest, KleingeschriebeneKarteiWieGrossgeschriebeneOhneNeueSchreibweise) {
    const std::string gross[3] = {"KRT", "IDX", "TAG"};
    const std::string klein[3] = {"krt", "idx", "tag"};
    const Stand g = Ablauf("gross", "BUECHER", gross);
    const Stand k = Ablauf("klein", "buecher", klein);
    EXPECT_EQ(k.krt, g.krt);
    EXPECT_EQ(k.idx, g.idx);
    EXPECT_EQ(k.tag, g.tag);
    EXPECT_EQ(k.export_, g.export_);
    EXPECT_EQ(g.namen, (std::set<std::string>{"BUECHER.KRT", "BUECHER.IDX", "BUECHER.TAG",
                                              "BUECHER.LCK", "aus.asc"}));
    EXPECT_EQ(k.namen, (std::set<std::string>{"buecher.krt", "buecher.idx", "buecher.tag",
                                              "buecher.LCK", "aus.asc"}));
    // The undo files were consumed by the restore; nothing else was left in the working folder
    // beside the index list.
    EXPECT_FALSE(DateiExistiert(ort.Datei("WIEDERH.DFT")));
    EXPECT_FALSE(DateiExistiert(ort.Datei("WIEDERH.DDD")));
}

TEST_F(SchreibweisenFensterTest, IndexInZweiSchreibweisenWirdBeimOeffnenGemeldet) {
    const std::string klein[3] = {"krt", "idx", "tag"};
    const std::string b = Anlegen("k", "buecher", klein);
    std::filesystem::copy_file(b + "idx", b + "Idx");
    const QString titel = Form().windowTitle();
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QString::fromStdString(b + "krt"));
    ui.ErwarteFehlermeldungMitAnfang(
        QStringLiteral("Ung\u00FCltiger Dateiname\n\nDie Dateien %1Idx und %1idx unterscheiden "
                       "sich nur in der Gro\u00DF- und Kleinschreibung; unter Windows w\u00E4ren "
                       "sie eine Datei. Welche davon gemeint ist, l\u00E4sst sich nicht sagen")
            .arg(QString::fromStdString(b)));
    Waehlen("Auswhlen1");
    // No card file was taken: the window still has none.
    EXPECT_EQ(Form().windowTitle(), titel);
    EXPECT_TRUE(kartei.Datendatei.empty());
    ui.ErwarteHinweis(QString::fromUtf8(Meldung::KeineDatei));
    Waehlen("ErsteKarte1");
}

}  // namespace
}  // namespace folian::test
