// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/Schreibbefehle.h"

#include "aids/Bemerkung.h"
#include "search/Markierung.h"
#include "search/Suchtext.h"
#include "store/Entfernen.h"
#include "store/Kompaktierung.h"
#include "store/Kopieren.h"
#include "store/Zurueckholen.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"

namespace folian::test {

void NeueKarteFuellen(TKarte& karte) {
    karte = TKarte{};
    karte.TextSetzen(Feld::MatchCode, "Neue Karte, mit Untertitel");
    karte.TextSetzen(Feld::Titel, "Neue Karte");
    karte.TextSetzen(Feld::Untertitel, "mit Untertitel");
    karte.TextSetzen(Feld::Autor, "Annette von Droste-H\xFClshoff");
    karte.TextSetzen(Feld::Bemerkung, {});
    karte.MarkiertSetzen(1);
}

const std::vector<Schreibbefehl>& Schreibbefehle() {
    const std::vector<int> alle{0, 1, 2, 1000};
    const std::vector<int> mitKarte{1, 2, 1000};
    static const std::vector<Schreibbefehl> befehle{
        // The save of a new card: the first card creates the three files.
        {"NeueKarteSichern",
         Schreibart::Umschreibend,
         {KeineDateien, 0, 1, 2, 1000},
         false,
         true,
         [](TKartei& k, const Kartendateien&) {
             NeueKarteFuellen(k.Karte);
             if (!k.TagdateiVorhanden()) {
                 k.ErsteKarteAnlegen();
             } else {
                 k.KarteHinzufuegen();
             }
         }},
        // The save of a changed card.
        {"KarteAendern", Schreibart::ImPlatz, mitKarte, false, true,
         [](TKartei& k, const Kartendateien&) {
             k.KarteLesen(k.Position);
             k.Karte.TextSetzen(Feld::Titel, "Ge\xE4nderter Titel");
             k.Karte.TextSetzen(Feld::Standort, "Keller");
             k.KarteSchreiben();
         }},
        {"KarteLoeschen", Schreibart::Umschreibend, alle, false, true,
         [](TKartei& k, const Kartendateien&) { AktuelleKarteLoeschen(k); }},
        {"KarteWiederherstellen", Schreibart::Umschreibend, alle, true, true,
         [](TKartei& k, const Kartendateien&) { KarteWiederherstellen(k); }},
        {"MarkierteLoeschen", Schreibart::Umschreibend, alle, false, true,
         [](TKartei& k, const Kartendateien&) { MarkierteKartenLoeschen(k); }},
        {"MatchCodeAendern", Schreibart::Umschreibend, alle, false, true,
         [](TKartei& k, const Kartendateien&) { MatchCodeAendern(k, "Aaa, nach vorn"); }},
        {"Duplizieren", Schreibart::Umschreibend, mitKarte, false, true,
         [](TKartei& k, const Kartendateien&) {
             k.KarteLesen(k.Position);
             KarteDuplizieren(k, DuplikatVorschlag(k));
         }},
        {"KarteExportieren", Schreibart::Export, mitKarte, false, true,
         [](TKartei& k, const Kartendateien& ziel) {
             k.KarteLesen(k.Position);
             AktuelleKarteExportieren(k, ziel);
         }},
        {"MarkierteExportieren", Schreibart::Export, alle, false, true,
         [](TKartei& k, const Kartendateien& ziel) { MarkierteKartenExportieren(k, ziel); }},
        {"AlleMarkieren", Schreibart::ImPlatz, alle, false, true,
         [](TKartei& k, const Kartendateien&) {
             AlleMarkierungenAendern(k, Massenmarkierung::AlleMarkieren);
         }},
        {"AlleInvertieren", Schreibart::ImPlatz, alle, false, false,
         [](TKartei& k, const Kartendateien&) {
             AlleMarkierungenAendern(k, Massenmarkierung::AlleInvertieren);
         }},
        {"NachSuchwortMarkieren", Schreibart::ImPlatz, alle, false, true,
         [](TKartei& k, const Kartendateien&) {
             NachSuchwortMarkieren(k, Suchwort(Suchfeld::GesamteKarte, Suchbegriff),
                                   Markieraktionen::Markieren);
         }},
        {"KarteMarkieren", Schreibart::ImPlatz, mitKarte, false, true,
         [](TKartei& k, const Kartendateien&) { KarteMarkieren(k); }},
        {"BemerkungSpeichern", Schreibart::ImPlatz, mitKarte, false, true,
         [](TKartei& k, const Kartendateien&) {
             BemerkungSpeichern(k, "Neue Bemerkung\r\nmit zwei Zeilen");
         }},
        // `kartei zurueckholen` of every record of a removed card that `kartei entfernte` lists
        // (the starting card files keep one or two of them).
        {"Zurueckholen", Schreibart::Umschreibend, alle, false, true,
         [](TKartei& k, const Kartendateien&) {
             std::vector<std::int64_t> saetze;
             for (const EntfernteKarte& e : EntfernteKartenSuchen(k.Dateien())) {
                 saetze.push_back(e.datensatz);
             }
             KartenZurueckholen(k.Dateien(), saetze);
         }},
        // The starting card files leave records of removed cards between and behind the cards,
        // so every one of them is rewritten.
        {"Kompaktieren", Schreibart::Neuschreibend, alle, false, true,
         [](TKartei& k, const Kartendateien&) { KarteiKompaktieren(k.Dateien()); }},
    };
    return befehle;
}

}  // namespace folian::test
