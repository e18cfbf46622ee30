// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/Ausgangskartei.h"

#include <cstdio>
#include <random>

namespace folian::test {

namespace {

// Builds the bytes of data file, index and tag in memory and puts them on disk in a separate step,
// so a test can build once and write the same start again. Cards are numbered in index order, and
// a shuffled table gives each its record number in the data file. The content depends on the card
// count alone, which makes each run repeatable.
std::string matchCode(int i) {
    char b[32];
    // Cards 1 and 2 share their MatchCode: equal keys stand in the order they came in.
    std::snprintf(b, sizeof b, "Karte %04d", i == 2 ? 1 : i);
    return b;
}

// The remainders of i mix the variants: cards 1, 5 and 9 name Fontane, cards 2 and 7 carry a
// two-line remark. The year stays between 1910 and 1999, card 90 starting again at 1910.
Bytes kartensatz(int i) {
    std::map<std::string, std::string> felder{
        {"MatchCode", matchCode(i)},
        {"Titel", "Titel " + std::to_string(i)},
        {"Autor", i % 4 == 1 ? "Theodor Fontane" : "Autor " + std::to_string(i)},
        {"Verlag", "Verlag \xE4\xF6\xFC"},
        {"Jahr", "19" + std::to_string(10 + i % 90)},
        {"Standort", "Regal " + std::to_string(i % 7)},
    };
    if (i % 5 == 2) {
        felder["Bemerkung"] = "Bemerkung\r\nzu Karte " + std::to_string(i);
    }
    return Kartensatz(i % 3 == 0 ? 1 : 0, felder, 0x11);
}

}  // namespace

Ausgangskartei AusgangskarteiBauen(int karten) {
    Ausgangskartei a;
    a.karten = karten;
    if (karten == KeineDateien) {
        return a;
    }
    // One slot more than cards: the record of a removed card stays in the data file. For an
    // emptied index two such records remain.
    const int slots = karten == 0 ? 2 : karten + 1;
    std::vector<std::int32_t> nummern(static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        nummern[static_cast<std::size_t>(i)] = i;
    }
    // A fixed seed and a hand-written shuffle give the same order with every standard library;
    // std::shuffle would leave the order to the library.
    std::mt19937 zufall(4711u + static_cast<unsigned>(karten));
    for (int i = slots - 1; i > 0; --i) {
        const auto j = static_cast<int>(zufall() % static_cast<unsigned>(i + 1));
        std::swap(nummern[static_cast<std::size_t>(i)], nummern[static_cast<std::size_t>(j)]);
    }
    std::vector<Bytes> saetze(static_cast<std::size_t>(slots));
    // Every slot starts as a removed card. With 20 cards there are 21 slots, and the one named by
    // nummern[20] is not overwritten below.
    for (int s = 0; s < slots; ++s) {
        saetze[static_cast<std::size_t>(s)] =
            Kartensatz(1, {{"MatchCode", "Entfernt " + std::to_string(s)}}, 0x22);
    }
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (int i = 0; i < karten; ++i) {
        const std::int32_t d = nummern[static_cast<std::size_t>(i)];
        saetze[static_cast<std::size_t>(d)] = kartensatz(i);
        // Entries are added in ascending MatchCode order, which the zero padding keeps up to card
        // 9999; only the record numbers are scattered.
        index.emplace_back(matchCode(i), d);
    }
    a.krt = Verketten(saetze);
    a.idx = Indexbytes(index);
    a.tag = Tagsatz(karten - 1);
    // The middle card, so 20 cards give 10; one card or none gives 0.
    a.position = karten / 2;
    return a;
}

void AusgangskarteiSchreiben(const Ausgangskartei& a, const Kartendatei& k) {
    if (a.karten == KeineDateien) {
        // The results are ignored, since a file that is already absent is what is wanted.
        std::remove(k.krt().c_str());
        std::remove(k.idx().c_str());
        std::remove(k.tag().c_str());
        return;
    }
    DateiSchreiben(k.krt(), a.krt);
    DateiSchreiben(k.idx(), a.idx);
    DateiSchreiben(k.tag(), a.tag);
}

Bytes SicherungKarte() {
    return Kartensatz(1,
                      {{"MatchCode", "Wiederkehr"},
                       {"Titel", "Die Wiederkehr"},
                       {"Bemerkung", "gel\xF6scht und wiedergeholt"}},
                      0x33);
}

Bytes SicherungEintrag() {
    return Indexsatz("Wiederkehr", 77);
}

// The names are relative, so the test's directory must be current before the call.
void SicherungSchreiben() {
    DateiSchreiben("WIEDERH.DFT", SicherungEintrag());
    DateiSchreiben("WIEDERH.DDD", SicherungKarte());
}

}  // namespace folian::test
