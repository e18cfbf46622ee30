// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting the current card and the marked cards, restoring the card deleted last and erasing a
// card file, through the card window's menu items and tool button.
#include <QCheckBox>
#include <QLabel>
#include <filesystem>

#include "tests/window/Karteifenster.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

const QString KeineKarte = QStringLiteral(
    "Achtung!\r\rDie Kartei enthält keine Karte. Bitte legen Sie zuerst eine Karte an.");
const QString LetzteKarte =
    QStringLiteral("Achtung!\r\rDie letzte Karte kann nicht gelöscht werden!");
const QString KeineWiederherstellung = QStringLiteral("Keine Karte zum Wiederherstellen gefunden!");
const QString MarkierteFrage = QStringLiteral("Wollen Sie wirklich die markierten Karten löschen?");
const QString AktuelleDatei =
    QStringLiteral("Achtung!\r\rDie aktuelle Datei kann nicht gelöscht werden!");
const QString DateiFrage = QStringLiteral("Soll die Datei gelöscht werden?");

const Indexliste FuenfIndex = {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}};

class EntfernenTest : public Karteifenstertest {};

TEST_F(EntfernenTest, LoeschenAnPositionNullZeigtDieFolgendeKarteUndSichertDieGeloeschte) {
    const Kartendatei datei = FuenfKarten();
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    AktuelleLoeschen();

    Erwarte(datei, daten, {{"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}}, 3);
    EXPECT_EQ(Wiederherstellungseintrag(), Indexsatz("A", 0));
    EXPECT_EQ(Wiederherstellungskarte(), Satz(daten, 0));
    ErwarteAnzeige(0, QStringLiteral("1/4"), QStringLiteral("B"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel B"));
}

TEST_F(EntfernenTest, LoeschenDerLetztenPositionZeigtDieKarteDavor) {
    const Kartendatei datei = FuenfKarten();
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    Waehlen("LetzteKarte1");
    ui.ErwarteFrage(QStringLiteral("Soll die aktuelle Karte gelöscht werden?"), true);
    ui.ErwarteFrage(QStringLiteral("Wirklich??"), true);
    Waehlen("Lschen2");

    Erwarte(datei, daten, {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}}, 3);
    EXPECT_EQ(Wiederherstellungskarte(), Satz(daten, 4));
    ErwarteAnzeige(3, QStringLiteral("4/4"), QStringLiteral("D"));
    EXPECT_TRUE(Form().CheckBox1->isChecked());
}

TEST_F(EntfernenTest, NeinAufEineDerBeidenFragenAendertNichts) {
    const Kartendatei datei = FuenfKarten();
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    Waehlen("ErsteKarte1");
    ui.ErwarteFrage(QStringLiteral("Soll die aktuelle Karte gelöscht werden?"), false);
    Klicken(6);
    ui.ErwarteFrage(QStringLiteral("Soll die aktuelle Karte gelöscht werden?"), true);
    ui.ErwarteFrage(QStringLiteral("Wirklich??"), false);
    Waehlen("Lschen2");

    Erwarte(datei, daten, FuenfIndex, 4);
    EXPECT_FALSE(DateiExistiert(ort.Datei("WIEDERH.DFT")));
    EXPECT_FALSE(DateiExistiert(ort.Datei("WIEDERH.DDD")));
    ErwarteAnzeige(0, QStringLiteral("1/5"), QStringLiteral("A"));
}

TEST_F(EntfernenTest, EinzigeKarteWirdVerweigertUndDieWiederherstellungFuegtEineZweiteHinzu) {
    const Kartendatei datei = EinfacheKartei(ort.Datei("EINE"), {"A"});
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    AktuelleLoeschen(LetzteKarte);

    Erwarte(datei, daten, {{"A", 0}}, 0);
    EXPECT_EQ(Wiederherstellungseintrag(), Indexsatz("A", 0));
    EXPECT_EQ(Wiederherstellungskarte(), daten);
    ErwarteAnzeige(0, QStringLiteral("1/1"), QStringLiteral("A"));

    // The card that was not removed is still there: the restore asks before it adds a copy.
    Rueckfrage(QStringLiteral("Dublettenfrage"), true,
               QStringLiteral("wieder in der Kartei:\rPosition 1, MatchCode \"A\""));
    Wiederherstellen();
    // The copy goes in after the card with the same MatchCode, at the next free record number.
    Erwarte(datei, Verketten({daten, daten}), {{"A", 0}, {"A", 1}}, 1);
    EXPECT_FALSE(DateiExistiert(ort.Datei("WIEDERH.DFT")));
    EXPECT_FALSE(DateiExistiert(ort.Datei("WIEDERH.DDD")));
    ErwarteAnzeige(1, QStringLiteral("2/2"), QStringLiteral("A"));
}

TEST_F(EntfernenTest, KarteMitHoechsterDatennummerKommtAnIhrenAltenPlatzZurueck) {
    const Kartendatei datei = FuenfKarten();
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    Waehlen("LetzteKarte1");
    AktuelleLoeschen();
    Wiederherstellen();

    Erwarte(datei, daten, FuenfIndex, 4);
    ErwarteAnzeige(4, QStringLiteral("5/5"), QStringLiteral("E"));
    EXPECT_EQ(Edit(17).text(), QStringLiteral("Verlam E"));
}

TEST_F(EntfernenTest, AndereKarteBekommtEinenNeuenSatzUndZweitesWiederherstellenMeldetSich) {
    const Kartendatei datei = FuenfKarten();
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    Waehlen("Vorwrtsblttern1");
    AktuelleLoeschen();
    ErwarteAnzeige(0, QStringLiteral("1/4"), QStringLiteral("A"));
    Wiederherstellen();

    const Indexliste index = {{"A", 0}, {"B", 5}, {"C", 2}, {"D", 3}, {"E", 4}};
    Erwarte(datei, Verketten({daten, Satz(daten, 1)}), index, 4);
    ErwarteAnzeige(1, QStringLiteral("2/5"), QStringLiteral("B"));

    ui.ErwarteHinweis(KeineWiederherstellung);
    Wiederherstellen();
    Erwarte(datei, Verketten({daten, Satz(daten, 1)}), index, 4);
    ErwarteAnzeige(1, QStringLiteral("2/5"), QStringLiteral("B"));
}

TEST_F(EntfernenTest, InEinerKarteiGeloeschteKarteKommtInDerAnderenWiederHerein) {
    const Kartendatei buecher = FuenfKarten();
    const Bytes buecherDaten = DateiLesen(buecher.krt());
    const Kartendatei romane = EinfacheKartei(ort.Datei("ROMANE"), {"M", "N"});
    const Bytes romaneDaten = DateiLesen(romane.krt());
    Oeffnen(buecher);
    AktuelleLoeschen();
    Oeffnen(romane);
    Wiederherstellen();

    Erwarte(romane, Verketten({romaneDaten, Satz(buecherDaten, 0)}), {{"A", 2}, {"M", 0}, {"N", 1}},
            2);
    Erwarte(buecher, buecherDaten, {{"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}}, 3);
    ErwarteAnzeige(0, QStringLiteral("1/3"), QStringLiteral("A"));
    EXPECT_EQ(Edit(4).text(), QStringLiteral("Autor A"));
}

TEST_F(EntfernenTest, MarkierteLoeschenFragtEinmalUndBeginntBeiDerErstenKarte) {
    const Kartendatei datei = FuenfKarten();  // C, D and E are marked
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    Waehlen("LetzteKarte1");
    ui.ErwarteFrage(MarkierteFrage, false);
    Waehlen("Lsche1");
    Erwarte(datei, daten, FuenfIndex, 4);
    ErwarteAnzeige(4, QStringLiteral("5/5"), QStringLiteral("E"));

    ui.ErwarteFrage(MarkierteFrage, true);
    Waehlen("Lsche1");
    Erwarte(datei, daten, {{"A", 0}, {"B", 1}}, 1);
    ErwarteAnzeige(0, QStringLiteral("1/2"), QStringLiteral("A"));
}

TEST_F(EntfernenTest, OhneMarkierteKarteBleibtDieKarteiGleich) {
    const Kartendatei datei = EinfacheKartei(ort.Datei("KEINE"), {"A", "B", "C"}, 0);
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    Waehlen("LetzteKarte1");
    ui.ErwarteFrage(MarkierteFrage, true);
    Waehlen("Lsche1");
    Erwarte(datei, daten, {{"A", 0}, {"B", 1}, {"C", 2}}, 2);
    ErwarteAnzeige(0, QStringLiteral("1/3"), QStringLiteral("A"));
}

TEST_F(EntfernenTest, NachDemLoeschenAllerKartenMeldenDieBefehleDieLeereKartei) {
    const Kartendatei datei = EinfacheKartei(ort.Datei("ALLE"), {"A", "B", "C"}, 1);
    const Bytes daten = DateiLesen(datei.krt());
    Oeffnen(datei);
    AktuelleLoeschen();  // the undo files now hold A
    ui.ErwarteFrage(MarkierteFrage, true);
    Waehlen("Lsche1");

    Erwarte(datei, daten, {}, -1);
    ErwarteAnzeige(-1, QStringLiteral("0/0"), QString());
    EXPECT_EQ(Formular(), QStringList(17, QString()));
    EXPECT_FALSE(Form().CheckBox1->isChecked());

    // No current card: these commands say so and touch nothing, the undo files included.
    for (const char* befehl : {"Lschen2", "Duplizieren1", "MatchCodendern1", "Exportieren2"}) {
        ui.ErwarteHinweis(KeineKarte);
        Waehlen(befehl);
        EXPECT_TRUE(ui.AllesErledigt()) << befehl;
    }
    ui.ErwarteHinweis(KeineKarte);
    Klicken(6);
    EXPECT_EQ(Wiederherstellungseintrag(), Indexsatz("A", 0));
    EXPECT_EQ(Wiederherstellungskarte(), Satz(daten, 0));
    Erwarte(datei, daten, {}, -1);
    ErwarteAnzeige(-1, QStringLiteral("0/0"), QString());

    // The export of the marked cards writes an empty card file; the window stays as it is.
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("LEER"));
    Waehlen("MarkierteKarteninDatei1");
    Erwarte({ort.Datei("LEER")}, {}, {}, -1);
    ErwarteAnzeige(-1, QStringLiteral("0/0"), QString());

    // A restore brings the card back as the only one.
    Wiederherstellen();
    Erwarte(datei, daten, {{"A", 0}}, 0);
    ErwarteAnzeige(0, QStringLiteral("1/1"), QStringLiteral("A"));
}

TEST_F(EntfernenTest, KarteiOhneDateienWirdVorJederAenderungGemeldet) {
    // Undo files of an earlier deletion, which no command here may use up.
    const Bytes eintrag = Indexsatz("U", 7);
    const Bytes karte = Kartensatz(1, {{"MatchCode", "U"}, {"Titel", "Titel U"}});
    DateiSchreiben(ort.Datei("WIEDERH.DFT"), eintrag);
    DateiSchreiben(ort.Datei("WIEDERH.DDD"), karte);
    NeuBenennen("NEU");

    for (const char* befehl : {"Lschen2", "Wiederherstellen1", "Lsche1", "Duplizieren1",
                               "MatchCodendern1", "Exportieren2", "MarkierteKarteninDatei1"}) {
        ui.ErwarteHinweis(KeineKarte);
        Waehlen(befehl);
        EXPECT_TRUE(ui.AllesErledigt()) << befehl;
        EXPECT_FALSE(ui.SanduhrAktiv()) << befehl;
    }
    ui.ErwarteHinweis(KeineKarte);
    Klicken(6);

    std::vector<std::string> dateien;
    for (const auto& eintrag : std::filesystem::directory_iterator(ort.Pfad())) {
        dateien.push_back(eintrag.path().filename().string());
    }
    std::sort(dateien.begin(), dateien.end());
    EXPECT_EQ(dateien, (std::vector<std::string>{"WIEDERH.DDD", "WIEDERH.DFT"}));
    EXPECT_EQ(Wiederherstellungseintrag(), eintrag);
    EXPECT_EQ(Wiederherstellungskarte(), karte);
    EXPECT_EQ(Status(), QStringLiteral("Neuer Datensatz"));
}

TEST_F(EntfernenTest, OhneDateiImSpeicherGiltDieWacheAusserBeimLoeschenEinerKartei) {
    for (const char* befehl : {"Lschen2", "Wiederherstellen1", "Lsche1", "Duplizieren1",
                               "MatchCodendern1", "Exportieren2", "MarkierteKarteninDatei1"}) {
        ui.ErwarteHinweis(QString::fromUtf8(Meldung::KeineDatei));
        Waehlen(befehl);
        EXPECT_TRUE(ui.AllesErledigt()) << befehl;
    }
    ui.ErwarteHinweis(QString::fromUtf8(Meldung::KeineDatei));
    Klicken(6);

    const Kartendatei andere = EinfacheKartei(ort.Datei("ANDERE"), {"X"});
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QString::fromStdString(andere.krt()));
    ui.ErwarteFrage(DateiFrage, true);
    Waehlen("Lschen1");
    EXPECT_TRUE(std::filesystem::is_empty(ort.Pfad()));
}

TEST_F(EntfernenTest, KarteiLoeschenFragtUndLaesstDieOffeneKarteiUndDasFensterInRuhe) {
    const Kartendatei buecher = FuenfKarten();
    const Bytes daten = DateiLesen(buecher.krt());
    const Kartendatei andere = EinfacheKartei(ort.Datei("ANDERE"), {"X", "Y"});
    Oeffnen(buecher);
    Waehlen("Vorwrtsblttern1");

    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, std::nullopt);
    Waehlen("Lschen1");
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QString::fromStdString(andere.krt()));
    ui.ErwarteFrage(DateiFrage, false);
    Waehlen("Lschen1");
    Pruefen(andere);

    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QString::fromStdString(andere.krt()));
    ui.ErwarteFrage(DateiFrage, true);
    Waehlen("Lschen1");
    for (const std::string& name : {andere.krt(), andere.idx(), andere.tag()}) {
        EXPECT_FALSE(DateiExistiert(name)) << name;
    }
    Erwarte(buecher, daten, FuenfIndex, 4);
    ErwarteAnzeige(1, QStringLiteral("2/5"), QStringLiteral("B"));
}

TEST_F(EntfernenTest, OffeneKarteiWirdVorJederFrageVerweigertAuchUnterAnderemNamen) {
    const Kartendatei buecher = FuenfKarten();
    const Bytes daten = DateiLesen(buecher.krt());
    Oeffnen(buecher);
    for (const QString& name : {QString::fromStdString(buecher.krt()), Pfad("./BUECHER.KRT")}) {
        ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, name);
        ui.ErwarteHinweis(AktuelleDatei);
        Waehlen("Lschen1");
        EXPECT_TRUE(ui.AllesErledigt()) << name.toStdString();
    }
    Erwarte(buecher, daten, FuenfIndex, 4);
    ErwarteAnzeige(0, QStringLiteral("1/5"), QStringLiteral("A"));
}

}  // namespace
}  // namespace folian::test
