// SPDX-License-Identifier: GPL-3.0-or-later
// The card window's changes of the card on display under the card file's lock: while another
// program holds the lock, the save (both variants), "Markiere Karte" and "Karte nicht markieren"
// read nothing, show the lock's message and change nothing, the form keeps what was typed and
// the save stays possible; once the other program is done, the same save goes through. When the
// other program has meanwhile put another card at the place of the card on display, the window
// writes into the card on display at its new place, never over the other card, and refuses when
// the card is gone; when it has changed the card on display itself, the save and the marking
// keep its change and put in only what the user typed.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <string>

#include "store/Entfernen.h"
#include "store/Kartensperre.h"
#include "store/Saetze.h"
#include "store/Stoerung.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"

namespace folian::test {
namespace {

// The message names the program that holds the lock.
const QString GesperrtAnfang = QStringLiteral(
    "Die Kartei wird gerade von einem anderen Programm geändert\n\nSie wird gerade auf diesem "
    "Rechner von „test_zuverlaess“ (Prozess ");

struct Kartenstand {
    Bytes krt, idx, tag;
    bool operator==(const Kartenstand&) const = default;
};

Kartenstand standLesen(const Kartendatei& k) {
    return {DateiLesen(k.krt()), DateiLesen(k.idx()), DateiLesen(k.tag())};
}

void PrintTo(const Kartenstand& s, std::ostream* os) {
    *os << s.krt.size() << "/" << s.idx.size() << "/" << s.tag.size() << " Bytes";
}

// The text of field `feld` of data record `satz`, read from the data file's bytes.
std::string feldtext(const Bytes& daten, std::size_t satz, const char* feld) {
    for (const Feldlage& lage : Feldlagen) {
        if (std::string(lage.name) == feld) {
            const std::size_t anfang = satz * TKarte::Groesse + lage.versatz;
            return std::string(
                daten.begin() + static_cast<std::ptrdiff_t>(anfang) + 1,
                daten.begin() + static_cast<std::ptrdiff_t>(anfang) + 1 + daten.at(anfang));
        }
    }
    return {};
}

class Fenstersperre : public Fenstertest {
  protected:
    Fenstersperre() {
        SperrwartezeitSetzen(std::chrono::milliseconds(200));
        Oeffnen(datei);
        Klicken(9);  // card B, position 2 of 5, record 1
    }
    ~Fenstersperre() override { SperrwartezeitSetzen(std::chrono::milliseconds(2000)); }

    // Runs `befehl` while another program holds the card file's lock; it must give up with the
    // lock's message before reading anything and leave every byte as it was.
    void unterFremderSperre(const std::function<void()>& befehl) {
        const Kartenstand vorher = standLesen(datei);
        WartendesKind halter([this] { new Kartensperre(datei.krt()); });
        Dateisystem::ZaehlerZuruecksetzen();
        ui.ErwarteFehlermeldungMitAnfang(GesperrtAnfang);
        befehl();
        EXPECT_EQ(Dateisystem::Operationen(Dateioperation::Lesen), 0)
            << "gelesen, bevor die Sperre gehalten wurde";
        EXPECT_TRUE(ui.AllesErledigt());
        EXPECT_EQ(standLesen(datei), vorher);
        EXPECT_FALSE(ui.SanduhrAktiv());
        EXPECT_EQ(halter.Freigeben().code, 0);
    }

    const Kartendatei datei = FuenfKarten();
};

TEST_F(Fenstersperre, SichernUnterFremderSperreVerliertNichtsUndGelingtDanach) {
    for (const bool menue : {false, true}) {
        SCOPED_TRACE(menue ? "Menü" : "Knopf");
        const auto sichern = [&] { menue ? Waehlen("Editierungsichern1") : Klicken(3); };
        Tippen(Edit(2), QStringLiteral("x"));
        const QStringList getippt = Formular();
        unterFremderSperre(sichern);
        EXPECT_EQ(Formular(), getippt);
        EXPECT_TRUE(Form().SicherungFreigegeben());

        sichern();
        EXPECT_FALSE(Form().SicherungFreigegeben());
        EXPECT_EQ(feldtext(DateiLesen(datei.krt()), 1, "Titel"), getippt[1].toStdString());
    }
    EXPECT_EQ(feldtext(DateiLesen(datei.krt()), 1, "Titel"), "Titel Bxx");
}

TEST_F(Fenstersperre, MarkierenUndEntmarkierenUnterFremderSperreAendernNichts) {
    unterFremderSperre([&] { Waehlen("MarkiereKarte1"); });
    EXPECT_FALSE(Form().CheckBox1->isChecked());
    Waehlen("MarkiereKarte1");
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    EXPECT_EQ(DateiLesen(datei.krt()).at(TKarte::Groesse), 1);

    unterFremderSperre([&] { Waehlen("Kartenichtmarkieren1"); });
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    Waehlen("Kartenichtmarkieren1");
    EXPECT_FALSE(Form().CheckBox1->isChecked());
    EXPECT_EQ(DateiLesen(datei.krt()).at(TKarte::Groesse), 0);
}

// Another program deletes card A while the window shows card B: card C now stands at B's place.
// The save goes into B at its new place, never over C. When the other program has deleted B
// itself, the save, the marking and the unmarking are refused and change nothing.
TEST_F(Fenstersperre, AndereKarteAnDerStelleDerAngezeigtenWirdNichtUeberschrieben) {
    const auto ersteKarteLoeschen = [&] {
        TKartei anderesProgramm;
        anderesProgramm.DateienSetzen(kartei.Dateien());
        anderesProgramm.Position = 0;
        AktuelleKarteLoeschen(anderesProgramm);
    };
    Tippen(Edit(2), QStringLiteral("x"));
    ersteKarteLoeschen();  // A
    const Bytes datenVorher = DateiLesen(datei.krt());
    Klicken(3);
    const Bytes datenNachher = DateiLesen(datei.krt());
    EXPECT_EQ(feldtext(datenNachher, 1, "Titel"), "Titel Bx");
    EXPECT_EQ(Status(), QStringLiteral("1/4"));
    for (std::size_t i = 0; i < datenVorher.size(); ++i) {
        if (i / TKarte::Groesse != 1) {
            ASSERT_EQ(datenNachher.at(i), datenVorher.at(i)) << "Byte " << i;
        }
    }

    Tippen(Edit(2), QStringLiteral("y"));
    const QStringList getippt = Formular();
    ersteKarteLoeschen();  // B itself
    const Kartenstand vorher = standLesen(datei);
    const QString grund = QStringLiteral(
        "Achtung!\r\rDie angezeigte Karte \"B\" ist in der Kartei nicht mehr zu finden; ein "
        "anderes Programm hat sie gelöscht oder die Kartei umgebaut. ");
    const QString bleibt = QStringLiteral(" Ihre Eingaben bleiben im Formular stehen.");
    ui.ErwarteHinweis(grund + QStringLiteral("Die Karte wird nicht gesichert.") + bleibt);
    Klicken(3);
    ui.ErwarteHinweis(grund + QStringLiteral("Die Karte wird nicht gesichert.") + bleibt);
    Waehlen("Editierungsichern1");
    ui.ErwarteHinweis(grund + QStringLiteral("Die Karte wird nicht markiert.") + bleibt);
    Waehlen("MarkiereKarte1");
    ui.ErwarteHinweis(grund + QStringLiteral("Die Markierung bleibt.") + bleibt);
    Waehlen("Kartenichtmarkieren1");
    EXPECT_EQ(standLesen(datei), vorher);
    EXPECT_EQ(Formular(), getippt);
    EXPECT_TRUE(Form().SicherungFreigegeben());
    EXPECT_FALSE(ui.SanduhrAktiv());
}

// Another program marks card B and corrects its Autor while the window shows B and the user types
// a Titel: the save puts in the Titel and keeps the other program's mark and Autor. Then the other
// program corrects the Verlag while the user types a Untertitel and marks the card: the same.
TEST_F(Fenstersperre, AenderungDesAnderenProgrammsAnDerAngezeigtenKarteBleibt) {
    const auto anderesProgramm = [&](const std::function<void(TKarte&)>& aendern) {
        TKartei k;
        k.DateienSetzen(kartei.Dateien());
        k.Position = 1;
        k.KarteLesen(1);
        aendern(k.Karte);
        k.KarteSchreiben();
    };
    const Bytes vorher = DateiLesen(datei.krt());
    Tippen(Edit(2), QStringLiteral("x"));
    anderesProgramm([](TKarte& karte) {
        karte.TextSetzen(Feld::Autor, "Autor neu");
        karte.MarkiertSetzen(1);
    });
    Klicken(3);
    Bytes daten = DateiLesen(datei.krt());
    EXPECT_EQ(feldtext(daten, 1, "Titel"), "Titel Bx");
    EXPECT_EQ(feldtext(daten, 1, "Autor"), "Autor neu");
    EXPECT_EQ(daten.at(TKarte::Groesse), 1);
    EXPECT_EQ(feldtext(daten, 1, "Verlam"), "Verlam B");
    EXPECT_FALSE(Form().CheckBox1->isChecked()) << "the form is not refreshed after a save";

    Tippen(Edit(3), QStringLiteral("Zweiter Teil"));
    anderesProgramm([](TKarte& karte) { karte.TextSetzen(Feld::Verlag, "Verlag neu"); });
    Waehlen("MarkiereKarte1");
    daten = DateiLesen(datei.krt());
    EXPECT_EQ(feldtext(daten, 1, "Untertitel"), "Zweiter Teil");
    EXPECT_EQ(feldtext(daten, 1, "Verlag"), "Verlag neu");
    EXPECT_EQ(feldtext(daten, 1, "Autor"), "Autor neu");
    EXPECT_EQ(feldtext(daten, 1, "Titel"), "Titel Bx");
    EXPECT_EQ(daten.at(TKarte::Groesse), 1);
    // Every other card stays as it was.
    for (std::size_t satz : {0u, 2u, 3u, 4u}) {
        EXPECT_TRUE(std::equal(
            daten.begin() + static_cast<std::ptrdiff_t>(satz * TKarte::Groesse),
            daten.begin() + static_cast<std::ptrdiff_t>(satz * TKarte::Groesse + TKarte::Groesse),
            vorher.begin() + static_cast<std::ptrdiff_t>(satz * TKarte::Groesse)))
            << satz;
    }
}

}  // namespace
}  // namespace folian::test
