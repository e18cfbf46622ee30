// SPDX-License-Identifier: GPL-3.0-or-later
// The marking commands in the card window: marking takes the window's fields into the stored
// card, unmarking does not; the new-card state; the moves to marked cards; the three bulk
// commands with their questions; the marks by search with the marking dialog and the hand-over
// file "vemo.ueb". Data files are compared byte for byte with the test builder's records.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "store/Saetze.h"
#include "tests/search/gui/Suchfenster.h"

namespace folian::test {
namespace {

constexpr std::size_t Satzgroesse = TKarte::Groesse;

const QString KeineWeitereMarkierte = QStringLiteral("Keine (weitere) markierte Karte gefunden!");

Marken alle(std::uint16_t wert) {
    return Marken(SuchkarteiAnzahl, wert);
}

Marken mit(Marken m, std::initializer_list<std::pair<int, std::uint16_t>> aenderungen) {
    for (const auto& [p, wert] : aenderungen) {
        m[static_cast<std::size_t>(p)] = wert;
    }
    return m;
}

// The fixture's data file with `marken` whose record of position `p` has the texts `texte`.
Bytes DatenMitTexten(const Marken& marken, int p,
                     const std::vector<std::pair<std::string, std::string>>& texte) {
    Bytes daten = SuchkarteiDaten(marken);
    const auto anfang =
        daten.begin() + static_cast<std::ptrdiff_t>(SuchkarteiDatennummer(p) * Satzgroesse);
    Bytes satz(anfang, anfang + Satzgroesse);
    for (const auto& [feld, text] : texte) {
        TextEinsetzen(satz, feld, text);
    }
    std::copy(satz.begin(), satz.end(), anfang);
    return daten;
}

// Replaces the text of a field edit by typing, as the user does.
void Ueberschreiben(QLineEdit& edit, const QString& text) {
    edit.selectAll();
    Tippen(edit, text);
}

// ----- Mark and unmark the current card -----

TEST_F(Suchfenster, MarkierenSpeichertDieUngesichertenEingabenMit) {
    KarteiOeffnen({}, 4);
    Ueberschreiben(Edit(2), QStringLiteral("Neuer Titel für Ärzte"));
    Ueberschreiben(Edit(17), QStringLiteral("2.2.24"));
    Waehlen("MarkiereKarte1");
    // The remark "Randnotiz" and the MatchCode stay; the bytes behind each text stay too.
    EXPECT_EQ(Daten(),
              DatenMitTexten(mit(Standardmarken(), {{4, 1}}), 4,
                             {{"Titel", "Neuer Titel f\xFCr \xC4rzte"}, {"Verlam", "2.2.24"}}));
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Neuer Titel für Ärzte"));
    EXPECT_EQ(Status(), QStringLiteral("5/11"));
    EXPECT_EQ(kartei.Position, 4);
}

TEST_F(Suchfenster, MarkierenBehaeltEinenMatchCodeVonFuenfzigBytes) {
    KarteiOeffnen({}, 8);
    ASSERT_EQ(Form().Label14->text().size(), 50);
    Waehlen("MarkiereKarte1");
    ErwarteMarken(mit(Standardmarken(), {{8, 1}}));
}

TEST_F(Suchfenster, NichtMarkierenSpeichertDieEingabenNicht) {
    KarteiOeffnen({}, 3);
    Ueberschreiben(Edit(2), QStringLiteral("Geändert"));
    Waehlen("Kartenichtmarkieren1");
    ErwarteMarken(mit(Standardmarken(), {{3, 0}}));
    EXPECT_FALSE(Form().CheckBox1->isChecked());
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Geändert"));
}

TEST_F(Suchfenster, NichtMarkierenNachErfolgloserSucheTrifftDieAngezeigteKarte) {
    // After the run the card buffer holds the last card read (position 10), not the shown one.
    KarteiOeffnen();
    SuchwortEingeben(QStringLiteral("Suche nach Autor..."), QStringLiteral("goethe"));
    Treffer(true);
    Treffer(true);
    KeineWeitereKarte();
    Waehlen("nachAutorsuchen1");
    ASSERT_EQ(kartei.Position, 6);
    Waehlen("Kartenichtmarkieren1");
    ErwarteMarken(mit(Standardmarken(), {{6, 0}}));
}

TEST_F(Suchfenster, MarkierenMitEinemZeichenAusserhalbVonWindows1252SchreibtNichts) {
    // Typing cannot put such a character into an edit; set by program it is refused with a
    // message and nothing is written.
    KarteiOeffnen({}, 4);
    Edit(4).setText(QStringLiteral("Łukasz"));
    ui.ErwarteHinweis(
        QStringLiteral("Das Feld \"Autor\" enthält ein Zeichen, das eine Karte "
                       "nicht aufnehmen kann. Die Karte wird nicht markiert."));
    Waehlen("MarkiereKarte1");
    ErwarteMarken(Standardmarken());
    EXPECT_FALSE(Form().CheckBox1->isChecked());
}

TEST_F(Suchfenster, ImNeuenDatensatzMarkiertDerBefehlNurDieNeueKarte) {
    // Card 3, at Position, is marked and stays untouched by both commands.
    KarteiOeffnen({}, 3);
    Waehlen("Neueinfgen1");
    Tippen(Edit(2), QStringLiteral("Neues Buch"));
    Waehlen("MarkiereKarte1");
    ErwarteMarken(Standardmarken());
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    EXPECT_EQ(Status(), QStringLiteral("Neuer Datensatz"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Neues Buch"));

    Waehlen("Kartenichtmarkieren1");
    ErwarteMarken(Standardmarken());
    EXPECT_FALSE(Form().CheckBox1->isChecked());
    EXPECT_EQ(Status(), QStringLiteral("Neuer Datensatz"));

    // Marked again, the new card is saved with its mark.
    Waehlen("MarkiereKarte1");
    MatchCodeBestaetigen(QStringLiteral("Neues Buch"), QStringLiteral("Neues Buch"));
    Waehlen("Editierungsichern1");
    const Bytes daten = Daten();
    ASSERT_EQ(daten.size(), (SuchkarteiAnzahl + 1) * Satzgroesse);
    EXPECT_EQ(Bytes(daten.begin(), daten.begin() + SuchkarteiAnzahl * Satzgroesse),
              SuchkarteiDaten(Standardmarken()));
    // The new record (number 11) begins with the mark word 1.
    EXPECT_EQ(daten[SuchkarteiAnzahl * Satzgroesse], 1);
    EXPECT_EQ(daten[SuchkarteiAnzahl * Satzgroesse + 1], 0);
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    EXPECT_EQ(Status(), QStringLiteral("12/12"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Neues Buch"));
}

// ----- Next and previous marked card -----

struct Sprung {
    const char* name;
    Marken marken;
    int start;
    const char* menuepunkt;
    int ziel;  // -1: "Keine (weitere) markierte Karte gefunden!"
};

void PrintTo(const Sprung& s, std::ostream* aus) {
    *aus << s.name;
}

class MarkierteKarteSprung : public Suchfenster, public ::testing::WithParamInterface<Sprung> {};

TEST_P(MarkierteKarteSprung, ZeigtDieMarkierteKarteOderMeldetKeine) {
    const Sprung& s = GetParam();
    KarteiOeffnen(s.marken, s.start);
    Ueberschreiben(Edit(2), QStringLiteral("Ungesichert"));
    if (s.ziel < 0) {
        // Nothing to show: no question about the typing, which stays.
        ui.ErwarteHinweis(KeineWeitereMarkierte);
    } else {
        ui.ErwarteSichernFrage(
            QStringLiteral("Die Karte \"Karte%1\" wurde geändert.\rMöchten Sie die Änderungen "
                           "sichern?")
                .arg(s.start, 2, 10, QLatin1Char('0')),
            Sicherungsantwort::Verwerfen);
    }
    Waehlen(s.menuepunkt);
    if (s.ziel < 0) {
        // Position unchanged, the window not redrawn.
        EXPECT_EQ(kartei.Position, s.start);
        EXPECT_EQ(Edit(2).text(), QStringLiteral("Ungesichert"));
    } else {
        EXPECT_EQ(kartei.Position, s.ziel);
        EXPECT_EQ(Angezeigt(), s.ziel + 1);
        EXPECT_TRUE(Form().CheckBox1->isChecked());
    }
    ErwarteMarken(s.marken.empty() ? Standardmarken() : s.marken);
}

INSTANTIATE_TEST_SUITE_P(
    Alle, MarkierteKarteSprung,
    ::testing::Values(
        Sprung{"NaechsteVonDerErsten", {}, 0, "Nchstemarkierte1", 3},
        Sprung{"NaechsteVonEinerMarkierten", {}, 3, "Nchstemarkierte1", 6},
        Sprung{"NaechsteNieDieAktuelle", mit(alle(0), {{3, 1}}), 3, "Nchstemarkierte1", -1},
        Sprung{"NaechsteOhneUmlauf", mit(alle(0), {{0, 1}}), 5, "Nchstemarkierte1", -1},
        Sprung{"NaechsteAnDerLetzten", alle(1), 10, "Nchstemarkierte1", -1},
        Sprung{"VorherigeVonDerLetzten", {}, 10, "Vorherigemarkierte1", 6},
        Sprung{"VorherigeNieDieAktuelle", mit(alle(0), {{3, 1}}), 3, "Vorherigemarkierte1", -1},
        Sprung{"VorherigeAnDerErsten", alle(1), 0, "Vorherigemarkierte1", -1},
        Sprung{"NurDasWortEinsGiltAlsMarke", mit(alle(0), {{4, 2}, {7, 1}}), 0, "Nchstemarkierte1",
               7}));

// ----- Unmark all, mark all, invert all -----

struct Massenbefehl {
    const char* menuepunkt;
    const char* frage;
    Marken nachher;
};

void PrintTo(const Massenbefehl& m, std::ostream* aus) {
    *aus << m.menuepunkt;
}

class Massenmarkierung : public Suchfenster, public ::testing::WithParamInterface<Massenbefehl> {};

TEST_P(Massenmarkierung, NeinAendertNichtsJaAendertJedeKarteUndZeigtSieNeu) {
    const Massenbefehl& m = GetParam();
    KarteiOeffnen({}, 4);
    Ueberschreiben(Edit(2), QStringLiteral("Ungesichert"));
    ui.ErwarteFrage(QString::fromUtf8(m.frage), false);
    Waehlen(m.menuepunkt);
    ErwarteMarken(Standardmarken());
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Ungesichert"));

    // Confirmed, the pass shows the card afresh: first the question about the typing.
    ui.ErwarteFrage(QString::fromUtf8(m.frage), true);
    ui.ErwarteSichernFrage(
        QStringLiteral(
            "Die Karte \"Karte04\" wurde geändert.\rMöchten Sie die Änderungen sichern?"),
        Sicherungsantwort::Verwerfen);
    Waehlen(m.menuepunkt);
    ErwarteMarken(m.nachher);
    EXPECT_EQ(kartei.Position, 4);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel 4"));
    EXPECT_EQ(Form().CheckBox1->isChecked(), m.nachher[4] == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Alle, Massenmarkierung,
    ::testing::Values(
        Massenbefehl{"Alle1", "Wollen Sie wirklich alle Markierungen aufheben?", alle(0)},
        Massenbefehl{"AlleKarten1", "Wollen Sie wirklich alle Karten markieren?", alle(1)},
        Massenbefehl{"Markierungeninvertieren1", "Sollen alle Markierungen invertiert werden?",
                     mit(alle(1), {{3, 0}, {6, 0}})}));

TEST_F(Suchfenster, ZweimalInvertierenStelltJedeMarkeWiederHer) {
    KarteiOeffnen();
    for (int i = 0; i < 2; ++i) {
        ui.ErwarteFrage(QStringLiteral("Sollen alle Markierungen invertiert werden?"), true);
        Waehlen("Markierungeninvertieren1");
    }
    ErwarteMarken(Standardmarken());
}

// ----- Mark by search -----

struct Markiersuche {
    const char* menuepunkt;
    const char* titel;
    const char* wort;
    std::vector<int> treffer;
};

void PrintTo(const Markiersuche& m, std::ostream* aus) {
    *aus << m.menuepunkt;
}

class NachSuchwortMarkieren : public Suchfenster,
                              public ::testing::WithParamInterface<Markiersuche> {};

TEST_P(NachSuchwortMarkieren, MarkiertGenauDieTrefferImFeldDesBefehls) {
    const Markiersuche& m = GetParam();
    KarteiOeffnen(alle(0), m.treffer.front());
    AktionWaehlen(1);
    SuchwortEingeben(QString::fromUtf8(m.titel), QString::fromUtf8(m.wort));
    Waehlen(m.menuepunkt);
    Marken erwartet = alle(0);
    for (const int p : m.treffer) {
        erwartet[static_cast<std::size_t>(p)] = 1;
    }
    ErwarteMarken(erwartet);
    // The current card is shown anew with its new mark.
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    EXPECT_EQ(kartei.Position, m.treffer.front());
}

INSTANTIATE_TEST_SUITE_P(
    Alle, NachSuchwortMarkieren,
    ::testing::Values(
        Markiersuche{
            "nachMatchCodemarkieren1", "Markieren nach Inhalt im MatchCode...", "XXX", {8}},
        Markiersuche{"nach1", "Markieren nach Titel...", "zauberberg", {2, 9}},
        Markiersuche{"nachAutormarkieren1", "Markieren nach Autor...", "goethe", {3, 6}},
        Markiersuche{"nachSachgebietmarkieren1", "Markieren nach Sachgebiet...", "roman", {6}},
        Markiersuche{"nachBandmarkierten1", "Markieren nach Band...", "III", {7}},
        Markiersuche{"nachBemerkungmarkieren1", "Markieren nach Bemerkung...", "randnotiz", {4}}));

TEST_F(Suchfenster, KarteInvertierenNachSuchwortKehrtNurDieTrefferUm) {
    // Card 3 (marked) and card 6 (unmarked) match; card 5 (marked) does not.
    const Marken vorher = mit(Standardmarken(), {{5, 1}, {6, 0}});
    KarteiOeffnen(vorher, 6);
    AktionWaehlen(2);
    SuchwortEingeben(QStringLiteral("Markieren nach Autor..."), QStringLiteral("GOETHE"));
    Waehlen("nachAutormarkieren1");
    ErwarteMarken(mit(vorher, {{3, 0}, {6, 1}}));
    EXPECT_TRUE(Form().CheckBox1->isChecked());
}

TEST_F(Suchfenster, MarkierdialogBehaeltDieWahlUeberZweiMarkierungen) {
    KarteiOeffnen(alle(1));
    Markierdialog([](TBtnBottomDlg8& d) {
        EXPECT_TRUE(d.RadioButton1->isChecked());
        d.RadioButton3->click();
        d.OKBtn->click();
    });
    SuchwortEingeben(QStringLiteral("Markieren nach Autor..."), QStringLiteral("goethe"));
    Waehlen("nachAutormarkieren1");
    Markierdialog([](TBtnBottomDlg8& d) {
        EXPECT_TRUE(d.RadioButton3->isChecked());
        d.OKBtn->click();
    });
    SuchwortEingeben(QStringLiteral("Markieren nach Titel..."), QStringLiteral("zauberberg"));
    Waehlen("nach1");
    ErwarteMarken(mit(alle(1), {{2, 0}, {3, 0}, {6, 0}, {9, 0}}));
}

TEST_F(Suchfenster, MarkierenNachSuchwortOhneSanduhr) {
    KarteiOeffnen();
    Markierdialog([this](TBtnBottomDlg8& d) {
        EXPECT_FALSE(ui.SanduhrAktiv());
        d.OKBtn->click();
    });
    Suchwortdialog(QStringLiteral("Markieren nach Band..."), [this](TBtnBottomDlg1& d) {
        EXPECT_FALSE(ui.SanduhrAktiv());
        d.CancelBtn->click();
    });
    Waehlen("nachBandmarkierten1");
}

// The life of "vemo.ueb" through one mark by search (by Autor, from position 0).
struct Ablauf {
    const char* name;
    std::optional<std::string> vorher;  // "vemo.ueb" before the command
    std::function<void(Suchfenster&)> schritte;
    Marken nachher;
    std::optional<std::string> uebergabe;  // "vemo.ueb" afterwards
};

void PrintTo(const Ablauf& a, std::ostream* aus) {
    *aus << a.name;
}

class Uebergabedatei : public Suchfenster, public ::testing::WithParamInterface<Ablauf> {};

TEST_P(Uebergabedatei, LebtWieDerBefehlSieBraucht) {
    const Ablauf& a = GetParam();
    KarteiOeffnen();
    if (a.vorher) {
        DateiSchreiben("vemo.ueb", AlsBytes(*a.vorher));
    }
    a.schritte(*this);
    Waehlen("nachAutormarkieren1");
    ErwarteMarken(a.nachher);
    EXPECT_EQ(UebergabeVorhanden(), a.uebergabe.has_value());
    if (a.uebergabe) {
        EXPECT_EQ(Uebergabe(), AlsBytes(*a.uebergabe));
    }
}

const QString Autormarkierung = QStringLiteral("Markieren nach Autor...");

INSTANTIATE_TEST_SUITE_P(
    Alle, Uebergabedatei,
    ::testing::Values(Ablauf{"AbbruchImMarkierdialogLoeschtSie", "goethe\r\n",
                             [](Suchfenster& t) {
                                 t.Markierdialog([](TBtnBottomDlg8& d) { d.CancelBtn->click(); });
                             },
                             Standardmarken(), std::nullopt},
                      Ablauf{"AbbruchImSuchwortdialogHinterlaesstKeine", std::nullopt,
                             [](Suchfenster& t) {
                                 t.AktionWaehlen(3);
                                 t.Suchwortdialog(Autormarkierung, [](TBtnBottomDlg1& d) {
                                     Tippen(*d.Edit1, QStringLiteral("goethe"));
                                     d.CancelBtn->click();
                                 });
                             },
                             Standardmarken(), std::nullopt},
                      Ablauf{"OKInBeidenHinterlaesstDasSuchwort", std::nullopt,
                             [](Suchfenster& t) {
                                 t.AktionWaehlen(3);
                                 t.SuchwortEingeben(Autormarkierung, QStringLiteral("goethe"));
                             },
                             alle(0), "goethe\r\n"},
                      Ablauf{"SchliessfeldLiestEinAltesSuchwortAlsAktionNull", "goethe\r\n",
                             [](Suchfenster& t) {
                                 t.Markierdialog([](TBtnBottomDlg8& d) {
                                     d.RadioButton1->click();
                                     d.close();
                                 });
                                 // Action 0 changes no mark: the unmarked "Äsop" stays unmarked.
                                 t.SuchwortEingeben(Autormarkierung, QStringLiteral("Äsop"));
                             },
                             Standardmarken(), "\xC4sop\r\n"},
                      Ablauf{"SchliessfeldOhneUebergabedateiEndetDenBefehl", std::nullopt,
                             [](Suchfenster& t) {
                                 t.Markierdialog([](TBtnBottomDlg8& d) { d.close(); });
                             },
                             Standardmarken(), std::nullopt}));

}  // namespace
}  // namespace folian::test
