// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/Schadensfaelle.h"
#include "store/Saetze.h"

#include <cstdio>

namespace folian::test {

namespace {

// Builds the damaged card files from one sound file of three cards. The small builders put a
// single changed part among otherwise sound ones and return a function that writes the result;
// cases that need more, such as scratch files, bring their own lambda. Schadensfaelle collects
// these functions in a table, and nothing reaches the disk until a test calls `schreiben` of a
// case. The record order in GesundeDaten, the numbers in Eintraege and the tag value 2 depend on
// each other and must be changed together.
Bytes karte(const std::string& mc, std::uint16_t markiert, const std::string& autor) {
    return Kartensatz(markiert,
                      {{"MatchCode", mc},
                       {"Titel", "Titel " + mc},
                       {"Autor", autor},
                       {"Bemerkung", "Bemerkung zu " + mc}},
                      0x11);
}

// In MatchCode order, each with its record number in the data file: "Apfel" comes first in the
// index but is the second record, number 1. Filled during static initialisation, so GesunderIndex
// may be called only after that.
const std::vector<std::pair<std::string, std::int32_t>> Eintraege{
    {"Apfel", 1}, {"Birne", 0}, {"Zitrone", 2}};

// A length beyond the end gives the whole of `b`, not an error.
Bytes ausschnitt(const Bytes& b, std::size_t laenge) {
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(laenge, b.size())));
}

// Writes all three files every time. Empty Bytes stand for a file of 0 bytes; a case that needs a
// file to be missing removes it afterwards.
void schreiben(const Kartendatei& k, const Bytes& krt, const Bytes& idx, const Bytes& tag) {
    DateiSchreiben(k.krt(), krt);
    DateiSchreiben(k.idx(), idx);
    DateiSchreiben(k.tag(), tag);
}

// The sound card file with one part replaced.
std::function<void(const Kartendatei&)> mitDaten(Bytes krt) {
    // Captured by value, because the returned function lives on in the table long after the
    // parameter is gone. Index and tag still speak of three cards, so a shortened data file leaves
    // entries that point past its end.
    return [krt](const Kartendatei& k) { schreiben(k, krt, GesunderIndex(), Tagsatz(2)); };
}
std::function<void(const Kartendatei&)> mitIndex(Bytes idx) {
    // The tag value stays 2, so an index with fewer than three entries contradicts it.
    return [idx](const Kartendatei& k) { schreiben(k, GesundeDaten(), idx, Tagsatz(2)); };
}
std::function<void(const Kartendatei&)> mitTag(Bytes tag) {
    // Data and index stay sound, which leaves the tag file as the only thing wrong.
    return [tag](const Kartendatei& k) { schreiben(k, GesundeDaten(), GesunderIndex(), tag); };
}
// Takes the member function that names the file, for example `&Kartendatei::idx`, so one helper
// serves all three files.
std::function<void(const Kartendatei&)> ohne(std::string (Kartendatei::*datei)() const) {
    return [datei](const Kartendatei& k) {
        // The complete card file is written first, so exactly one file is missing afterwards,
        // whatever was there before.
        GesundeKarteiSchreiben(k);
        std::remove((k.*datei)().c_str());
    };
}

// The data file with byte `versatz` of record `satz` (by record number) set to `wert`.
Bytes datenMitByte(std::size_t satz, std::size_t versatz, std::uint8_t wert) {
    // `satz` counts in file order, not index order: 0 is "Birne", 1 "Apfel", 2 "Zitrone". The
    // position is not checked and must lie within the three records. datenMitByte(2, 53, 255)
    // changes the byte 53 places into the "Zitrone" record.
    Bytes b = GesundeDaten();
    b[satz * TKarte::Groesse + versatz] = wert;
    return b;
}

}  // namespace

// The position in this list is the record number that Eintraege refers to. Only "Birne" is marked,
// and only "Zitrone" has a different author.
Bytes GesundeDaten() {
    return Verketten({karte("Birne", 1, "Anonym"), karte("Apfel", 0, "Anonym"),
                      karte("Zitrone", 0, "Theodor Fontane")});
}

// Entries are 55 bytes long, and the cases cut by that measure: 55 + 20 keeps "Apfel" and 20 bytes
// of "Birne", 2 * 55 drops "Zitrone" cleanly.
Bytes GesunderIndex() {
    return Indexbytes(Eintraege);
}

// The tag holds the highest position counted from 0, so three cards give 2.
void GesundeKarteiSchreiben(const Kartendatei& k) {
    schreiben(k, GesundeDaten(), GesunderIndex(), Tagsatz(2));
}

const std::vector<Schadensfall>& Schadensfaelle() {
    // Built once, on the first call, and the reference stays valid afterwards. Names become test
    // names and must be unique. A closing `true` sets `unterbrocheneErsetzung`; without it the
    // test demands that opening changes no byte. The lowest 32-bit value is written as -2147483647
    // - 1 because 2147483648 does not fit an int.
    static const std::vector<Schadensfall> faelle{
        {"DatendateiMittenImSatzGekuerzt", "Datendatei endet mitten im dritten Datensatz",
         mitDaten(ausschnitt(GesundeDaten(), 2 * TKarte::Groesse + 400))},
        {"DatendateiUmEinenSatzGekuerzt", "Datendatei ohne den Datensatz der dritten Karte",
         mitDaten(ausschnitt(GesundeDaten(), 2 * TKarte::Groesse))},
        {"DatendateiLeer", "Datendatei mit 0 Bytes", mitDaten({})},
        {"DatendateiFehlt", "Datendatei fehlt", ohne(&Kartendatei::krt)},
        {"IndexMittenImEintragGekuerzt", "Indexdatei endet mitten im zweiten Eintrag",
         mitIndex(ausschnitt(GesunderIndex(), 55 + 20))},
        {"IndexUmEinenEintragGekuerzt", "Indexdatei mit zwei statt drei Einträgen",
         mitIndex(ausschnitt(GesunderIndex(), 2 * 55))},
        {"IndexLeer", "Indexdatei mit 0 Bytes, Tagdatei nennt drei Karten", mitIndex({})},
        {"IndexFehlt", "Indexdatei fehlt", ohne(&Kartendatei::idx)},
        {"TagGekuerzt", "Tagdatei mit 2 Bytes", mitTag({2, 0})},
        {"TagLeer", "Tagdatei mit 0 Bytes", mitTag({})},
        {"TagFehlt", "Tagdatei fehlt, Index und Daten sind da", ohne(&Kartendatei::tag)},
        {"TagLaenger", "Tagdatei mit 8 Bytes", mitTag(Verketten({Tagsatz(2), Tagsatz(2)}))},
        {"TagGroesserAlsIndex", "Tagwert 5 bei drei Einträgen", mitTag(Tagsatz(5))},
        {"TagHoechsterWert", "Tagwert 2147483647 bei drei Einträgen", mitTag(Tagsatz(2147483647))},
        {"TagKleinerAlsIndex", "Tagwert 0 bei drei Einträgen", mitTag(Tagsatz(0))},
        {"TagMinusEins", "Tagwert -1 bei drei Einträgen", mitTag(Tagsatz(-1))},
        {"TagNegativ", "Tagwert -7", mitTag(Tagsatz(-7))},
        {"TagKleinsterWert", "Tagwert -2147483648", mitTag(Tagsatz(-2147483647 - 1))},
        {"DatennummerNegativ", "zweiter Eintrag verweist auf Datensatz -1",
         mitIndex(Indexbytes({{"Apfel", 1}, {"Birne", -1}, {"Zitrone", 2}}))},
        {"DatennummerKleinsterWert", "zweiter Eintrag verweist auf Datensatz -2147483648",
         mitIndex(Indexbytes({{"Apfel", 1}, {"Birne", -2147483647 - 1}, {"Zitrone", 2}}))},
        {"DatennummerJenseits", "dritter Eintrag verweist auf Datensatz 3 von 3",
         mitIndex(Indexbytes({{"Apfel", 1}, {"Birne", 0}, {"Zitrone", 3}}))},
        {"DatennummerHoechsterWert", "erster Eintrag verweist auf Datensatz 2147483647",
         mitIndex(Indexbytes({{"Apfel", 2147483647}, {"Birne", 0}, {"Zitrone", 2}}))},
        {"DatennummerDoppelt", "zwei Einträge verweisen auf denselben Datensatz",
         [](const Kartendatei& k) {
             // Both entries name "Apfel" and record 1, so the order is kept and each MatchCode
             // agrees with its record. What remains wrong is the double reference, which also
             // leaves record 0 without an entry.
             schreiben(k, GesundeDaten(), Indexbytes({{"Apfel", 1}, {"Apfel", 1}, {"Zitrone", 2}}),
                       Tagsatz(2));
         }},
        {"MatchCodeLaengeImIndex", "Längenbyte 200 im MatchCode eines Indexeintrags",
         [](const Kartendatei& k) {
             Bytes idx = GesunderIndex();
             // Byte 55 is the first byte of the second entry, the length byte of its MatchCode.
             idx[55] = 200;
             schreiben(k, GesundeDaten(), idx, Tagsatz(2));
         }},
        {"MatchCodeLaengeImSatz", "Längenbyte 51 im MatchCode eines Datensatzes",
         mitDaten(datenMitByte(0, 2, 51))},
        {"TitelLaenge", "Längenbyte 255 im Titel (höchstens 80)",
         mitDaten(datenMitByte(2, 53, 255))},
        {"BemerkungLaenge", "Längenbyte 251 in der Bemerkung (höchstens 250)",
         mitDaten(datenMitByte(1, 754, 251))},
        {"JahrLaenge", "Längenbyte 200 im Jahr (höchstens 4)", mitDaten(datenMitByte(1, 581, 200))},
        {"IndexUngeordnet", "Einträge nicht nach MatchCode geordnet",
         mitIndex(Indexbytes({{"Zitrone", 2}, {"Apfel", 1}, {"Birne", 0}}))},
        {"MatchCodeWeichtAb", "Indexeintrag nennt einen anderen MatchCode als sein Datensatz",
         mitIndex(Indexbytes({{"Apfel", 1}, {"Banane", 0}, {"Zitrone", 2}}))},
        {"MarkierungsWortSieben", "Markierungswort 7 statt 0 oder 1",
         mitDaten(datenMitByte(1, 0, 7))},
        {"DatendateiMitRest", "Datendatei mit 300 Bytes hinter dem letzten Datensatz",
         mitDaten(Verketten({GesundeDaten(), Bytes(300, 0x5A)}))},
        {"AlleLeer", "alle drei Dateien mit 0 Bytes",
         [](const Kartendatei& k) { schreiben(k, {}, {}, {}); }},
        {"LeereKarteiOhneIndex", "Tagwert -1, Indexdatei fehlt",
         [](const Kartendatei& k) {
             // Tag value -1 means no cards, so the three records left in the data file belong to
             // no entry.
             schreiben(k, GesundeDaten(), {}, Tagsatz(-1));
             // Removed after writing, because empty Bytes alone would leave an index file of 0
             // bytes.
             std::remove(k.idx().c_str());
         }},
        {"IndexersatzHalb", "halb geschriebener neuer Index neben dem alten",
         [](const Kartendatei& k) {
             GesundeKarteiSchreiben(k);
             // 70 bytes are one whole entry and 15 bytes of the next. No new tag lies beside it,
             // and the sound files are untouched.
             DateiSchreiben(k.idx() + ".neu", ausschnitt(GesunderIndex(), 70));
         },
         true},
        {"IndexUndTagersatz", "neuer Index und neuer Tag fertig, noch nicht umbenannt",
         [](const Kartendatei& k) {
             // The old files are still complete here. The new pair agrees with itself: 110 bytes
             // are two entries, and tag value 1 stands for two cards.
             GesundeKarteiSchreiben(k);
             DateiSchreiben(k.idx() + ".neu", ausschnitt(GesunderIndex(), 110));
             DateiSchreiben(k.tag() + ".neu", Tagsatz(1));
         },
         true},
        {"NurTagersatz", "neuer Index steht, sein Tagwert liegt noch neben der Tagdatei",
         [](const Kartendatei& k) {
             // The index already has two entries while the tag file still says three cards; only
             // the waiting tag value 1 makes the two agree again.
             schreiben(k, GesundeDaten(), ausschnitt(GesunderIndex(), 110), Tagsatz(2));
             DateiSchreiben(k.tag() + ".neu", Tagsatz(1));
         },
         true},
        {"TagersatzGekuerzt", "unvollständiger neuer Tag (2 Bytes) neben der Tagdatei",
         [](const Kartendatei& k) {
             GesundeKarteiSchreiben(k);
             // A full tag has 4 bytes, so these 2 cannot be a finished one, and the sound card
             // file beside it is still whole.
             DateiSchreiben(k.tag() + ".neu", {1, 0});
         },
         true},
    };
    return faelle;
}

}  // namespace folian::test
