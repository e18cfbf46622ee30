// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Drucken.h"

#include <filesystem>
#include <string>

#include "output/Druckauftrag.h"
#include "output/Drucklayout.h"
#include "output/Indexdurchlauf.h"
#include "output/Spaltensaetze.h"
#include "search/Suchtext.h"
#include "store/Indexersetzung.h"
#include "store/Satzdatei.h"

namespace folian {

namespace {

// The job name a print queue shows: "Folian – ROMANE.KRT – Alle Karten".
std::string auftragsname(const Kartendateien& dateien, std::string_view art) {
    // The escapes E2 80 93 are the en dash in UTF-8. Only the last component of the data file's
    // path goes into the name, so no directory shows in the queue.
    std::string name = "Folian \xE2\x80\x93 ";
    name += std::filesystem::path(dateien.Datendatei).filename().string();
    name += " \xE2\x80\x93 ";
    name += art;
    return name;
}

// Runs the reading loop of the card file in index order with one job: `kopf` prints before the
// first card, `karte` decides and prints per card.
template <typename Kopf, typename Karte>
void durchlaufDrucken(const Kartendateien& dateien, std::string_view art, Zeilengeraet& geraet,
                      Kopf kopf, Karte karte) {
    // Tag, index and records of one moment: no writer while the pass reads.
    const Lesesperre sperre(dateien);
    // Both buffers are overwritten by each `Naechste`, so `karte` must finish with them before it
    // returns.
    TIndexEintrag eintrag;
    TKarte satz;
    const std::int32_t tagWert = TagwertLesen(dateien);
    Indexdurchlauf durchlauf(dateien, tagWert, eintrag, satz);
    // Declared last and so destroyed first: if anything below throws, the job is thrown away
    // before the files close and the lock is released.
    Druckauftrag auftrag(geraet, auftragsname(dateien, art));
    kopf(auftrag);
    // With a tag value of -1 the body never runs, but `kopf` has printed and the job is still
    // handed over.
    while (durchlauf.Naechste()) {
        karte(auftrag, eintrag, satz);
    }
    // The files close while the job is still open, so an exception from closing them also discards
    // the printout.
    durchlauf.Schliessen();
    auftrag.Schliessen();
}

void nichts(Druckauftrag&) {}

// Any mark word other than 1, for example 2 or -1, gives "- ".
std::string_view praefixNachMarke(const TKarte& karte) {
    return IstMarkiert(karte) ? MarkiertPraefix : UnmarkiertPraefix;
}

}  // namespace

void DruckeKarte(const Kartendateien& dateien, std::int32_t position, Zeilengeraet& geraet) {
    // Must come before the index is opened, since completing a replacement can change which index
    // is read.
    ErsetzungVervollstaendigen(dateien);
    TIndexEintrag eintrag;
    TKarte satz;
    {
        Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        index.Lesen(position, eintrag.Bytes());
        index.Schliessen();
    }
    {
        Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
        // `position` counts entries of the index file; the entry's own number selects the record
        // in the data file. The two generally differ.
        daten.Lesen(eintrag.Datennummer(), satz.Bytes());
        daten.Schliessen();
    }
    // Both records are in memory by now, so a failed read starts no job.
    Druckauftrag auftrag(geraet, auftragsname(dateien, "Karteikarte"));
    KartenblockDrucken(auftrag, satz, praefixNachMarke(satz));
    auftrag.Schliessen();
}

void DruckeAlleKarten(const Kartendateien& dateien, Zeilengeraet& geraet) {
    durchlaufDrucken(dateien, "Alle Karten", geraet, nichts,
                     [](Druckauftrag& a, const TIndexEintrag&, const TKarte& k) {
                         KartenblockDrucken(a, k, praefixNachMarke(k));
                     });
}

void DruckeMarkierteKarten(const Kartendateien& dateien, Zeilengeraet& geraet) {
    durchlaufDrucken(dateien, "Markierte Karten", geraet, nichts,
                     [](Druckauftrag& a, const TIndexEintrag&, const TKarte& k) {
                         // Unmarked cards are read like the others and merely skipped; without any
                         // marked card the job goes out with no lines.
                         if (IstMarkiert(k)) {
                             KartenblockDrucken(a, k, MarkiertPraefix);
                         }
                     });
}

void DruckeListe(const Kartendateien& dateien, int spaltenwahl, bool nurMarkierte,
                 Zeilengeraet& geraet) {
    // Header and rows take their columns from this one set, so they always match.
    const Spaltensatz& satz = SpaltensatzZu(spaltenwahl);
    durchlaufDrucken(
        dateien, nurMarkierte ? "Liste der markierten Karten" : "Liste aller Karten", geraet,
        [&](Druckauftrag& a) {
            a.Zeile(satz.kopfzeile);
            a.Zeile(Trennlinie);
        },
        [&](Druckauftrag& a, const TIndexEintrag&, const TKarte& k) {
            // The mark is looked at only when `nurMarkierte` is set.
            if (!nurMarkierte || IstMarkiert(k)) {
                a.Zeile(Listenzeile(k, satz));
            }
        });
}

void DruckeNachSuchwort(const Kartendateien& dateien, std::string_view suchwort,
                        Zeilengeraet& geraet) {
    // Returns before the lock, the files and the job are touched.
    if (suchwort.empty()) {
        return;
    }
    const Suchwort wort(Suchfeld::GesamteKarte, suchwort);
    durchlaufDrucken(dateien, "Karten nach Suchwort", geraet, nichts,
                     [&](Druckauftrag& a, const TIndexEintrag& e, const TKarte& k) {
                         if (wort.Trifft(e, k)) {
                             // The "X " here stands for a hit: an unmarked card that matches gets
                             // it too.
                             KartenblockDrucken(a, k, MarkiertPraefix);
                         }
                     });
}

}  // namespace folian
