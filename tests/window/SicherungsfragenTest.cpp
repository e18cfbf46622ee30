// SPDX-License-Identifier: GPL-3.0-or-later
// The questions before a card is saved: a mistyped ISBN and a book that the card file holds
// already. Neither refuses; the answer that saves nothing keeps what was typed.
#include <QApplication>

#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

class SicherungsfragenTest : public Fenstertest {
  protected:
    // Two cards: "Faust" by Goethe with an ISBN-10, "Gedichte" with a wrong check digit.
    void SetUp() override {
        datei = KarteiSchreiben(
            ort.Datei("BESTAND"),
            {Kartensatz(0, {{"MatchCode", "Faust"},
                            {"Titel", "Faust"},
                            {"Autor", "Goethe"},
                            {"ISBN", "3-16-148410-X"}}),
             Kartensatz(
                 0, {{"MatchCode", "Gedichte"}, {"Titel", "Gedichte"}, {"ISBN", "3-446-12345-9"}})},
            {{"Faust", 0}, {"Gedichte", 1}}, 1);
        Oeffnen(datei);
        vorher = DateiLesen(datei.krt());
    }
    void NeueKarte(const QString& titel, const QString& autor, const QString& isbn) {
        Waehlen("Neueinfgen1");
        Edit(2).setText(titel);
        Edit(4).setText(autor);
        Edit(9).setText(isbn);
    }

    Kartendatei datei;
    Bytes vorher;
};

TEST_F(SicherungsfragenTest, FalschePruefzifferFragtZurueckZumFeldBehaeltDieKarte) {
    NeueKarte(QStringLiteral("Neu"), QStringLiteral("Jemand"), QStringLiteral("978-3-16-148410-1"));
    Rueckfrage(QStringLiteral("Isbnfrage"), false,
               QStringLiteral("Die ISBN \"978-3-16-148410-1\" scheint falsch zu sein: Die "
                              "Prüfziffer ist falsch, richtig wäre 0."));
    Waehlen("Editierungsichern1");
    ui.Fertig();
    EXPECT_EQ(DateiLesen(datei.krt()), vorher);
    EXPECT_TRUE(Form().NeuerDatensatz());
    EXPECT_TRUE(Form().SicherungFreigegeben());
    EXPECT_EQ(Edit(9).text(), QStringLiteral("978-3-16-148410-1"));
    EXPECT_EQ(QApplication::focusWidget(), &Edit(9));

    // "Trotzdem speichern": the card is stored as typed.
    Rueckfrage(QStringLiteral("Isbnfrage"), true);
    MatchCodeBestaetigen(QStringLiteral("Neu"), QStringLiteral("Neu"));
    Waehlen("Editierungsichern1");
    ui.Fertig();
    EXPECT_EQ(Status(), QStringLiteral("3/3"));
    EXPECT_EQ(Edit(9).text(), QStringLiteral("978-3-16-148410-1"));
}

TEST_F(SicherungsfragenTest, DubletteNenntDieKarteUndSpeichertNurAufWunsch) {
    // The ISBN-13 of the first card, the title in other case and spacing.
    NeueKarte(QStringLiteral("FAUST "), QStringLiteral("goe the"), QStringLiteral("9783161484100"));
    Rueckfrage(QStringLiteral("Dublettenfrage"), false,
               QStringLiteral("Diese Karte ist wohl schon in der Kartei:\rPosition 1, MatchCode "
                              "\"Faust\" (gleiche ISBN, gleicher Titel und Autor)"));
    BitBtn(3).click();
    ui.Fertig();
    EXPECT_EQ(DateiLesen(datei.krt()), vorher);
    EXPECT_TRUE(Form().NeuerDatensatz());
    EXPECT_EQ(Edit(2).text(), QStringLiteral("FAUST "));

    Rueckfrage(QStringLiteral("Dublettenfrage"), true);
    MatchCodeBestaetigen(QStringLiteral("FAUST "), QStringLiteral("Faust 2"));
    BitBtn(3).click();
    ui.Fertig();
    EXPECT_EQ(Status(), QStringLiteral("2/3"));
    EXPECT_EQ(Form().Label14->text(), QStringLiteral("Faust 2"));
}

TEST_F(SicherungsfragenTest, GeaenderteKarteFragtNurBeiGeaenderterFalscherIsbn) {
    Waehlen("LetzteKarte1");  // "Gedichte", whose stored ISBN is wrong
    Tippen(Edit(13), QStringLiteral("Regal 3"));
    Waehlen("Editierungsichern1");  // the old ISBN stays unasked
    ui.Fertig();
    EXPECT_FALSE(Form().SicherungFreigegeben());

    Edit(9).clear();
    Tippen(Edit(9), QStringLiteral("3-446-12345-7"));
    Rueckfrage(QStringLiteral("Isbnfrage"), false, QStringLiteral("richtig wäre 8"));
    Waehlen("Editierungsichern1");
    ui.Fertig();
    Edit(9).setText(QStringLiteral("3-446-12345-8"));  // corrected: no question
    Waehlen("Editierungsichern1");
    ui.Fertig();
    Waehlen("ErsteKarte1");
    Waehlen("LetzteKarte1");
    EXPECT_EQ(Edit(9).text(), QStringLiteral("3-446-12345-8"));
    EXPECT_EQ(Edit(13).text(), QStringLiteral("Regal 3"));
}

}  // namespace
}  // namespace folian::test
