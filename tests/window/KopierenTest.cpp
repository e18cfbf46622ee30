// SPDX-License-Identifier: GPL-3.0-or-later
// Duplicating a card, exporting the current or the marked cards into a new card file, changing a
// MatchCode, and the rule for the names of new card files.
#include <QCheckBox>
#include <QDir>
#include <QLabel>

#include "tests/window/Karteifenster.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

const QString ZielVorhanden =
    QStringLiteral("Achtung!\r\rDie Datei existiert bereits. Bitte anderen Namen wählen.");
const QString FremdesZeichen = QStringLiteral(
    "Achtung!\r\rDer MatchCode enthält ein Zeichen, das eine Karte nicht aufnehmen kann.");

const Indexliste FuenfIndex = {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}};

class KopierenTest : public Karteifenstertest {
  protected:
    // BUECHER opened and the card at `position` shown.
    Bytes FuenfOeffnen(int position) {
        datei = FuenfKarten();
        Oeffnen(datei);
        for (int i = 0; i < position; ++i) {
            Waehlen("Vorwrtsblttern1");
        }
        return DateiLesen(datei.krt());
    }
    void ErwarteUnveraendert(const Bytes& daten) { Erwarte(datei, daten, FuenfIndex, 4); }

    Kartendatei datei;
};

// ----- Duplicate -----

TEST_F(KopierenTest, DuplikatEinesFuenfzigZeichenMatchCodesFolgtAllenGleichen) {
    const std::string m50 = "Aus dem Leben eines Taugenichts, Novelle 1826 - 50";
    ASSERT_EQ(m50.size(), 50u);
    const Bytes erste =
        Kartensatz(1, {{"MatchCode", m50}, {"Titel", "Erste"}, {"Bemerkung", "Notiz"}});
    const Bytes zweite = Kartensatz(0, {{"MatchCode", m50}, {"Titel", "Zweite"}});
    const Bytes letzte = Kartensatz(0, {{"MatchCode", "Z"}});
    const Kartendatei dup = KarteiSchreiben(ort.Datei("DUP"), {erste, zweite, letzte},
                                            {{m50, 0}, {m50, 1}, {"Z", 2}}, 2);
    Oeffnen(dup);

    Rueckfrage(QStringLiteral("Dublettenfrage"), true);
    MatchCodeDialog([&](TBtnBottomDlg& d) {
        EXPECT_EQ(d.Edit1->text(), QString::fromStdString(m50) + QStringLiteral(" (Kopie)"));
        EXPECT_EQ(d.Edit1->text().size(), 58);
        d.OKBtn->click();
    });
    Waehlen("Duplizieren1");

    // The copy carries the mark and the remark; its MatchCode is the first 50 characters.
    Erwarte(dup, Verketten({erste, zweite, letzte, erste}),
            {{m50, 0}, {m50, 1}, {m50, 3}, {"Z", 2}}, 3);
    ErwarteAnzeige(2, QStringLiteral("3/4"), QString::fromStdString(m50));
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Erste"));
}

TEST_F(KopierenTest, DuplikatUnterNeuemMatchCodeWirdDieAktuelleKarte) {
    const Bytes daten = FuenfOeffnen(1);
    // The copy is the same book as its card: the question names it, and the answer goes on.
    Rueckfrage(QStringLiteral("Dublettenfrage"), true,
               QStringLiteral("Position 2, MatchCode \"B\" (gleicher Titel und Autor)"));
    MatchCodeBestaetigen(QStringLiteral("B (Kopie)"), QStringLiteral("D"));
    Waehlen("Duplizieren1");
    Erwarte(datei, Verketten({daten, MitMatchCode(Satz(daten, 1), "D")}),
            {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"D", 5}, {"E", 4}}, 5);
    ErwarteAnzeige(4, QStringLiteral("5/6"), QStringLiteral("D"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel B"));
}

TEST_F(KopierenTest, AbbruchImDuplikatDialogAendertNichtsOhneMeldung) {
    const Bytes daten = FuenfOeffnen(2);
    Rueckfrage(QStringLiteral("Dublettenfrage"), true);
    MatchCodeDialog([](TBtnBottomDlg& d) { d.CancelBtn->click(); });
    Waehlen("Duplizieren1");
    ErwarteUnveraendert(daten);
    ErwarteAnzeige(2, QStringLiteral("3/5"), QStringLiteral("C"));
    // "Nicht duplizieren" asks for no MatchCode.
    Rueckfrage(QStringLiteral("Dublettenfrage"), false);
    Waehlen("Duplizieren1");
    ErwarteUnveraendert(daten);
}

TEST_F(KopierenTest, MatchCodeMitFremdemZeichenWirdGemeldetUndNichtGespeichert) {
    const Bytes daten = FuenfOeffnen(2);
    for (const char* befehl : {"Duplizieren1", "MatchCodendern1"}) {
        if (std::string(befehl) == "Duplizieren1") {
            Rueckfrage(QStringLiteral("Dublettenfrage"), true);
        }
        // setText passes by the dialog's validator, as no typing can.
        MatchCodeDialog([](TBtnBottomDlg& d) {
            d.Edit1->setText(QStringLiteral("Ω"));
            d.OKBtn->click();
        });
        ui.ErwarteHinweis(FremdesZeichen);
        Waehlen(befehl);
        ErwarteUnveraendert(daten);
        ErwarteAnzeige(2, QStringLiteral("3/5"), QStringLiteral("C"));
    }
}

// ----- Export of the current card -----

TEST_F(KopierenTest, ExportDerAktuellenKarteSchreibtEineKarteiMitEinerKarte) {
    const Bytes daten = FuenfOeffnen(1);
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("EINZELN"));
    Waehlen("Exportieren2");

    Erwarte({ort.Datei("EINZELN")}, Satz(daten, 1), {{"B", 0}}, 0);
    ErwarteUnveraendert(daten);
    ErwarteAnzeige(1, QStringLiteral("2/5"), QStringLiteral("B"));
}

TEST_F(KopierenTest, ExportDerAktuellenKarteVerweigertEineVorhandeneKartei) {
    const Bytes daten = FuenfOeffnen(1);
    const Kartendatei vorhanden = EinfacheKartei(ort.Datei("VORHANDEN"), {"X", "Y"});
    const Bytes vorhandenDaten = DateiLesen(vorhanden.krt());
    for (const QString& ziel : {Pfad("VORHANDEN"), Pfad("BUECHER")}) {
        ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, ziel);
        ui.ErwarteHinweis(ZielVorhanden);
        Waehlen("Exportieren2");
        EXPECT_TRUE(ui.AllesErledigt()) << ziel.toStdString();
    }
    Erwarte(vorhanden, vorhandenDaten, {{"X", 0}, {"Y", 1}}, 1);
    ErwarteUnveraendert(daten);
    ErwarteAnzeige(1, QStringLiteral("2/5"), QStringLiteral("B"));
}

TEST_F(KopierenTest, ExportDerAktuellenKarteVerweigertNurEinenPunktImDateinamen) {
    const Bytes daten = FuenfOeffnen(3);
    ASSERT_TRUE(QDir(QString::fromStdString(ort.Pfad())).mkdir(QStringLiteral("ein.ordner")));

    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, std::nullopt);
    Waehlen("Exportieren2");
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("EINZELN.KRT"));
    Waehlen("Exportieren2");
    EXPECT_FALSE(DateiExistiert(ort.Datei("EINZELN.KRT")));
    EXPECT_FALSE(DateiExistiert(ort.Datei("EINZELN.KRT.KRT")));

    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("ein.ordner/EINZELN"));
    Waehlen("Exportieren2");
    Erwarte({ort.Datei("ein.ordner/EINZELN")}, Satz(daten, 3), {{"D", 0}}, 0);
    ErwarteUnveraendert(daten);
    ErwarteAnzeige(3, QStringLiteral("4/5"), QStringLiteral("D"));
}

// ----- Export of the marked cards -----

TEST_F(KopierenTest, ExportDerMarkiertenInIndexfolgeMitNeuenNummernAuchMitPunktImNamen) {
    const Bytes daten = FuenfOeffnen(1);  // C, D and E are marked
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("AUSWAHL.2024"));
    Waehlen("MarkierteKarteninDatei1");

    Erwarte({ort.Datei("AUSWAHL.2024")},
            Verketten({Satz(daten, 2), Satz(daten, 3), Satz(daten, 4)}),
            {{"C", 0}, {"D", 1}, {"E", 2}}, 2);
    ErwarteUnveraendert(daten);
    ErwarteAnzeige(1, QStringLiteral("2/5"), QStringLiteral("B"));

    // The same name again: the card file exists now, nothing is written.
    const Bytes auswahl = DateiLesen(ort.Datei("AUSWAHL.2024.KRT"));
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("AUSWAHL.2024"));
    ui.ErwarteHinweis(ZielVorhanden);
    Waehlen("MarkierteKarteninDatei1");
    Erwarte({ort.Datei("AUSWAHL.2024")}, auswahl, {{"C", 0}, {"D", 1}, {"E", 2}}, 2);
    ErwarteAnzeige(1, QStringLiteral("2/5"), QStringLiteral("B"));

    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, std::nullopt);
    Waehlen("MarkierteKarteninDatei1");
    ErwarteUnveraendert(daten);
}

TEST_F(KopierenTest, ExportOhneMarkierteKarteSchreibtEineLeereKartei) {
    const Kartendatei keine = EinfacheKartei(ort.Datei("KEINE"), {"A", "B"}, 0);
    Oeffnen(keine);
    Waehlen("Vorwrtsblttern1");
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("LEER"));
    Waehlen("MarkierteKarteninDatei1");
    Erwarte({ort.Datei("LEER")}, {}, {}, -1);
    ErwarteAnzeige(1, QStringLiteral("2/2"), QStringLiteral("B"));
}

// ----- MatchCode change -----

struct Aenderungsfall {
    const char* neu;
    Indexliste index;  // after the change of C (record 2), whose new record is 5
    const char* ersteKarte;
};

class MatchCodeAendernTest : public KopierenTest,
                             public ::testing::WithParamInterface<Aenderungsfall> {};

TEST_P(MatchCodeAendernTest, LaesstGenauEinenEintragUndDieAnzahlStehen) {
    const Aenderungsfall& fall = GetParam();
    const Bytes daten = FuenfOeffnen(2);
    MatchCodeBestaetigen(QStringLiteral("C"), QString::fromLatin1(fall.neu));
    Waehlen("MatchCodendern1");

    Erwarte(datei, Verketten({daten, MitMatchCode(Satz(daten, 2), fall.neu)}), fall.index, 4);
    EXPECT_EQ(TextLesen("vemo.id_"), Listentext(fall.index));
    ErwarteAnzeige(0, QStringLiteral("1/5"), QString::fromLatin1(fall.ersteKarte));
}

INSTANTIATE_TEST_SUITE_P(
    VorHinterUndAnDerAltenStelle, MatchCodeAendernTest,
    ::testing::Values(Aenderungsfall{"0", {{"0", 5}, {"A", 0}, {"B", 1}, {"D", 3}, {"E", 4}}, "0"},
                      Aenderungsfall{"X", {{"A", 0}, {"B", 1}, {"D", 3}, {"E", 4}, {"X", 5}}, "A"},
                      Aenderungsfall{"C", {{"A", 0}, {"B", 1}, {"C", 5}, {"D", 3}, {"E", 4}}, "A"},
                      Aenderungsfall{
                          "B", {{"A", 0}, {"B", 1}, {"B", 5}, {"D", 3}, {"E", 4}}, "A"}));

TEST_F(KopierenTest, LeererMatchCodeWirdGemeldetUndZeigtDieKarteWieder) {
    const Bytes daten = FuenfOeffnen(2);
    Edit(2).setText(QStringLiteral("nicht gesichert"));
    MatchCodeDialog([](TBtnBottomDlg& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("C"));
        d.CancelBtn->click();
    });
    ui.ErwarteHinweis(QString::fromUtf8(Meldung::KeinMatchCode));
    Waehlen("MatchCodendern1");

    ErwarteUnveraendert(daten);
    EXPECT_FALSE(DateiExistiert(ort.Datei("vemo.id_")));
    ErwarteAnzeige(2, QStringLiteral("3/5"), QStringLiteral("C"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel C"));
}

TEST_F(KopierenTest, NeueDateiInEinemOrdnerMitPunktWirdAngelegt) {
    ASSERT_TRUE(QDir(QString::fromStdString(ort.Pfad())).mkdir(QStringLiteral("max.mustermann")));
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("max.mustermann/ROMANE.KRT"));
    Waehlen("NeueDateianlegen1");
    EXPECT_TRUE(kartei.Datendatei.empty());

    NeuBenennen("max.mustermann/ROMANE");
    EXPECT_EQ(kartei.Datendatei, ort.Datei("max.mustermann/ROMANE.KRT"));
    EXPECT_EQ(kartei.Tagdatei, ort.Datei("max.mustermann/ROMANE.TAG"));

    Waehlen("Neueinfgen1");
    Edit(2).setText(QStringLiteral("Faust"));
    MatchCodeBestaetigen(QStringLiteral("Faust"), QStringLiteral("Faust"));
    Klicken(3);
    Erwarte({ort.Datei("max.mustermann/ROMANE")},
            Kartensatz(0, {{"MatchCode", "Faust"}, {"Titel", "Faust"}}), {{"Faust", 0}}, 0);
    ErwarteAnzeige(0, QStringLiteral("1/1"), QStringLiteral("Faust"));
}

}  // namespace
}  // namespace folian::test
