// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the index lists "vemo.idx" and "vemo.id_" as the card store reads them back.
// Every entry read has a MatchCode of at most 50 characters; writing the entries read and
// reading them again gives the same entries.

#include <cstdint>
#include <vector>

#include "fuzz/Fuzzhilfe.h"
#include "store/DateiFehler.h"
#include "store/Indexliste.h"
#include "store/Saetze.h"
#include "store/Textdatei.h"

using namespace folian;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ArbeitsverzeichnisAnlegen();
    return 0;
}

namespace {

std::vector<TIndexEintrag> lesen(const std::string& name, std::size_t grenze) {
    std::vector<TIndexEintrag> eintraege;
    Zeilenleser liste(name);
    TIndexEintrag e;
    while (ListeneintragLesen(liste, e)) {
        if (e.Laengenbyte() > TIndexEintrag::MatchCodeMaximum) {
            fuzz::Verletzt("MatchCode über 50 Zeichen gelesen");
        }
        eintraege.push_back(e);
        if (eintraege.size() > grenze) {
            fuzz::Verletzt("mehr Einträge als Zeilen");
        }
        e = TIndexEintrag{};
    }
    return eintraege;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    const std::string name(IndexlistenName);
    fuzz::DateiSchreiben(name, daten, anzahl);
    try {
        // Every entry takes at least one line end or the end of the text.
        const auto eintraege = lesen(name, anzahl + 1);
        {
            Textschreiber neu{std::string(AenderungslistenName)};
            for (const auto& e : eintraege) {
                ListeneintragSchreiben(neu, e.MatchCode(), e.Datennummer());
            }
            neu.Schliessen();
        }
        const auto wieder = lesen(std::string(AenderungslistenName), anzahl + 1);
        if (wieder.size() != eintraege.size()) {
            fuzz::Verletzt("geschriebene Liste hat eine andere Länge");
        }
        for (std::size_t i = 0; i < wieder.size(); ++i) {
            if (wieder[i].MatchCode() != eintraege[i].MatchCode() ||
                wieder[i].Datennummer() != eintraege[i].Datennummer()) {
                fuzz::Verletzt("geschriebene Liste liest sich anders");
            }
        }
    } catch (const DateiFehler&) {
        fuzz::Verletzt("Dateifehler beim Lesen einer vorhandenen Liste");
    }
    return 0;
}
