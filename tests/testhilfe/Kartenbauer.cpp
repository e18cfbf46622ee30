// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testhilfe/Kartenbauer.h"

#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace folian::test {

const std::vector<Feldlage> Feldlagen = {
    {"MatchCode", 2, 50}, {"Titel", 53, 80},     {"Untertitel", 134, 80}, {"Autor", 215, 80},
    {"Verlag", 296, 50},  {"Reihe", 347, 80},    {"Sachgebiet", 428, 80}, {"Band", 509, 50},
    {"ISBN", 560, 20},    {"Jahr", 581, 4},      {"Auflage", 586, 20},    {"Seiten", 607, 20},
    {"Preis", 628, 20},   {"Standort", 649, 20}, {"Gelvon", 670, 20},     {"Rueck", 691, 20},
    {"Verlan", 712, 20},  {"Verlam", 733, 20},   {"Bemerkung", 754, 250},
};

Bytes Kartensatz(std::uint16_t markiert, const std::map<std::string, std::string>& felder,
                 std::uint8_t fuell) {
    Bytes b(1005, fuell);
    b[0] = static_cast<std::uint8_t>(markiert & 0xFF);
    b[1] = static_cast<std::uint8_t>(markiert >> 8);
    for (const auto& lage : Feldlagen) {
        b[lage.versatz] = 0;
    }
    for (const auto& [name, text] : felder) {
        bool gefunden = false;
        for (const auto& lage : Feldlagen) {
            if (name == lage.name) {
                if (text.size() > lage.maximum) {
                    throw std::invalid_argument("Text zu lang für " + name);
                }
                b[lage.versatz] = static_cast<std::uint8_t>(text.size());
                for (std::size_t i = 0; i < text.size(); ++i) {
                    b[lage.versatz + 1 + i] = static_cast<std::uint8_t>(text[i]);
                }
                gefunden = true;
            }
        }
        if (!gefunden) {
            throw std::invalid_argument("unbekanntes Feld " + name);
        }
    }
    return b;
}

Bytes Indexsatz(const std::string& matchCode, std::int32_t datennummer, std::uint8_t fuell) {
    if (matchCode.size() > 50) {
        throw std::invalid_argument("MatchCode zu lang");
    }
    Bytes b(55, fuell);
    b[0] = static_cast<std::uint8_t>(matchCode.size());
    for (std::size_t i = 0; i < matchCode.size(); ++i) {
        b[1 + i] = static_cast<std::uint8_t>(matchCode[i]);
    }
    const auto u = static_cast<std::uint32_t>(datennummer);
    b[51] = static_cast<std::uint8_t>(u);
    b[52] = static_cast<std::uint8_t>(u >> 8);
    b[53] = static_cast<std::uint8_t>(u >> 16);
    b[54] = static_cast<std::uint8_t>(u >> 24);
    return b;
}

Bytes Tagsatz(std::int32_t wert) {
    const auto u = static_cast<std::uint32_t>(wert);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

void TextEinsetzen(Bytes& satz, const std::string& feld, const std::string& text) {
    if (satz.size() != 1005) {
        throw std::invalid_argument("kein Kartensatz");
    }
    for (const auto& lage : Feldlagen) {
        if (feld == lage.name) {
            if (text.size() > lage.maximum) {
                throw std::invalid_argument("Text zu lang für " + feld);
            }
            satz[lage.versatz] = static_cast<std::uint8_t>(text.size());
            for (std::size_t i = 0; i < text.size(); ++i) {
                satz[lage.versatz + 1 + i] = static_cast<std::uint8_t>(text[i]);
            }
            return;
        }
    }
    throw std::invalid_argument("unbekanntes Feld " + feld);
}

Bytes Indexbytes(const std::vector<std::pair<std::string, std::int32_t>>& index) {
    Bytes idx;
    for (const auto& [mc, nr] : index) {
        const Bytes e = Indexsatz(mc, nr);
        idx.insert(idx.end(), e.begin(), e.end());
    }
    return idx;
}

std::string Listentext(const std::vector<std::pair<std::string, std::int32_t>>& index) {
    std::string text;
    for (const auto& [mc, nr] : index) {
        text += mc + "\r\n" + std::to_string(nr) + "\r\n";
    }
    return text;
}

Bytes Verketten(const std::vector<Bytes>& teile) {
    Bytes alles;
    for (const auto& t : teile) {
        alles.insert(alles.end(), t.begin(), t.end());
    }
    return alles;
}

Bytes Verketten(std::initializer_list<Bytes> teile) {
    Bytes alles;
    for (const auto& t : teile) {
        alles.insert(alles.end(), t.begin(), t.end());
    }
    return alles;
}

void DateiSchreiben(const std::string& name, const Bytes& inhalt) {
    std::ofstream aus(name, std::ios::binary | std::ios::trunc);
    aus.write(reinterpret_cast<const char*>(inhalt.data()),
              static_cast<std::streamsize>(inhalt.size()));
    if (!aus) {
        throw std::runtime_error("kann " + name + " nicht schreiben");
    }
}

Bytes DateiLesen(const std::string& name) {
    std::ifstream ein(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

bool DateiExistiert(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0;
}

std::string TextLesen(const std::string& name) {
    const Bytes b = DateiLesen(name);
    return std::string(b.begin(), b.end());
}

Kartendatei KarteiSchreiben(const std::string& basis, const std::vector<Bytes>& datensaetze,
                            const std::vector<std::pair<std::string, std::int32_t>>& index,
                            std::int32_t tagWert) {
    Kartendatei k{basis};
    DateiSchreiben(k.krt(), Verketten(datensaetze));
    DateiSchreiben(k.idx(), Indexbytes(index));
    DateiSchreiben(k.tag(), Tagsatz(tagWert));
    return k;
}

Kartendatei EinfacheKartei(const std::string& basis, const std::vector<std::string>& matchCodes,
                           std::uint16_t markiert) {
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (std::size_t i = 0; i < matchCodes.size(); ++i) {
        saetze.push_back(Kartensatz(
            markiert, {{"MatchCode", matchCodes[i]}, {"Titel", "Titel " + matchCodes[i]}}));
        index.emplace_back(matchCodes[i], static_cast<std::int32_t>(i));
    }
    return KarteiSchreiben(basis, saetze, index, static_cast<std::int32_t>(matchCodes.size()) - 1);
}

}  // namespace folian::test
