// SPDX-License-Identifier: GPL-3.0-or-later
// The merge of a shown, an edited and a stored card: what the user changed in the form goes
// into the card as stored now, what another program changed in between stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/Einarbeitung.h"
#include "store/Saetze.h"

namespace folian {
namespace {

// Checks a three-way merge that changes the stored card in place. Each table case starts from one
// displayed card and derives the stored card, the form and the expected result from it, each
// through a list of field edits and a mark word. FormularEinarbeiten gets the displayed card as
// the reference for what the user changed, the form as the source of those changes and the stored
// card as the target. The table compares texts and marks, while the last test compares whole
// records byte for byte.
struct Aenderung {
    Feld feld;
    const char* text;
};

// Takes the card by value, so the displayed card passed in stays as it is and can be the base of
// several variants. The mark word is set even when the list is empty, so a case has to state it.
TKarte geaendert(TKarte karte, const std::vector<Aenderung>& aenderungen, std::uint16_t markiert) {
    for (const Aenderung& a : aenderungen) {
        karte.TextSetzen(a.feld, a.text);
    }
    karte.MarkiertSetzen(markiert);
    return karte;
}

TKarte angezeigteKarte() {
    TKarte karte;
    karte.TextSetzen(Feld::MatchCode, "MC");
    karte.TextSetzen(Feld::Titel, "Titel");
    karte.TextSetzen(Feld::Verlag, "Verlag");
    karte.TextSetzen(Feld::Verlam, "Verlam");
    karte.TextSetzen(Feld::Bemerkung, "Bemerkung");
    return karte;
}

TEST(FormularEinarbeiten, NurWasDerBenutzerGeaendertHatErsetztDieGespeicherteKarte) {
    // A form value counts as a change only when it differs from the displayed one. In "fremde
    // Entmarkierung bleibt" the displayed mark is 1, the form still says 1 and the stored mark is
    // 0, so 0 stays. With 2 displayed and 0 in the form both count as unmarked, so the stored 2 is
    // kept.
    const struct {
        const char* name;
        std::uint16_t angezeigtMarkiert;
        std::vector<Aenderung> anderesProgramm;  // the stored card, over the displayed one
        std::uint16_t gespeichertMarkiert;
        std::vector<Aenderung> eingabe;  // the form, over the displayed card
        std::uint16_t formularMarkiert;
        std::vector<Aenderung> erwartet;  // the stored card afterwards, over the displayed one
        std::uint16_t erwartetMarkiert;
    } faelle[] = {
        {"unveraendert gespeichert",
         0,
         {},
         0,
         {{Feld::Titel, "Neu"}},
         1,
         {{Feld::Titel, "Neu"}},
         1},
        {"fremdes Feld bleibt neben dem eigenen",
         0,
         {{Feld::Verlag, "Anders"}},
         0,
         {{Feld::Titel, "Neu"}},
         0,
         {{Feld::Verlag, "Anders"}, {Feld::Titel, "Neu"}},
         0},
        {"eigene Aenderung desselben Feldes gilt",
         0,
         {{Feld::Titel, "Anders"}},
         0,
         {{Feld::Titel, "Neu"}},
         0,
         {{Feld::Titel, "Neu"}},
         0},
        {"unberuehrtes Feld behaelt die fremde Korrektur",
         0,
         {{Feld::Titel, "Anders"}},
         0,
         {},
         0,
         {{Feld::Titel, "Anders"}},
         0},
        {"geleertes Feld wird leer",
         0,
         {{Feld::Verlag, "Anders"}},
         0,
         {{Feld::Verlam, ""}},
         0,
         {{Feld::Verlag, "Anders"}, {Feld::Verlam, ""}},
         0},
        {"fremde Markierung bleibt",
         0,
         {{Feld::Verlag, "Anders"}},
         1,
         {{Feld::Titel, "Neu"}},
         0,
         {{Feld::Verlag, "Anders"}, {Feld::Titel, "Neu"}},
         1},
        {"fremde Entmarkierung bleibt",
         1,
         {},
         0,
         {{Feld::Titel, "Neu"}},
         1,
         {{Feld::Titel, "Neu"}},
         0},
        {"eigene Entmarkierung gilt",
         1,
         {{Feld::Verlag, "Anders"}},
         1,
         {},
         0,
         {{Feld::Verlag, "Anders"}},
         0},
        {"eigene Markierung gilt",
         0,
         {{Feld::Verlag, "Anders"}},
         0,
         {},
         1,
         {{Feld::Verlag, "Anders"}},
         1},
        {"Markwort 2 gilt als nicht markiert",
         2,
         {{Feld::Verlag, "Anders"}},
         2,
         {},
         0,
         {{Feld::Verlag, "Anders"}},
         2},
        {"MatchCode und Bemerkung bleiben wie gespeichert",
         0,
         {{Feld::Bemerkung, "Fremd"}},
         0,
         {{Feld::MatchCode, "XY"}, {Feld::Bemerkung, "Eigen"}},
         0,
         {{Feld::Bemerkung, "Fremd"}},
         0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TKarte angezeigt = angezeigteKarte();
        angezeigt.MarkiertSetzen(fall.angezeigtMarkiert);
        TKarte gespeichert = geaendert(angezeigt, fall.anderesProgramm, fall.gespeichertMarkiert);
        const TKarte formular = geaendert(angezeigt, fall.eingabe, fall.formularMarkiert);
        FormularEinarbeiten(angezeigt, formular, gespeichert);
        const TKarte erwartet = geaendert(angezeigt, fall.erwartet, fall.erwartetMarkiert);
        // Texts are compared, not bytes, because the bytes behind a shortened text may differ:
        // "Neu" written over "Anders" leaves "ers" behind it, over "Titel" it leaves "el".
        for (const Feldbeschreibung& f : Kartenfelder) {
            EXPECT_EQ(gespeichert.Text(f.feld), erwartet.Text(f.feld)) << f.name;
        }
        EXPECT_EQ(gespeichert.Markiert(), erwartet.Markiert());
    }
}

TEST(FormularEinarbeiten, UnveraendertGespeicherteKarteWirdDasFormularBisAufsByte) {
    // The bytes behind a short text are no field; while the stored card is the displayed one,
    // the form's record goes over it whole, those bytes included.
    const TKarte angezeigt = angezeigteKarte();
    TKarte formular = angezeigt;
    // Titel holds five characters here, so a byte 40 places past the field's offset lies behind
    // the text but still inside the field of 80.
    formular.Bytes()[Beschreibung(Feld::Titel).versatz + 40] = 0x7A;
    formular.TextSetzen(Feld::Autor, "Autorin");
    TKarte gespeichert = angezeigt;
    FormularEinarbeiten(angezeigt, formular, gespeichert);
    // A merge that went field by field would carry over Autor but lose the 0x7A, and this
    // comparison would fail.
    EXPECT_TRUE(std::ranges::equal(gespeichert.Bytes(), formular.Bytes()));
}

}  // namespace
}  // namespace folian
