// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Listenspalten.h"
#include "search/Suchtext.h"

#include <algorithm>

namespace folian {

namespace {

// Windows-1252 of "ü" in "überfällig": 0xFC, of "ä": 0xE4.
constexpr std::string_view Ueberfaellig =
    ", \xFC"
    "berf\xE4"
    "llig";

}  // namespace

std::string Spaltenname(const Listenspalte& spalte) {
    switch (spalte.art) {
        case Spaltenart::Markierung:
            return "Markierung";
        case Spaltenart::Ausleihe:
            return "Ausleihe";
        case Spaltenart::Feld:
            break;
    }
    return std::string(Beschreibung(spalte.feld).name);
}

std::optional<Listenspalte> SpalteAusName(std::string_view name) {
    if (name == "Markierung") {
        return Markierungsspalte;
    }
    if (name == "Ausleihe") {
        return Ausleihspalte;
    }
    if (const auto f = FeldAusName(name)) {
        return Feldspalte(*f);
    }
    return std::nullopt;
}

QString Spaltenkopf(const Listenspalte& spalte) {
    switch (spalte.art) {
        case Spaltenart::Markierung:
            return QStringLiteral("Markierung");
        case Spaltenart::Ausleihe:
            return QStringLiteral("Ausleihe");
        case Spaltenart::Feld:
            break;
    }
    switch (spalte.feld) {
        case Feld::Gelvon:
            return QStringLiteral("Geliehen von");
        case Feld::Rueck:
            return QStringLiteral("R\u00FCckgabetermin");
        case Feld::Verlan:
            return QStringLiteral("Verliehen an");
        case Feld::Verlam:
            return QStringLiteral("Verliehen am");
        default:
            return QString::fromLatin1(
                Beschreibung(spalte.feld).name.data(),
                static_cast<qsizetype>(Beschreibung(spalte.feld).name.size()));
    }
}

std::vector<Listenspalte> AlleListenspalten() {
    std::vector<Listenspalte> alle{Markierungsspalte, Ausleihspalte};
    for (const Feldbeschreibung& f : Kartenfelder) {
        alle.push_back(Feldspalte(f.feld));
    }
    return alle;
}

std::vector<Feld> BenoetigteFelder(const std::vector<Listenspalte>& spalten) {
    std::vector<Feld> felder;
    const auto dazu = [&](Feld f) {
        if (std::find(felder.begin(), felder.end(), f) == felder.end()) {
            felder.push_back(f);
        }
    };
    for (const Listenspalte& s : spalten) {
        if (s.art == Spaltenart::Feld) {
            dazu(s.feld);
        } else if (s.art == Spaltenart::Ausleihe) {
            for (const Feld f : {Feld::Verlan, Feld::Verlam, Feld::Gelvon, Feld::Rueck}) {
                dazu(f);
            }
        }
    }
    if (felder.empty()) {
        // A list of the mark alone still reads the MatchCode, so that it has rows to show.
        felder.push_back(Feld::MatchCode);
    }
    return felder;
}

std::string Ausleihtext(std::string_view verlan, std::string_view verlam, std::string_view gelvon,
                        std::string_view rueck, const Ausleihregel& regel) {
    std::string text;
    verlan = OhneLeerzeichen(verlan);
    gelvon = OhneLeerzeichen(gelvon);
    if (!verlan.empty()) {
        text = "verliehen an ";
        text += verlan;
        if (const std::string_view am = OhneLeerzeichen(verlam); !am.empty()) {
            text += " am ";
            text += am;
            if (IstLangeWeg(DatumLesen(am, regel.stichtag.jahr), regel.stichtag,
                            regel.langeWegWochen)) {
                text += ", lange weg";
            }
        }
    }
    if (!gelvon.empty()) {
        if (!text.empty()) {
            text += "; ";
        }
        text += "geliehen von ";
        text += gelvon;
        if (const std::string_view bis = OhneLeerzeichen(rueck); !bis.empty()) {
            text += " bis ";
            text += bis;
            if (IstUeberfaellig(DatumLesen(bis, regel.stichtag.jahr), regel.stichtag)) {
                text += Ueberfaellig;
            }
        }
    }
    return text;
}

}  // namespace folian
