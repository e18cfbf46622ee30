// SPDX-License-Identifier: GPL-3.0-or-later
// kartei statistik DATEI.KRT [--nach FELD,...] [--ohne-waehrung euro|dm] [--stichtag TT.MM.JJJJ]
// [--wochen N] [--json]: counts and value of a card file, and its cards counted by fields.

#include <string>
#include <string_view>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "sammlung/Statistik.h"
#include "store/Textdatei.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Zählt die Karten der Kartei: alle, markierte, verliehene (\"Verliehen an\" ausgefüllt;\n"
    "davon \"lange weg\": \"Verliehen am\" mindestens --wochen Wochen vor dem Stichtag) und\n"
    "geliehene (\"Geliehen von\" ausgefüllt; davon \"überfällig\": Rückgabetermin vor dem\n"
    "Stichtag). Dazu der Wert der Sammlung, die Summe der Preise im Feld Preis in Euro, und die\n"
    "Karten gezählt nach Sachgebiet, Standort, Verlag, Autor und Jahrzehnt (des Felds Jahr),\n"
    "jede Gruppe mit dem Wert ihrer Karten. Die Kartei wird nur gelesen.\n"
    "\n"
    "Preise werden gelesen, wie sie getippt werden: \"DM 9,00\", \"9,00 DM\", \"19,90 €\",\n"
    "\"EUR 5\", \"5,-\", \"12.50\", \"1.234,56 €\" (Währung vorn, hinten oder keine; Komma oder\n"
    "Punkt; höchstens zwei Nachkommastellen). DM werden zu 1,95583 DM je Euro umgerechnet. Was\n"
    "kein Preis ist (\"ca. 20\", \"12 sFr\"), wird nie erraten: solche Karten werden gezählt und\n"
    "am Ende mit Position, MatchCode und Preis aufgeführt.\n"
    "\n"
    "Gruppen sind Karten mit demselben Text im Feld, Groß- und Kleinschreibung und Leerzeichen\n"
    "am Rand nicht gerechnet; eine Gruppe heißt, wie ihre erste Karte (im Index) sie schreibt.\n"
    "Die Gruppen mit den meisten Karten stehen vorn, gleich viele in deutscher Ordnung, Karten\n"
    "ohne Angabe zuletzt; Jahrzehnte in der Folge der Jahre.\n"
    "\n"
    "Optionen:\n"
    "  --nach FELD,...          nur diese Gruppierungen: Feldnamen wie im Export (sachgebiet,\n"
    "                           standort, verlag, autor, reihe, ...) oder jahrzehnt, durch\n"
    "                           Kommas getrennt\n"
    "  --ohne-waehrung euro|dm  wie Preise ohne Währungsangabe zählen (Vorgabe: euro)\n"
    "  --stichtag TT.MM.JJJJ    der Tag für \"überfällig\" und \"lange weg\" (Vorgabe: heute)\n"
    "  --wochen N               nach wie vielen Wochen verliehen \"lange weg\" ist (Vorgabe 8)\n"
    "  --json                   statt der Zeilen ein JSON-Objekt mit denselben Angaben\n"
    "                           (Beträge als ganze Euro-Cent, \"Cent\")\n";

// 1234567 as "1.234.567".
std::string zahl(std::int64_t n) {
    const std::string ziffern = std::to_string(n < 0 ? -n : n);
    std::string aus = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0) {
            aus.push_back('.');
        }
        aus.push_back(ziffern[i]);
    }
    return aus;
}

std::string rechts(const std::string& text, std::size_t breite) {
    return text.size() >= breite ? text : std::string(breite - text.size(), ' ') + text;
}

std::string gruppentext(const Statistikgruppe& g) {
    switch (g.art) {
        case Statistikgruppe::Art::OhneAngabe:
            return "(ohne Angabe)";
        case Statistikgruppe::Art::KeinJahr:
            return "(kein Jahr)";
        case Statistikgruppe::Art::Text:
            break;
    }
    return WertMaskieren(Cp1252NachUtf8(g.text));
}

std::string gruppenart(const Statistikgruppe& g) {
    switch (g.art) {
        case Statistikgruppe::Art::OhneAngabe:
            return "OhneAngabe";
        case Statistikgruppe::Art::KeinJahr:
            return "KeinJahr";
        case Statistikgruppe::Art::Text:
            break;
    }
    return "Text";
}

Datum stichtagAusArgument(const std::optional<std::string>& wert) {
    if (!wert) {
        return HeutigesDatum();
    }
    if (const auto d = DatumLesen(*wert, HeutigesDatum().jahr)) {
        return *d;
    }
    throw Bedienfehler("Der Stichtag \"" + *wert + "\" ist kein Datum der Form TT.MM.JJJJ.");
}

Statistikwahl wahlAusArgumenten(const Argumente& argumente) {
    Statistikwahl wahl;
    wahl.stichtag = stichtagAusArgument(argumente.Wert("stichtag"));
    if (const auto w = argumente.Wert("wochen")) {
        const auto n = ZahlAusText(*w);
        if (!n || *n < 1 || *n > 520) {
            throw Bedienfehler("Die Wochen \"" + *w + "\" sind keine Zahl von 1 bis 520.");
        }
        wahl.langeWegWochen = *n;
    }
    if (const auto w = argumente.Wert("ohne-waehrung")) {
        if (*w == "euro" || *w == "eur") {
            wahl.ohneAngabe = Waehrung::Euro;
        } else if (*w == "dm") {
            wahl.ohneAngabe = Waehrung::DM;
        } else {
            throw Bedienfehler("--ohne-waehrung nimmt euro oder dm, nicht \"" + *w + "\".");
        }
    }
    if (const auto nach = argumente.Wert("nach")) {
        wahl.gruppierungen.clear();
        std::size_t anfang = 0;
        while (anfang <= nach->size()) {
            const std::size_t ende = std::min(nach->find(',', anfang), nach->size());
            const std::string name = nach->substr(anfang, ende - anfang);
            const auto g = GruppierungAusName(name);
            if (!g) {
                throw Bedienfehler("Nach \"" + name +
                                   "\" lässt sich nicht zählen: erwartet wird ein Feldname wie "
                                   "sachgebiet, standort, verlag, autor oder jahrzehnt.");
            }
            wahl.gruppierungen.push_back(*g);
            anfang = ende + 1;
        }
    }
    return wahl;
}

void textSchreiben(std::ostream& aus, const Statistik& s) {
    std::string t;
    t += "Stichtag: " + DatumAlsText(s.stichtag) + "\n";
    t += "Karten: " + zahl(s.karten) + "\n";
    t += "Markiert: " + zahl(s.markiert) + "\n";
    t += "Verliehen: " + zahl(s.verliehen) + " (lange weg: " + zahl(s.langeWeg) + ")\n";
    t += "Geliehen: " + zahl(s.geliehen) + " (überfällig: " + zahl(s.ueberfaellig) + ")\n";
    t += "Wert: " + EuroText(s.wert.InEuroCent()) + " aus " + zahl(s.mitPreis) +
         (s.mitPreis == 1 ? " Preis" : " Preisen");
    if (s.inDm > 0) {
        t += "; " + zahl(s.inDm) + " in DM, umgerechnet zu 1,95583 DM je Euro";
    }
    if (s.ohneWaehrung > 0) {
        t += "; " + zahl(s.ohneWaehrung) + " ohne Währung, als " +
             (s.ohneAngabe == Waehrung::DM ? "DM" : "Euro") + " gezählt";
    }
    t += "\n";
    t += "Ohne Preis: " + zahl(s.ohnePreis) + "\n";
    t += "Unlesbare Preise: " + zahl(static_cast<std::int64_t>(s.unlesbar.size())) + "\n";
    for (const auto& [gruppierung, gruppen] : s.gruppen) {
        t += "\nNach " + Gruppierungsname(gruppierung) + " (" +
             zahl(static_cast<std::int64_t>(gruppen.size())) + "):\n";
        if (gruppen.empty()) {
            t += "  keine\n";
        }
        for (const Statistikgruppe& g : gruppen) {
            t += rechts(zahl(g.karten), 9) + "  " + rechts(EuroText(g.wert.InEuroCent()), 16) +
                 "  " + gruppentext(g) + "\n";
        }
    }
    if (!s.unlesbar.empty()) {
        t += "\nUnlesbare Preise (" + zahl(static_cast<std::int64_t>(s.unlesbar.size())) + "):\n";
        for (const UnlesbarerPreis& u : s.unlesbar) {
            t += "  Position " + std::to_string(static_cast<std::int64_t>(u.position) + 1) + " | " +
                 WertMaskieren(Cp1252NachUtf8(u.matchCode)) + " | " +
                 WertMaskieren(Cp1252NachUtf8(u.preis)) + "\n";
        }
    }
    aus << t;
}

void jsonSchreiben(std::ostream& aus, const Statistik& s) {
    const auto n = [](std::int64_t x) { return std::to_string(x); };
    std::string t = "{\n";
    t += "  \"Stichtag\": \"" + DatumIso(s.stichtag) + "\",\n";
    t += "  \"Karten\": " + n(s.karten) + ",\n";
    t += "  \"Markiert\": " + n(s.markiert) + ",\n";
    t += "  \"Verliehen\": " + n(s.verliehen) + ",\n";
    t += "  \"LangeWeg\": " + n(s.langeWeg) + ",\n";
    t += "  \"Geliehen\": " + n(s.geliehen) + ",\n";
    t += "  \"Ueberfaellig\": " + n(s.ueberfaellig) + ",\n";
    t += "  \"Wert\": {\"Cent\": " + n(s.wert.InEuroCent()) + ", \"MitPreis\": " + n(s.mitPreis) +
         ", \"InDM\": " + n(s.inDm) + ", \"OhneWaehrung\": " + n(s.ohneWaehrung) +
         ", \"OhneWaehrungAls\": \"" + (s.ohneAngabe == Waehrung::DM ? "DM" : "EUR") +
         "\", \"OhnePreis\": " + n(s.ohnePreis) + "},\n";
    t += "  \"Unlesbar\": [";
    for (std::size_t i = 0; i < s.unlesbar.size(); ++i) {
        const UnlesbarerPreis& u = s.unlesbar[i];
        t += (i ? ",\n    " : "\n    ");
        t += "{\"Position\": " + n(static_cast<std::int64_t>(u.position) + 1) +
             ", \"MatchCode\": " + JsonText(Cp1252NachUtf8(u.matchCode)) +
             ", \"Preis\": " + JsonText(Cp1252NachUtf8(u.preis)) + "}";
    }
    t += s.unlesbar.empty() ? "],\n" : "\n  ],\n";
    t += "  \"Gruppen\": {";
    for (std::size_t k = 0; k < s.gruppen.size(); ++k) {
        const auto& [gruppierung, gruppen] = s.gruppen[k];
        t += (k ? ",\n    " : "\n    ");
        t += "\"" + Gruppierungsname(gruppierung) + "\": [";
        for (std::size_t i = 0; i < gruppen.size(); ++i) {
            const Statistikgruppe& g = gruppen[i];
            t += (i ? ",\n      " : "\n      ");
            t += "{\"Art\": \"" + gruppenart(g) + "\", \"Text\": " +
                 (g.art == Statistikgruppe::Art::Text ? JsonText(Cp1252NachUtf8(g.text))
                                                      : std::string("null"));
            if (gruppierung.jahrzehnt && g.art == Statistikgruppe::Art::Text) {
                t += ", \"Jahrzehnt\": " + n(g.jahrzehnt);
            }
            t += ", \"Karten\": " + n(g.karten) + ", \"MitPreis\": " + n(g.mitPreis) +
                 ", \"Cent\": " + n(g.wert.InEuroCent()) + "}";
        }
        t += gruppen.empty() ? "]" : "\n    ]";
    }
    t += s.gruppen.empty() ? "}\n}\n" : "\n  }\n}\n";
    aus << t;
}

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(
        aufruf.argumente,
        {{"nach", true}, {"ohne-waehrung", true}, {"stichtag", true}, {"wochen", true}, {"json"}});
    argumente.AnzahlPruefen(1, 1, "Es fehlt die Datendatei der Kartei.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    const Statistikwahl wahl = wahlAusArgumenten(argumente);
    Statistik s = StatistikErmitteln(dateien, wahl);
    GruppenDeutschOrdnen(s);
    if (argumente.Hat("json")) {
        jsonSchreiben(aufruf.aus, s);
    } else {
        textSchreiben(aufruf.aus, s);
    }
    return Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlStatistik{
    "statistik", "zählt Karten, Ausleihen und den Wert der Sammlung, auch nach Feldern",
    "kartei statistik DATEI.KRT [--nach FELD,...] [--ohne-waehrung euro|dm] "
    "[--stichtag TT.MM.JJJJ] [--wochen N] [--json]",
    Hilfe, ausfuehren};

}  // namespace folian::cli
