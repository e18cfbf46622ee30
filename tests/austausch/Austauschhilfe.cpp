// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/austausch/Austauschhilfe.h"

#include <fstream>

#include "store/Feld.h"
#include "store/TKartei.h"
#include "store/Windows1252.h"

namespace folian::test {

std::vector<Kartenfelder> KartenLesen(const std::string& basis) {
    TKartei kartei;
    kartei.DateienSetzen(NamenAusDatendatei(basis + ".KRT"));
    kartei.TagLesen();
    std::vector<Kartenfelder> karten;
    for (std::int32_t p = 0; p <= kartei.TagWert; ++p) {
        kartei.KarteLesen(p);
        Kartenfelder k;
        for (const Feldbeschreibung& f : folian::Kartenfelder) {
            const std::string text = Cp1252NachUtf8(kartei.Karte.Text(f.feld));
            if (!text.empty()) {
                k[std::string(f.name)] = text;
            }
        }
        k["Markiert"] = std::to_string(kartei.Karte.Markiert());
        karten.push_back(std::move(k));
    }
    return karten;
}

Kartenfelder AlsUtf8(std::uint16_t markiert, const std::map<std::string, std::string>& cp1252) {
    Kartenfelder k;
    for (const auto& [name, text] : cp1252) {
        if (!text.empty()) {
            k[name] = Cp1252NachUtf8(text);
        }
    }
    k["Markiert"] = std::to_string(markiert);
    return k;
}

Importlauf Importieren(const std::string& quelle, austausch::Format format,
                       const std::string& basis, bool teilweise, bool hinzufuegen,
                       austausch::Dublettenwahl dubletten) {
    Importlauf lauf;
    austausch::Verlustbericht bericht(
        [&](std::string_view zeile) { lauf.bericht.emplace_back(zeile); });
    austausch::Einfuhrauftrag auftrag;
    auftrag.quelle = quelle;
    auftrag.format = format;
    auftrag.ziel = NamenAusDatendatei(basis + ".KRT");
    auftrag.teilweise = teilweise;
    auftrag.hinzufuegen = hinzufuegen;
    auftrag.dubletten = dubletten;
    lauf.ergebnis = austausch::Einfuehren(auftrag, bericht);
    return lauf;
}

std::string Testdaten(const std::string& name) {
    return std::string(FOLIAN_AUSTAUSCHDATEN) + "/" + name;
}

void TextSchreiben(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

}  // namespace folian::test
