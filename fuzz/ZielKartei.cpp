// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a card file made of arbitrary bytes (data, index and tag file, perhaps the scratch
// files of an interrupted replacement) opened, paged, searched, listed, exported and checked as
// the program does it, then changed by the writing commands.
//
// Promises checked beyond "no crash, no hang, no other exception than DateiFehler":
//   - a card file that the check finds sound can be read whole by every reading command;
//   - a writing command on a sound card file leaves it sound;
//   - reading never changes a byte of the card file (only the open's completion of an
//     interrupted replacement may, and it runs first).

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/KarteiAusfuehren.h"
#include "fuzz/Fuzzhilfe.h"
#include "output/AsciiExport.h"
#include "output/Listenzeilen.h"
#include "search/MarkierteKarte.h"
#include "search/Markierung.h"
#include "search/Suchlauf.h"
#include "store/DateiFehler.h"
#include "store/Dateinamen.h"
#include "store/Dateisystem.h"
#include "store/Entfernen.h"
#include "store/Kartenpruefung.h"
#include "store/Kopieren.h"
#include "store/TKartei.h"

using namespace folian;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ArbeitsverzeichnisAnlegen();
    return 0;
}

namespace {

// The input: a flag byte (which files exist, which scratch files lie beside them and, in its top
// three bits, which writing command runs), the tag file's length (0 to 8), the index file's
// length (two bytes), then the tag, index and data bytes.
namespace Schalter {
constexpr std::uint8_t IndexErsatz = 1;  // "K.IDX.neu" holds the index bytes as well
constexpr std::uint8_t TagErsatz = 2;    // "K.TAG.neu" holds the tag bytes as well
constexpr std::uint8_t OhneTag = 4;
constexpr std::uint8_t OhneIndex = 8;
constexpr std::uint8_t OhneDaten = 16;
}  // namespace Schalter

const Kartendateien Dateien = NamenAusDatendatei("K.KRT");

struct Abbild {
    std::vector<std::uint8_t> krt, idx, tag;
    bool krtDa, idxDa, tagDa;
    bool operator==(const Abbild&) const = default;
};

std::vector<std::uint8_t> lesen(const std::string& name) {
    std::vector<std::uint8_t> b;
    const int fd = Dateisystem::Oeffnen(name, 0);
    if (fd < 0) {
        return b;
    }
    const auto groesse = Dateisystem::Groesse(fd);
    b.resize(static_cast<std::size_t>(groesse > 0 ? groesse : 0));
    if (!b.empty() &&
        Dateisystem::LesenAn(fd, b.data(), b.size(), 0) != static_cast<ssize_t>(b.size())) {
        fuzz::Verletzt("Kartei nicht lesbar");
    }
    Dateisystem::Schliessen(fd);
    return b;
}

Abbild abbild() {
    return {lesen(Dateien.Datendatei),
            lesen(Dateien.Indexdatei),
            lesen(Dateien.Tagdatei),
            Dateisystem::Existiert(Dateien.Datendatei),
            Dateisystem::Existiert(Dateien.Indexdatei),
            Dateisystem::Existiert(Dateien.Tagdatei)};
}

bool gesund() {
    try {
        return KarteiPruefen(Dateien).Ok();
    } catch (const DateiFehler&) {
        return false;
    }
}

// Runs one command; a DateiFehler is a refusal, which a sound card file must not meet when
// `mussGelingen` is set.
template <typename Befehl>
void versuchen(const char* name, bool mussGelingen, Befehl befehl) {
    try {
        befehl();
    } catch (const DateiFehler& f) {
        if (f.Meldung().empty()) {
            fuzz::Verletzt("Dateifehler ohne Meldung");
        }
        if (mussGelingen) {
            fuzz::Verletzt(std::string(name) +
                           " scheitert an einer gesunden Kartei: " + f.Meldung());
        }
    }
}

void lesendeBefehle(bool mussGelingen) {
    TKartei k;
    k.DateienSetzen(Dateien);
    versuchen("Anzeigen", mussGelingen, [&] {
        // As the card window shows a card: tag file, then the card at the position.
        k.TagLesen();
        if (k.TagWert >= 0) {
            k.KarteLesen(0);
            k.KarteLesen(k.TagWert);
            for (std::int32_t p = 1; p < k.TagWert && p < 8; ++p) {
                k.KarteLesen(p);
            }
        }
    });
    versuchen("Markierte", mussGelingen, [&] {
        k.Position = 0;
        while (NaechsteMarkierte(k)) {
        }
        VorherigeMarkierte(k);
    });
    versuchen("Suche", mussGelingen, [&] {
        AlleTreffer(k, Suchwort(Suchfeld::GesamteKarte, "e"));
        AlleTreffer(k, Suchwort(Suchfeld::ExakterMatchCode, "a"));
    });
    for (int spalten = 1; spalten <= 5; ++spalten) {
        versuchen("Liste", mussGelingen, [&] { ListeLesen(Dateien, spalten); });
    }
    versuchen("Export", mussGelingen, [&] { ExportiereAscii(k, "export.asc", ';', true); });
    std::ostringstream aus, fehler;
    const int code = cli::KarteiAusfuehren({"pruefen", Dateien.Datendatei}, aus, fehler);
    if (code != (mussGelingen ? 0 : code) || code == 2) {
        fuzz::Verletzt("kartei pruefen: unerwarteter Rückgabewert " + std::to_string(code));
    }
}

// One writing command, chosen by the input (so that each run stays quick).
void schreibenderBefehl(int wahl, bool warGesund) {
    TKartei k;
    k.DateienSetzen(Dateien);
    k.Position = 0;
    const auto befehl = [&](const char* name, auto ausfuehren) {
        versuchen(name, warGesund, ausfuehren);
        if (warGesund && !gesund()) {
            fuzz::Verletzt(std::string(name) + " hat eine gesunde Kartei beschädigt");
        }
    };
    switch (wahl) {
        case 0:
            befehl("Invertieren",
                   [&] { AlleMarkierungenAendern(k, Massenmarkierung::AlleInvertieren); });
            break;
        case 1:
            befehl("Suchmarkierung", [&] {
                NachSuchwortMarkieren(k, Suchwort(Suchfeld::Titel, "a"),
                                      Markieraktionen::Invertieren);
            });
            break;
        case 2:
            befehl("Hinzufuegen", [&] {
                k.Karte = TKarte{};
                k.Karte.TextSetzen(Feld::MatchCode, "M");
                k.KarteHinzufuegen();
            });
            break;
        case 3:
            befehl("MatchCode", [&] { MatchCodeAendern(k, "Z"); });
            break;
        case 4:
            befehl("Loeschen", [&] { AktuelleKarteLoeschen(k); });
            break;
        case 5:
            befehl("MarkierteExport",
                   [&] { MarkierteKartenExportieren(k, NamenAusNeuemNamen("Z")); });
            break;
        case 6:
            befehl("MarkierteLoeschen", [&] { MarkierteKartenLoeschen(k); });
            break;
        default:
            // Changing the current card needs a card: a sound card file with an empty index has
            // none, and refusing it there is right.
            if (warGesund) {
                k.TagLesen();
                if (k.TagWert < 0) {
                    break;
                }
            }
            befehl("Aendern", [&] {
                k.KarteLesen(k.Position);
                k.Karte.TextSetzen(Feld::Titel, "neu");
                k.KarteSchreiben();
            });
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    if (anzahl < 4) {
        return 0;
    }
    const std::uint8_t schalter = daten[0];
    std::size_t rest = anzahl - 4;
    const std::size_t tagLaenge = std::min<std::size_t>(daten[1] % 9, rest);
    rest -= tagLaenge;
    const std::size_t indexLaenge = std::min<std::size_t>(
        static_cast<std::size_t>(daten[2]) | (static_cast<std::size_t>(daten[3]) << 8), rest);
    const std::uint8_t* tag = daten + 4;
    const std::uint8_t* index = tag + tagLaenge;
    const std::uint8_t* satz = index + indexLaenge;
    const std::size_t datenLaenge = rest - indexLaenge;

    for (const char* name : {"K.KRT", "K.IDX", "K.TAG", "K.IDX.neu", "K.TAG.neu", "K.LCK", "Z.KRT",
                             "Z.IDX", "Z.TAG", "Z.LCK", "WIEDERH.DFT", "WIEDERH.DDD"}) {
        fuzz::DateiEntfernen(name);
    }
    if (!(schalter & Schalter::OhneTag)) {
        fuzz::DateiSchreiben(Dateien.Tagdatei, tag, tagLaenge);
    }
    if (!(schalter & Schalter::OhneIndex)) {
        fuzz::DateiSchreiben(Dateien.Indexdatei, index, indexLaenge);
    }
    if (!(schalter & Schalter::OhneDaten)) {
        fuzz::DateiSchreiben(Dateien.Datendatei, satz, datenLaenge);
    }
    if (schalter & Schalter::IndexErsatz) {
        fuzz::DateiSchreiben(Dateien.Indexdatei + ".neu", index, indexLaenge);
    }
    if (schalter & Schalter::TagErsatz) {
        fuzz::DateiSchreiben(Dateien.Tagdatei + ".neu", tag, tagLaenge);
    }

    // The open: an interrupted replacement is completed first; from then on reading changes
    // nothing.
    {
        TKartei k;
        k.DateienSetzen(Dateien);
        versuchen("Vervollstaendigen", false, [&] { k.Vervollstaendigen(); });
    }
    const Abbild vorher = abbild();
    const bool warGesund = gesund();
    lesendeBefehle(warGesund);
    if (!(abbild() == vorher)) {
        fuzz::Verletzt("ein lesender Befehl hat die Kartei verändert");
    }
    schreibenderBefehl(schalter >> 5, warGesund);
    return 0;
}
