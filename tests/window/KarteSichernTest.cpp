// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a new or a changed card, in both variants (tool button and menu item), with the
// MatchCode dialog; the card files are compared byte for byte with the builder's bytes.
#include <QtTest/QTest>
#include <filesystem>
#include <optional>
#include <string>

#include "store/Saetze.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

// Drives the card window through its menu items, tool buttons and edits, saves new or changed
// cards and reads the card file back from disk. Answers to dialogs and expected messages are
// registered before the command that brings them up, because the command runs the dialog itself
// and returns only afterwards. The checks then compare data, index and tag file with built
// records, and the window's status, label, save state and hourglass with what the save should
// leave. Two parameterised suites run the accepted and the refused MatchCode answers through both
// the tool button and the menu item.
const QString KeinMatchCode = QString::fromUtf8(Meldung::KeinMatchCode);

// A card record with the bytes behind each text set to zero, so that records can be compared by
// what they hold.
Bytes Bereinigt(Bytes satz) {
    // The byte at `versatz` is the text's length and the text follows it, so the unused part runs
    // from length + 1 to `maximum`. With length 5 and maximum 50 the offsets 6 to 50 are cleared;
    // a text of full length has nothing to clear. `satz` must hold a whole record, as no index is
    // checked.
    for (const Feldlage& lage : Feldlagen) {
        const std::size_t laenge = satz[lage.versatz];
        for (std::size_t i = laenge + 1; i <= lage.maximum; ++i) {
            satz[lage.versatz + i] = 0;
        }
    }
    return satz;
}

// Records lie one after another without gaps, so number 2 covers the bytes from 2 * Groesse up to,
// but not including, 3 * Groesse. There is no bounds check: a caller must know that the file is
// long enough, which is why the size is asserted before record 5 is taken further down.
Bytes Satz(const Bytes& datei, std::size_t nummer) {
    return Bytes(datei.begin() + static_cast<std::ptrdiff_t>(nummer * TKarte::Groesse),
                 datei.begin() + static_cast<std::ptrdiff_t>((nummer + 1) * TKarte::Groesse));
}

class KarteSichernTest : public Fenstertest {
  protected:
    // The new-card state in a newly named card file, with `titel` in Edit2.
    void NeueKarteInNeuerDatei(const QString& titel) {
        // The file is named before the new card is begun, and the title comes last because it goes
        // into the form of that new card. The MatchCode the dialog proposes later is built from
        // this title.
        NeuBenennen("ROMANE");
        Waehlen("Neueinfgen1");
        Edit(2).setText(titel);
    }
};

TEST_F(KarteSichernTest, ErsteKarteEinerNeuenDateiLegtDieDreiDateienAnUndZeigtEinsVonEins) {
    NeueKarteInNeuerDatei(QStringLiteral("Faust"));
    MatchCodeBestaetigen(QStringLiteral("Faust"), QStringLiteral("Faust, "));
    Waehlen("Editierungsichern1");

    EXPECT_EQ(DateiLesen(ort.Datei("ROMANE.KRT")),
              Kartensatz(0, {{"MatchCode", "Faust, "}, {"Titel", "Faust"}}));
    EXPECT_EQ(DateiLesen(ort.Datei("ROMANE.IDX")), Indexsatz("Faust, ", 0));
    EXPECT_EQ(DateiLesen(ort.Datei("ROMANE.TAG")), Tagsatz(0));
    EXPECT_EQ(Status(), QStringLiteral("1/1"));
    EXPECT_EQ(Form().Label14->text(), QStringLiteral("Faust, "));
    EXPECT_FALSE(Form().SicherungFreigegeben());
    EXPECT_FALSE(ui.SanduhrAktiv());
}

// ----- The proposal: title and subtitle, the comma only between two texts -----

TEST_F(KarteSichernTest, VorschlagSetztDasKommaNurZwischenTitelUndUntertitel) {
    struct Fall {
        QString titel, untertitel, vorschlag;
    };
    NeuBenennen("ROMANE");
    for (const Fall& f :
         {Fall{"Der Zauberberg", "", "Der Zauberberg"},
          Fall{"Faust", "Der Tragödie erster Teil", "Faust, Der Tragödie erster Teil"},
          Fall{"", "Nur Untertitel", "Nur Untertitel"}, Fall{"", "", ""}}) {
        Edit(2).setText(f.titel);
        Edit(3).setText(f.untertitel);
        MatchCodeDialog([&f](TBtnBottomDlg& d) {
            EXPECT_EQ(d.Edit1->text(), f.vorschlag) << f.titel.toStdString();
            d.CancelBtn->click();
        });
        ui.ErwarteHinweis(KeinMatchCode);
        Waehlen("Editierungsichern1");
    }
}

// ----- The MatchCode dialog's answer becomes the new card's MatchCode -----

struct Antwort {
    const char* name;
    const char* titel;      // typed into Edit2
    const char* vorschlag;  // what the dialog proposes
    // Confirmed with OK; none: the dialog is closed by its close box.
    std::optional<std::string> matchCode;
    bool menue;            // Editierungsichern1 (else BitBtn3)
    std::string erwartet;  // the MatchCode stored in index and record
};

// GoogleTest finds this by the argument's type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const Antwort& a, std::ostream* aus) {
    *aus << a.name;
}

class MatchCodeAntwort : public KarteSichernTest, public ::testing::WithParamInterface<Antwort> {};

TEST_P(MatchCodeAntwort, WirdDerMatchCodeDerNeuenKarte) {
    const Antwort& a = GetParam();
    NeueKarteInNeuerDatei(QString::fromUtf8(a.titel));
    // This asks whether an answer is present, not whether it has text: an empty string would still
    // be typed and confirmed, and only `nullopt` takes the close box.
    if (a.matchCode) {
        MatchCodeBestaetigen(QString::fromUtf8(a.vorschlag), QString::fromStdString(*a.matchCode));
    } else {
        const QString vorschlag = QString::fromUtf8(a.vorschlag);
        // The proposal is captured by value because the function runs only when the save command
        // opens the dialog, and by then the local variable of this block is gone.
        MatchCodeDialog([vorschlag](TBtnBottomDlg& d) {
            EXPECT_EQ(d.Edit1->text(), vorschlag);
            d.close();
        });
    }
    if (a.menue) {
        Waehlen("Editierungsichern1");
    } else {
        Klicken(3);
    }
    EXPECT_EQ(DateiLesen(ort.Datei("ROMANE.IDX")), Indexsatz(a.erwartet, 0));
    // The title goes into the edit as UTF-8 but is compared here as raw bytes. That matches only
    // while the cases stay plain ASCII; text with umlauts needs separate Windows-1252 bytes, as in
    // the test of the marked card.
    EXPECT_EQ(DateiLesen(ort.Datei("ROMANE.KRT")),
              Kartensatz(0, {{"MatchCode", a.erwartet}, {"Titel", a.titel}}));
    EXPECT_EQ(Form().Label14->text(), QString::fromStdString(a.erwartet));
}

// Six blocks of ten characters each; cut to 50 it ends with "9876543210", and the last block
// "klmnopqrst" is lost.
const std::string Sechzig = "ABCDEFGHIJ0123456789abcdefghijKLMNOPQRST9876543210klmnopqrst";

INSTANTIATE_TEST_SUITE_P(
    Alle, MatchCodeAntwort,
    ::testing::Values(
        // Without any input there is nothing to propose.
        Antwort{"OhneEingabeIstDerVorschlagLeer", "", "", "Ohne Titel", false, "Ohne Titel"},
        // The close box leaves the edit as it is: the card is saved under the proposal.
        Antwort{"SchliessfeldDesDialogsSichertUnterDessenText", "Faust", "Faust", std::nullopt,
                false, "Faust"},
        Antwort{"SechzigZeichenMatchCodeWirdAufFuenfzigGekuerzt", "Lang", "Lang", Sechzig, true,
                Sechzig.substr(0, 50)},
        Antwort{"MatchCodeMitLeerzeichenVornBleibtUnveraendert", "X", "X", "  Vorn", false,
                "  Vorn"}),
    [](const ::testing::TestParamInfo<Antwort>& info) { return std::string(info.param.name); });

TEST_F(KarteSichernTest, AngekreuzteNeueKarteWirdMarkiertGespeichertUmlauteAlsWindows1252) {
    NeueKarteInNeuerDatei(QStringLiteral("Bücher"));
    Edit(17).setText(QStringLiteral("1.1.€"));
    Form().CheckBox1->setChecked(true);
    MatchCodeBestaetigen(QStringLiteral("Bücher"), QStringLiteral("Größe"));
    Klicken(3);
    const std::string groesse =
        "Gr\xF6\xDF"
        "e";
    const std::string buecher =
        "B\xFC"
        "cher";
    EXPECT_EQ(DateiLesen(ort.Datei("ROMANE.KRT")),
              Kartensatz(1, {{"MatchCode", groesse}, {"Titel", buecher}, {"Verlam", "1.1.\x80"}}));
}

TEST_F(KarteSichernTest, NeueKarteKommtAnIhrenPlatzImIndexUndWirdAktuell) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    const Bytes vorher = DateiLesen(datei.krt());
    Klicken(5);
    Edit(2).setText(QStringLiteral("Mitte"));
    Edit(3).setText(QStringLiteral("Teil"));
    MatchCodeBestaetigen(QStringLiteral("Mitte, Teil"), QStringLiteral("BB"));
    Klicken(3);

    // The record is appended to the data file as number 5, while its index entry is put between
    // "B" and "C". Hence the index position 2 and the status "3/6", although the tag file holds 5.
    EXPECT_EQ(DateiLesen(datei.idx()),
              Verketten({Indexsatz("A", 0), Indexsatz("B", 1), Indexsatz("BB", 5),
                         Indexsatz("C", 2), Indexsatz("D", 3), Indexsatz("E", 4)}));
    EXPECT_EQ(DateiLesen(datei.tag()), Tagsatz(5));
    const Bytes krt = DateiLesen(datei.krt());
    ASSERT_EQ(krt.size(), 6u * TKarte::Groesse);
    EXPECT_EQ(Bytes(krt.begin(), krt.begin() + 5 * TKarte::Groesse), vorher);
    // A new card is stored with an empty remark, whatever the buffer held before.
    EXPECT_EQ(Bereinigt(Satz(krt, 5)),
              Kartensatz(0, {{"MatchCode", "BB"}, {"Titel", "Mitte"}, {"Untertitel", "Teil"}}));
    EXPECT_EQ(Status(), QStringLiteral("3/6"));
    EXPECT_EQ(kartei.Position, 2);
    EXPECT_FALSE(Form().SicherungFreigegeben());
}

TEST_F(KarteSichernTest, SanduhrImMenueSchonBeimDialogBeimKnopfNur) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    Waehlen("Neueinfgen1");
    Edit(2).setText(QStringLiteral("Menue"));
    MatchCodeDialog([this](TBtnBottomDlg& d) {
        EXPECT_TRUE(ui.SanduhrAktiv());
        d.OKBtn->click();
    });
    Waehlen("Editierungsichern1");
    EXPECT_FALSE(ui.SanduhrAktiv());

    Waehlen("Neueinfgen1");
    Edit(2).setText(QStringLiteral("Knopf"));
    MatchCodeDialog([this](TBtnBottomDlg& d) {
        EXPECT_FALSE(ui.SanduhrAktiv());
        d.OKBtn->click();
    });
    Klicken(3);
    EXPECT_FALSE(ui.SanduhrAktiv());
    EXPECT_EQ(DateiLesen(datei.tag()), Tagsatz(6));
}

// ----- A refused MatchCode, in both variants -----

struct Ablehnung {
    const char* name;
    bool menue;  // Editierungsichern1 (else BitBtn3)
    std::function<void(TBtnBottomDlg&)> tun;
};

// This suite has no name generator, so its tests are only numbered; the text printed here, such as
// "Leer/Menue", tells the cases apart.
void PrintTo(const Ablehnung& a, std::ostream* aus) {
    *aus << a.name << (a.menue ? "/Menue" : "/Knopf");
}

const std::function<void(TBtnBottomDlg&)> Leeren = [](TBtnBottomDlg& d) {
    d.Edit1->clear();
    d.OKBtn->click();
};
const std::function<void(TBtnBottomDlg&)> Abbrechen = [](TBtnBottomDlg& d) {
    d.CancelBtn->click();
};
// Escape counts as a refusal, unlike the close box in the suite above, which saves under the text
// in the edit.
const std::function<void(TBtnBottomDlg&)> Escape = [](TBtnBottomDlg& d) {
    QTest::keyClick(&d, Qt::Key_Escape);
};

class MatchCodeAbgelehnt : public KarteSichernTest,
                           public ::testing::WithParamInterface<Ablehnung> {};

TEST_P(MatchCodeAbgelehnt, KnopfUndMenueBehaltenDieEingabe) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    Klicken(9);  // card B
    const Bytes krt = DateiLesen(datei.krt());
    const Bytes idx = DateiLesen(datei.idx());
    Waehlen("Neueinfgen1");
    Edit(2).setText(QStringLiteral("Getippt"));
    MatchCodeDialog(GetParam().tun);
    ui.ErwarteHinweis(KeinMatchCode);
    if (GetParam().menue) {
        Waehlen("Editierungsichern1");
    } else {
        Klicken(3);
    }
    // Nothing is stored without a MatchCode, and nothing typed is thrown away: the typed card
    // stays in the form, to be saved once a MatchCode is given.
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Getippt"));
    EXPECT_EQ(Status(), QStringLiteral("Neuer Datensatz"));
    EXPECT_TRUE(Form().SicherungFreigegeben());
    EXPECT_FALSE(ui.SanduhrAktiv());
    EXPECT_EQ(DateiLesen(datei.krt()), krt);
    EXPECT_EQ(DateiLesen(datei.idx()), idx);
}

INSTANTIATE_TEST_SUITE_P(
    Alle, MatchCodeAbgelehnt,
    ::testing::Values(Ablehnung{"Leer", false, Leeren}, Ablehnung{"Leer", true, Leeren},
                      Ablehnung{"Abbruch", false, Abbrechen}, Ablehnung{"Abbruch", true, Abbrechen},
                      Ablehnung{"Escape", false, Escape}, Ablehnung{"Escape", true, Escape}));

// ----- Updating the card on display -----

TEST_F(KarteSichernTest, AenderungSchreibtNurDieseKarteMitIhremMatchCodeUndIhrerBemerkung) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    Klicken(9);
    Klicken(9);  // card C, marked
    const Bytes krt = DateiLesen(datei.krt());
    const Bytes idx = DateiLesen(datei.idx());
    // A scan that ended without showing a card leaves another card in the buffer.
    kartei.KarteLesen(4);

    // With the cursor at the end and nothing selected, the typed text is appended: "Titel C"
    // becomes "Titel C neu".
    Edit(2).setFocus();
    Edit(2).end(false);
    QTest::keyClicks(&Edit(2), QStringLiteral(" neu"));
    Form().CheckBox1->setChecked(false);
    Edit(13).setText(QStringLiteral("Regal 3"));
    ASSERT_TRUE(Form().SicherungFreigegeben());
    Waehlen("Editierungsichern1");

    const Bytes neu = DateiLesen(datei.krt());
    // MatchCode and remark must come from card C itself and not from card 4, which was read into
    // the buffer before. The record is compared unmasked, so leftovers of that card behind a
    // shorter text would fail here too.
    EXPECT_EQ(Satz(neu, 2), Kartensatz(0, {{"MatchCode", "C"},
                                           {"Titel", "Titel C neu"},
                                           {"Autor", "Autor C"},
                                           {"Standort", "Regal 3"},
                                           {"Verlam", "Verlam C"},
                                           {"Bemerkung", "Bemerkung C"}}));
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        EXPECT_EQ(Satz(neu, i), Satz(krt, i)) << "Satz " << i;
    }
    EXPECT_EQ(DateiLesen(datei.idx()), idx);
    EXPECT_EQ(Status(), QStringLiteral("3/5"));
    EXPECT_EQ(Form().Label14->text(), QStringLiteral("C"));
    EXPECT_FALSE(Form().SicherungFreigegeben());
}

TEST_F(KarteSichernTest, LeererIndexZeigtNichtsUndDieNeueKarteWirdDieEinzige) {
    const Kartendatei datei = KarteiSchreiben(
        ort.Datei("LEER"), {Kartensatz(0, {{"MatchCode", "Alt"}, {"Titel", "Alt"}})}, {}, -1);
    Oeffnen(datei);
    EXPECT_EQ(kartei.Position, -1);
    // No card: the empty form with the count 0, not the start text.
    EXPECT_EQ(Status(), QStringLiteral("0/0"));
    EXPECT_EQ(Edit(2).text(), QString());

    Waehlen("Neueinfgen1");
    Edit(2).setText(QStringLiteral("Einzig"));
    MatchCodeBestaetigen(QStringLiteral("Einzig"), QStringLiteral("Einzig"));
    Klicken(3);
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(Status(), QStringLiteral("1/1"));
    EXPECT_EQ(DateiLesen(datei.idx()), Indexsatz("Einzig", 0));
    EXPECT_EQ(DateiLesen(datei.tag()), Tagsatz(0));
    EXPECT_EQ(Bereinigt(DateiLesen(datei.krt())),
              Kartensatz(0, {{"MatchCode", "Einzig"}, {"Titel", "Einzig"}}));
}

TEST_F(KarteSichernTest, FehlerBeimAendernMeldetDateiNichtGefundenUndSetztDenCursorZurueck) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    // Another program takes the index away while the card is on display.
    std::filesystem::remove(datei.idx());

    Edit(2).setFocus();
    QTest::keyClick(&Edit(2), Qt::Key_X);
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Datei nicht gefunden"));
    Waehlen("Editierungsichern1");
    EXPECT_TRUE(Form().SicherungFreigegeben());
    EXPECT_FALSE(ui.SanduhrAktiv());
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel Ax"));
    EXPECT_FALSE(DateiExistiert(datei.idx()));
}

TEST_F(KarteSichernTest, OhneDateiMeldenSichernUndNeuEinfuegenIhrenEigenenText) {
    ui.ErwarteHinweis(QString::fromUtf8(Meldung::KeinDateiname));
    Klicken(5);
    EXPECT_EQ(Status(), QStringLiteral("1/1"));
    EXPECT_FALSE(Form().SicherungFreigegeben());

    // Typing one letter enables saving even without a file. Each save attempt then reports the
    // missing file, so the message is registered once per command, and saving remains enabled.
    QTest::keyClick(&Edit(2), Qt::Key_A);
    ASSERT_TRUE(Form().SicherungFreigegeben());
    ui.ErwarteHinweis(QString::fromUtf8(Meldung::KeineDatei));
    Klicken(3);
    ui.ErwarteHinweis(QString::fromUtf8(Meldung::KeineDatei));
    Waehlen("Editierungsichern1");
    EXPECT_TRUE(Form().SicherungFreigegeben());
}

}  // namespace
}  // namespace folian::test
