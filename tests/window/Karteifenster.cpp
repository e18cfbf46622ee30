// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/Karteifenster.h"

#include "store/Kartenpruefung.h"
#include "store/Saetze.h"

namespace folian::test {

// Cuts and builds card records and holds the shared checks of the removal and copy tests. Erwarte
// compares the three files with given bytes and then calls Pruefen, so a wrong file and a broken
// invariant are reported separately. AktuelleLoeschen registers its answers before clicking, as
// the questions come up during the click.
Bytes Satz(const Bytes& datendatei, std::size_t nummer) {
    const auto anfang = datendatei.begin() + static_cast<std::ptrdiff_t>(nummer * TKarte::Groesse);
    return Bytes(anfang, anfang + TKarte::Groesse);
}

Bytes MitMatchCode(Bytes satz, const std::string& matchCode) {
    TextEinsetzen(satz, "MatchCode", matchCode);
    return satz;
}

void Karteifenstertest::Pruefen(const Kartendatei& datei) {
    const Pruefergebnis ergebnis = KarteiPruefen({datei.krt(), datei.idx(), datei.tag()});
    // One failure is added per problem, and the test goes on, so a single run lists them all.
    for (const std::string& problem : ergebnis.probleme) {
        ADD_FAILURE() << datei.basis << ": " << problem;
    }
}

void Karteifenstertest::Erwarte(const Kartendatei& datei, const Bytes& daten,
                                const Indexliste& index, std::int32_t tagWert) {
    // A missing file is reported by its name before the contents are compared.
    for (const std::string& name : {datei.krt(), datei.idx(), datei.tag()}) {
        EXPECT_TRUE(DateiExistiert(name)) << name;
    }
    EXPECT_EQ(DateiLesen(datei.krt()), daten) << datei.krt();
    EXPECT_EQ(DateiLesen(datei.idx()), Indexbytes(index)) << datei.idx();
    EXPECT_EQ(DateiLesen(datei.tag()), Tagsatz(tagWert)) << datei.tag();
    Pruefen(datei);
}

void Karteifenstertest::AktuelleLoeschen(const std::optional<QString>& meldung) {
    ui.ErwarteFrage(QStringLiteral("Soll die aktuelle Karte gelöscht werden?"), true);
    ui.ErwarteFrage(QStringLiteral("Wirklich??"), true);
    if (meldung) {
        ui.ErwarteHinweis(*meldung);
    }
    Klicken(6);
}

void Karteifenstertest::ErwarteAnzeige(std::int32_t position, const QString& status,
                                       const QString& matchCode) {
    // `position` counts from 0 and `status` from 1: position 2 of five cards goes with "3/5".
    EXPECT_EQ(kartei.Position, position);
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(Form().Label14->text(), matchCode);
    EXPECT_FALSE(ui.SanduhrAktiv());
    EXPECT_TRUE(ui.AllesErledigt());
}

}  // namespace folian::test
