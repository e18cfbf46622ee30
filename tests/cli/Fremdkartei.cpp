// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/Fremdkartei.h"

#include <stdexcept>

namespace folian::test {

namespace {

// Writes a card file from hand-made records and holds the matching expectations in UTF-8.
// FremdkarteiSchreiben builds the records in Windows-1252, lets Reste put leftover bytes behind
// some texts, and writes the data, index and tag files. Fremdkarten describes the same cards a
// second time, and ErwarteteZeilen turns one of them into the expected text lines, so a change to
// a card has to be made in both places. Field positions come from Feldlagen, and an unknown field
// name throws std::invalid_argument.
std::size_t versatz(const std::string& feld) {
    for (const Feldlage& l : Feldlagen) {
        if (feld == l.name) {
            return l.versatz;
        }
    }
    throw std::invalid_argument(feld);
}

// Writes the tail of `lang` behind the text of `feld`, as a buffer that held the longer text
// before leaves it there; the length byte stays.
void Reste(Bytes& satz, const std::string& feld, const std::string& lang) {
    const std::size_t v = versatz(feld);
    for (const Feldlage& l : Feldlagen) {
        // A longer remnant would run past the end of the field and overwrite what follows it in
        // the record.
        if (feld == l.name && lang.size() > l.maximum) {
            throw std::invalid_argument("Rest zu lang für " + feld);
        }
    }
    // satz[v] is the length byte and the text starts at v + 1, so copying begins right behind the
    // current text. "Anna" has length 4; with "Annabella Schmidt" (17 characters) the loop writes
    // "bella Schmidt" for i = 4 to 16. If lang is no longer than the text, nothing is written.
    for (std::size_t i = satz[v]; i < lang.size(); ++i) {
        satz[v + 1 + i] = static_cast<std::uint8_t>(lang[i]);
    }
}

}  // namespace

// ErwarteteZeilen walks this list, so its order is the order of the expected lines.
const std::vector<std::string> Anzeigefelder = {
    "MatchCode", "Titel", "Untertitel", "Autor",   "Verlag",   "Reihe",    "Sachgebiet",
    "Band",      "ISBN",  "Jahr",       "Auflage", "Seiten",   "Preis",    "Standort",
    "Gelvon",    "Rueck", "Verlan",     "Verlam",  "Markiert", "Bemerkung"};

// The third part of a card is filled only where the shown text differs from the stored one. For
// Cäsar each backslash is doubled, and line break and tab appear as escapes.
const std::vector<Fremdkarte> Fremdkarten = {
    {0,
     {{"MatchCode", "Anna"},
      {"Titel", "Anna Karenina"},
      {"Autor", "Tolstoi, Lew"},
      {"Verlag", "Insel"},
      {"Jahr", "1878"}},
     {}},
    {1,
     {{"MatchCode", "Berta"},
      {"Titel", "Berta und \"die\" Bücher"},
      {"Preis", "12,80 €"},
      {"Gelvon", "Onkel Jürgen"}},
     {}},
    {0,
     {{"MatchCode", "Cäsar"},
      {"Titel", "Cäsar"},
      {"Untertitel", "Der gallische Krieg"},
      {"Standort", "C:\\Regal\\3"},
      {"Bemerkung", "Zeile 1\r\nZeile 2\tEnde"}},
     {{"Standort", "C:\\\\Regal\\\\3"}, {"Bemerkung", "Zeile 1\\r\\nZeile 2\\tEnde"}}},
    {0, {{"MatchCode", "Zeppelin"}, {"Titel", "Zeppelin"}, {"Sachgebiet", "Technik"}}, {}},
    {1, {{"MatchCode", "Ärger"}, {"Titel", "Ärger im Büro"}, {"Verlan", "Grete"}}, {}},
};

Kartendatei FremdkarteiSchreiben(const std::string& basis) {
    Bytes anna = Kartensatz(0,
                            {{"MatchCode", "Anna"},
                             {"Titel", "Anna Karenina"},
                             {"Autor", "Tolstoi, Lew"},
                             {"Verlag", "Insel"},
                             {"Jahr", "1878"}},
                            0x5A);
    Reste(anna, "MatchCode", "Annabella Schmidt");
    Reste(anna, "Verlag", "Insel-Verlag Frankfurt");
    // The literal for "Bücher" is split because a hex escape takes in every hex digit that
    // follows, and the "c" would be read as part of it. The byte 80 is the euro sign in
    // Windows-1252.
    Bytes berta = Kartensatz(1,
                             {{"MatchCode", "Berta"},
                              {"Titel",
                               "Berta und \"die\" B\xFC"
                               "cher"},
                              {"Preis", "12,80 \x80"},
                              {"Gelvon", "Onkel J\xFCrgen"}},
                             0xAA);
    // Berta has no remark, so this text is purely a remnant and the expected line for Bemerkung
    // stays empty.
    Reste(berta, "Bemerkung", "Eine alte Bemerkung, die nicht mehr gilt");
    const Bytes caesar = Kartensatz(0, {{"MatchCode", "C\xE4sar"},
                                        {"Titel", "C\xE4sar"},
                                        {"Untertitel", "Der gallische Krieg"},
                                        {"Standort", "C:\\Regal\\3"},
                                        {"Bemerkung", "Zeile 1\r\nZeile 2\tEnde"}});
    Bytes zeppelin = Kartensatz(
        0, {{"MatchCode", "Zeppelin"}, {"Titel", "Zeppelin"}, {"Sachgebiet", "Technik"}}, 0xFF);
    Reste(zeppelin, "Titel", "Zeppelin: Die Geschichte der Luftschiffe");
    const Bytes aerger = Kartensatz(
        1, {{"MatchCode", "\xC4rger"}, {"Titel", "\xC4rger im B\xFCro"}, {"Verlan", "Grete"}});
    const Bytes geloescht1 = Kartensatz(1, {{"MatchCode", "Gel\xF6scht eins"}});
    const Bytes geloescht4 = Kartensatz(0, {{"MatchCode", "Gel\xF6scht vier"}}, 0x20);

    Kartendatei k{basis};
    // The place in this list is the record number that the index entries use: anna is sixth, hence
    // 5. Moving a record means changing its number there.
    DateiSchreiben(k.krt(),
                   Verketten({berta, geloescht1, aerger, caesar, geloescht4, anna, zeppelin}));
    // Index entries with bytes behind their MatchCodes as well.
    DateiSchreiben(k.idx(), Verketten({Indexsatz("Anna", 5, 0x41), Indexsatz("Berta", 0, 0xEE),
                                       Indexsatz("C\xE4sar", 3), Indexsatz("Zeppelin", 6, 0x7A),
                                       Indexsatz("\xC4rger", 2, 0xC4)}));
    // One less than the five index entries.
    DateiSchreiben(k.tag(), Tagsatz(4));
    return k;
}

std::string ErwarteteZeilen(const Fremdkarte& karte) {
    std::string zeilen;
    for (const std::string& feld : Anzeigefelder) {
        std::string wert;
        // Markiert is a number in Fremdkarte, not a text, so it is handled before the maps. For
        // the rest, an escaped value takes precedence over the plain one, and a field in neither
        // map still gets its line with an empty value, such as "Band: ".
        if (feld == "Markiert") {
            wert = std::to_string(karte.markiert);
        } else if (const auto m = karte.maskiert.find(feld); m != karte.maskiert.end()) {
            wert = m->second;
        } else if (const auto it = karte.utf8.find(feld); it != karte.utf8.end()) {
            wert = it->second;
        }
        zeilen += feld + ": " + wert + "\n";
    }
    return zeilen;
}

}  // namespace folian::test
