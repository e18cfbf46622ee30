// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/marc21/Marc21Abbildung.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "austausch/marc21/Marc21Feldtabelle.h"
#include "austausch/marc21/Marc8.h"

namespace folian::austausch {

namespace {

bool leer(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void trimmen(std::string& t) {
    std::size_t a = 0;
    while (a < t.size() && leer(t[a])) {
        ++a;
    }
    std::size_t e = t.size();
    while (e > a && leer(t[e - 1])) {
        --e;
    }
    t.erase(e);
    t.erase(0, a);
}

// ISBD punctuation at the end of a subfield: " /", " :", " ;", " =", ",".
void zeichensetzungAb(std::string& t) {
    trimmen(t);
    while (!t.empty() && (t.back() == '/' || t.back() == ':' || t.back() == ';' ||
                          t.back() == '=' || t.back() == ',')) {
        t.pop_back();
        trimmen(t);
    }
}

void punktAb(std::string& t, bool initialeBehalten) {
    if (t.size() < 2 || t.back() != '.' || t[t.size() - 2] == '.') {
        return;
    }
    if (initialeBehalten) {
        const char vor = t[t.size() - 2];
        const bool initiale = vor >= 'A' && vor <= 'Z' &&
                              (t.size() == 2 || t[t.size() - 3] == ' ' || t[t.size() - 3] == '.');
        if (initiale) {
            return;
        }
    }
    t.pop_back();
    trimmen(t);
}

// Cleans `t` after `regel`; false for a year that holds no four digits.
bool saeubern(std::string& t, Marc21Regel regel) {
    switch (regel) {
        case Marc21Regel::Text:
            zeichensetzungAb(t);
            return true;
        case Marc21Regel::Titel:
            zeichensetzungAb(t);
            punktAb(t, false);
            return true;
        case Marc21Regel::Name:
            zeichensetzungAb(t);
            punktAb(t, true);
            return true;
        case Marc21Regel::Isbn: {
            trimmen(t);
            const std::size_t ende = t.find_first_of(" (");
            if (ende != std::string::npos) {
                t.resize(ende);
            }
            zeichensetzungAb(t);
            return true;
        }
        case Marc21Regel::Jahr:
            if (const std::string_view jahr = VierZiffern(t); !jahr.empty()) {
                t = std::string(jahr);
                return true;
            }
            zeichensetzungAb(t);
            return false;
    }
    return true;
}

// The rows of the table for each tag, found by the tag's number.
struct Zeilenverzeichnis {
    std::array<std::uint8_t, 1000> erste{};  // 1 + index of the first row of a tag; 0: none
    Zeilenverzeichnis() {
        for (std::size_t i = Marc21Feldtabelle.size(); i-- > 0;) {
            const char* t = Marc21Feldtabelle[i].tag;
            erste[static_cast<std::size_t>((t[0] - '0') * 100 + (t[1] - '0') * 10 + (t[2] - '0'))] =
                static_cast<std::uint8_t>(i + 1);
        }
    }
};

int tagnummer(const Marc21Satz::Feld& f) {
    for (const char c : f.tag) {
        if (c < '0' || c > '9') {
            return -1;
        }
    }
    return (f.tag[0] - '0') * 100 + (f.tag[1] - '0') * 10 + (f.tag[2] - '0');
}

}  // namespace

void Marc21Abbilden(const Marc21Satz& satz, Quellsatz& quelle) {
    static const Zeilenverzeichnis verzeichnis;
    quelle.Leeren();
    quelle.stelle = "Datensatz " + std::to_string(satz.nummer);
    if (const std::string_view nummer = satz.Kontrollnummer(); !nummer.empty()) {
        quelle.stelle += ", 001 ";
        quelle.stelle += nummer;
    }

    std::array<bool, Kartenfelder.size()> einmalGesetzt{};
    std::vector<std::string_view> genommeneZusaetze;
    std::vector<std::string> schlagwoerter;
    std::string wert;
    std::string name;
    std::string jahrAus008;
    for (const Marc21Satz::Feld& f : satz.Felder()) {
        const std::string_view daten = satz.Daten(f);
        if (f.kontrollfeld) {
            if (f.TagIst("008") && daten.size() >= 11) {
                jahrAus008.assign(daten.substr(7, 4));
                if (!NurZiffern(jahrAus008)) {
                    jahrAus008.clear();
                }
            }
            if (!daten.empty()) {
                quelle.Hinzufuegen(f.Tag(), f.Tag(), Verzicht);
            }
            continue;
        }
        const int nummer = tagnummer(f);
        const std::size_t erste =
            nummer >= 0 ? verzeichnis.erste[static_cast<std::size_t>(nummer)] : 0;
        for (Unterfelder u(daten); u.Weiter();) {
            const Marc21Unterfeld& uf = u.Feld();
            name.assign(f.Tag());
            name += " $";
            name += uf.code;
            const Marc21Zuordnung* zeile = nullptr;
            for (std::size_t i = erste; i > 0 && i <= Marc21Feldtabelle.size(); ++i) {
                const Marc21Zuordnung& z = Marc21Feldtabelle[i - 1];
                if (std::memcmp(z.tag, f.tag, 3) != 0) {
                    break;
                }
                if ((z.ind2 == 0 || z.ind2 == f.ind2) && uf.code != 0 &&
                    std::strchr(z.codes, uf.code) != nullptr) {
                    zeile = &z;
                    break;
                }
            }
            if (zeile == nullptr) {
                if (!uf.wert.empty()) {
                    quelle.Hinzufuegen(name, name, Verzicht);
                }
                continue;
            }
            wert.clear();
            if (satz.Unicode()) {
                wert.assign(uf.wert);
            } else if (const std::size_t fremd = Marc8NachUtf8(uf.wert, wert); fremd > 0) {
                quelle.Verlust(name + ": " + std::to_string(fremd) +
                               " Zeichen eines MARC-8-Zeichensatzes, der nicht umgewandelt wird, "
                               "durch „?“ ersetzt");
            }
            Ziel ziel = zeile->ziel;
            std::string_view bezeichnung = zeile->bezeichnung;
            if (!saeubern(wert, zeile->regel)) {
                ziel = Zusatzzeile;  // a year that is none ("o. J.")
            }
            if (wert.empty()) {
                continue;
            }
            if (zeile->nurEinmal) {
                bool schonDa = false;
                if (ziel.art == Zielart::Kartenfeld) {
                    schonDa = einmalGesetzt[static_cast<std::size_t>(ziel.feld)];
                    einmalGesetzt[static_cast<std::size_t>(ziel.feld)] = true;
                } else if (ziel.art == Zielart::Zusatz) {
                    schonDa = std::find(genommeneZusaetze.begin(), genommeneZusaetze.end(),
                                        bezeichnung) != genommeneZusaetze.end();
                    if (!schonDa) {
                        genommeneZusaetze.push_back(bezeichnung);
                    }
                }
                if (schonDa) {
                    ziel = zeile->weitere;
                    if (*zeile->weitereBezeichnung != '\0') {
                        bezeichnung = zeile->weitereBezeichnung;
                    }
                }
            } else if (ziel.art == Zielart::Kartenfeld &&
                       (ziel.feld == Feld::Sachgebiet || ziel.feld == Feld::Autor)) {
                // A term or a name that the record repeats (650 and 689 often do) once.
                std::string schluessel = std::string(1, static_cast<char>(ziel.feld)) + wert;
                if (std::find(schlagwoerter.begin(), schlagwoerter.end(), schluessel) !=
                    schlagwoerter.end()) {
                    continue;
                }
                schlagwoerter.push_back(std::move(schluessel));
            }
            quelle.Hinzufuegen(name, wert, ziel, bezeichnung);
        }
    }
    if (!einmalGesetzt[static_cast<std::size_t>(Feld::Jahr)] && !jahrAus008.empty()) {
        quelle.Hinzufuegen("008/07-10", jahrAus008, Nach(Feld::Jahr), "Erscheinungsjahr");
    }
}

}  // namespace folian::austausch
