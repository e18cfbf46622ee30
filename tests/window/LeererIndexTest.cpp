// SPDX-License-Identifier: GPL-3.0-or-later
// A card file whose index is empty (every card deleted, `TagWert` -1): the window shows an empty
// form with "0/0" and reads no record; every command on the current card says that there is no
// card and leaves the files as they are.
#include <QtTest/QTest>
#include <array>

#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

const QString KeineKarte = QString::fromUtf8(
    "Achtung!\r\rDie Kartei enthält keine Karte. Bitte legen Sie zuerst eine Karte an.");
const QString KeineBemerkung = QString::fromUtf8(
    "Achtung!\r\rDiese Kartei enthält keine gespeicherte Karte. Eine Bemerkung kann erst "
    "erfasst werden, wenn eine Karte gespeichert ist.");

class LeererIndex : public Fenstertest {
  protected:
    // An emptied card file LEER: the record of a deleted card stays in the data file, the
    // index is empty and the tag value -1.
    Kartendatei LeereKartei() {
        return KarteiSchreiben(ort.Datei("LEER"),
                               {Kartensatz(1, {{"MatchCode", "Alt"}, {"Titel", "Alt"}})}, {}, -1);
    }

    // The three files of `datei`, byte for byte.
    static std::array<Bytes, 3> Inhalt(const Kartendatei& datei) {
        return {DateiLesen(datei.krt()), DateiLesen(datei.idx()), DateiLesen(datei.tag())};
    }

    void ErwarteLeeresFormular() {
        EXPECT_EQ(kartei.Position, -1);
        EXPECT_EQ(Status(), QStringLiteral("0/0"));
        EXPECT_EQ(Formular(), QStringList(17, QString()));
        EXPECT_TRUE(Form().Label14->text().isEmpty());
        EXPECT_FALSE(Form().CheckBox1->isChecked());
    }
};

TEST_F(LeererIndex, OeffnenZeigtDasLeereFormularStattDerKarteDerVorigenKartei) {
    Oeffnen(FuenfKarten());
    ASSERT_EQ(Status(), QStringLiteral("1/5"));
    Oeffnen(LeereKartei());
    ErwarteLeeresFormular();
}

TEST_F(LeererIndex, BlaetternLiestKeinenSatzUndLaesstDasLeereFormular) {
    const Kartendatei datei = LeereKartei();
    Oeffnen(datei);
    const auto vorher = Inhalt(datei);
    // Each paging command, by menu and by tool button; none reads record -1.
    for (const char* menue : {"ErsteKarte1", "LetzteKarte1", "Vorwrtsblttern1", "Zurckblttern1"}) {
        SCOPED_TRACE(menue);
        Waehlen(menue);
        EXPECT_TRUE(ui.AllesErledigt());
        ErwarteLeeresFormular();
    }
    for (const int knopf : {7, 8, 9, 10}) {
        SCOPED_TRACE(knopf);
        Klicken(knopf);
        ErwarteLeeresFormular();
    }
    EXPECT_EQ(Inhalt(datei), vorher);
}

TEST_F(LeererIndex, LetzteKarteNachDemLoeschenAllerMarkiertenZeigtDasLeereFormular) {
    const Kartendatei datei = EinfacheKartei(ort.Datei("ALLE"), {"A", "B", "C"}, 1);
    Oeffnen(datei);
    Waehlen("LetzteKarte1");
    ASSERT_EQ(Status(), QStringLiteral("3/3"));
    ui.ErwarteFrage(QStringLiteral("Wollen Sie wirklich die markierten Karten löschen?"), true);
    Waehlen("Lsche1");
    ErwarteLeeresFormular();

    Waehlen("LetzteKarte1");
    ErwarteLeeresFormular();
    Waehlen("ErsteKarte1");
    ErwarteLeeresFormular();
}

TEST_F(LeererIndex, BefehleZurAktuellenKarteMeldenDassKeineKarteDaIst) {
    struct Befehl {
        const char* name;  // menu item, or "BitBtn3" for the save button
        const QString* meldung;
    };
    const std::array<Befehl, 10> befehle{{
        {"Editierungsichern1", &KeineKarte},
        {"BitBtn3", &KeineKarte},
        {"MarkiereKarte1", &KeineKarte},
        {"Kartenichtmarkieren1", &KeineKarte},
        {"Karteikarte1", &KeineKarte},
        {"Bemerkung1", &KeineBemerkung},
        {"Duplizieren1", &KeineKarte},
        {"Exportieren2", &KeineKarte},
        {"MatchCodendern1", &KeineKarte},
        {"Lschen2", &KeineKarte},
    }};
    const Kartendatei datei = LeereKartei();
    Oeffnen(datei);
    const auto vorher = Inhalt(datei);
    for (const Befehl& befehl : befehle) {
        SCOPED_TRACE(befehl.name);
        // Typing into the empty form enables the save; the save then has no card to update.
        Tippen(Edit(2), QStringLiteral("Neu"));
        ASSERT_TRUE(Form().SicherungFreigegeben());
        ui.ErwarteHinweis(*befehl.meldung);
        if (QString::fromLatin1(befehl.name) == QStringLiteral("BitBtn3")) {
            Klicken(3);
        } else {
            Waehlen(befehl.name);
        }
        EXPECT_TRUE(ui.AllesErledigt());
        EXPECT_EQ(Inhalt(datei), vorher);
        EXPECT_EQ(kartei.Position, -1);
        EXPECT_EQ(Status(), QStringLiteral("0/0"));
        EXPECT_EQ(Edit(2).text(), QStringLiteral("Neu"));
        Edit(2).clear();
    }
    // The refused save keeps its controls enabled, as a refused MatchCode does.
    EXPECT_TRUE(Form().SicherungFreigegeben());
}

TEST_F(LeererIndex, NeueKarteWirdDieEinzigeKarteUndMarkierenSetztNurDasKaestchen) {
    const Kartendatei datei = LeereKartei();
    Oeffnen(datei);
    Waehlen("Neueinfgen1");
    Tippen(Edit(2), QStringLiteral("Faust"));
    // In the new-card state the mark belongs to the typed card: no message, no file access.
    Waehlen("MarkiereKarte1");
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    MatchCodeBestaetigen(QStringLiteral("Faust"), QStringLiteral("Faust"));
    Waehlen("Editierungsichern1");

    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(Status(), QStringLiteral("1/1"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Faust"));
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    // With no entry in the index the next data number is 0: the deleted card's record is reused.
    EXPECT_EQ(DateiLesen(datei.idx()), Indexbytes({{"Faust", 0}}));
    EXPECT_EQ(DateiLesen(datei.tag()), Tagsatz(0));
}

TEST_F(LeererIndex, KartenAusEinemAnderenProgrammZeigtDasFensterAbDerErstenKarte) {
    const Kartendatei datei = LeereKartei();
    Oeffnen(datei);
    ASSERT_EQ(kartei.Position, -1);
    // Another program (the kartei tool) has meanwhile put two cards into the card file.
    EinfacheKartei(datei.basis, {"A", "B"});
    ui.ErwarteFrage(QStringLiteral("Wollen Sie wirklich alle Markierungen aufheben?"), true);
    Waehlen("Alle1");
    EXPECT_TRUE(ui.AllesErledigt());
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(Status(), QStringLiteral("1/2"));
    EXPECT_EQ(Form().Label14->text(), QStringLiteral("A"));
}

}  // namespace
}  // namespace folian::test
