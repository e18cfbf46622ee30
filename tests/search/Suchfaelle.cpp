// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/search/Suchfaelle.h"

#include "tests/search/Suchkartei.h"

namespace folian::test {

// Test names instead of bytes in failure messages.
void PrintTo(const Suchfall& f, std::ostream* os) {
    *os << f.name;
}

const std::vector<Suchfall>& Suchfaelle() {
    static const std::vector<Suchfall> faelle = {
        {"TitelZweiUndNeunInDieserFolge", Suchfeld::Titel, "zauberberg", {2, 9}},
        {"TitelUndUntertitelEinmal", Suchfeld::Titel, "faust", {5}},
        {"AutorBeideSchreibweisen", Suchfeld::Autor, "Goethe", {3, 6}},
        {"AutorUmlautFallBleibt", Suchfeld::Autor, "\xE4sop", {}},
        {"AutorUmlautGleicherFall", Suchfeld::Autor, "\xC4SOP", {7}},
        {"Sachgebiet", Suchfeld::Sachgebiet, "ROMAN", {6}},
        {"Band", Suchfeld::Band, "iii", {7}},
        {"Verlag", Suchfeld::Verlag, "verlag", {9}},
        {"BemerkungFindetBemerkung", Suchfeld::Bemerkung, "randnotiz", {4}},
        {"GesamteKarteOhneBemerkung", Suchfeld::GesamteKarte, "randnotiz", {}},
        {"GesamteKarteReihe", Suchfeld::GesamteKarte, "klassiker", {3}},
        {"GesamteKarteLetztesFeld", Suchfeld::GesamteKarte, "1.1.99", {9}},
        {"GesamteKarteJedeKarteEinmal",
         Suchfeld::GesamteKarte,
         "e",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"ExaktGanzerMatchCode", Suchfeld::ExakterMatchCode, "Karte05", {5}},
        {"ExaktGrossKlein", Suchfeld::ExakterMatchCode, "karte05", {}},
        {"ExaktNurAnfang", Suchfeld::ExakterMatchCode, "Karte0", {}},
        {"ExaktFuenfzigBytes", Suchfeld::ExakterMatchCode, SuchkarteiMatchCode(8), {8}},
        {"ExaktUeberFuenfzigBytes", Suchfeld::ExakterMatchCode, SuchkarteiMatchCode(8) + "x", {}},
        {"MatchCodeUeberFuenfzigBytes", Suchfeld::MatchCode, SuchkarteiMatchCode(8) + "x", {}},
        {"MatchCodeEnthaelt", Suchfeld::MatchCode, "KARTE1", {10}},
        {"KeinTreffer", Suchfeld::GesamteKarte, "Nirgends", {}},
        {"IsbnDreizehnFindetZehn", Suchfeld::ISBN, "ISBN 978-3-16-148410-0", {1, 10}},
        {"IsbnTeilDerZiffern", Suchfeld::ISBN, "148 410", {1, 4, 10}},
        {"IsbnFalschePruefzifferNurSichSelbst", Suchfeld::ISBN, "3161484100", {4}},
    };
    return faelle;
}

}  // namespace folian::test
