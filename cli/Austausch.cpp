// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Austausch.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "austausch/Ausfuhr.h"
#include "austausch/Einfuhr.h"
#include "austausch/Format.h"
#include "austausch/Formatfehler.h"
#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Eingabe.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Kartenimport.h"
#include "store/Meldefehler.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

using namespace folian::austausch;

struct Importoptionen {
    std::string quelle;
    Kartendateien ziel;
    std::optional<Format> format;
    Leseoptionen lesen;
    bool hinzufuegen = false;
    bool teilweise = false;
    std::optional<Dublettenwahl> dubletten;
};

Format formatAusName(const std::string& name, bool schreiben) {
    const std::optional<Format> f = FormatAusName(name);
    if (!f || (schreiben && !Angaben(*f).schreibbar)) {
        throw Bedienfehler("Unbekanntes Format \"" + name + "\" für --format; möglich sind " +
                           Formatnamen(schreiben) + ".");
    }
    return *f;
}

bool terminal(const std::ostream& strom, int fd) {
    const std::ostream* standard = fd == 2 ? static_cast<const std::ostream*>(&std::cerr)
                                           : static_cast<const std::ostream*>(&std::cout);
    return &strom == standard && isatty(fd) == 1;
}

// The progress on a terminal: one line written over again.
class Fortschrittszeile {
  public:
    Fortschrittszeile(std::ostream& aus, bool an) : aus_(aus), an_(an) {}
    ~Fortschrittszeile() { Loeschen(); }
    void Zeigen(std::uint64_t gelesen, std::uint64_t groesse, std::int64_t karten) {
        if (!an_) {
            return;
        }
        std::string zeile = "\rImport: " + std::to_string(karten) + " Karten";
        if (groesse > 0) {
            zeile += ", " + std::to_string(gelesen * 100 / groesse) + " %";
        }
        aus_ << zeile << "   " << std::flush;
        sichtbar_ = true;
    }
    void Loeschen() {
        if (sichtbar_) {
            aus_ << "\r" << std::string(60, ' ') << "\r" << std::flush;
            sichtbar_ = false;
        }
    }

  private:
    std::ostream& aus_;
    bool an_;
    bool sichtbar_ = false;
};

Importoptionen importoptionen(const std::vector<std::string>& argumente) {
    const Argumente a(argumente, {{"format", true},
                                  {"hinzufuegen"},
                                  {"teilweise"},
                                  {"dubletten", true},
                                  {"kodierung", true}});
    a.AnzahlPruefen(2, 2, "Es fehlen die Quelldatei und die Datendatei der Kartei.");
    Importoptionen o;
    o.quelle = a.Positionen()[0];
    o.ziel = KarteiAusArgument(a.Positionen()[1]);
    if (const auto f = a.Wert("format")) {
        o.format = formatAusName(*f, false);
    }
    o.hinzufuegen = a.Hat("hinzufuegen");
    o.teilweise = a.Hat("teilweise");
    if (const auto d = a.Wert("dubletten")) {
        if (*d == "ueberspringen") {
            o.dubletten = Dublettenwahl::Ueberspringen;
        } else if (*d == "hinzufuegen") {
            o.dubletten = Dublettenwahl::Hinzufuegen;
        } else if (*d == "fragen") {
            o.dubletten = Dublettenwahl::Fragen;
        } else {
            throw Bedienfehler("Unbekannte Wahl \"" + *d +
                               "\" für --dubletten; möglich sind ueberspringen, hinzufuegen, "
                               "fragen.");
        }
        if (!o.hinzufuegen) {
            throw Bedienfehler("--dubletten gilt nur mit --hinzufuegen.");
        }
    }
    if (const auto k = a.Wert("kodierung")) {
        if (*k == "utf-8") {
            o.lesen.kodierung = Textkodierung::Utf8;
        } else if (*k == "windows-1252") {
            o.lesen.kodierung = Textkodierung::Windows1252;
        } else {
            throw Bedienfehler("Unbekannte Kodierung \"" + *k +
                               "\" für --kodierung; möglich sind utf-8, windows-1252.");
        }
    }
    return o;
}

// One answer typed at the terminal: the first letter of one of `wahl`.
char antwort(std::ostream& fehler, const std::string& frage, std::string_view wahl) {
    for (;;) {
        fehler << frage << std::flush;
        std::string zeile;
        if (!std::getline(std::cin, zeile)) {
            return wahl[0];
        }
        if (!zeile.empty() && wahl.find(zeile[0]) != std::string_view::npos) {
            return zeile[0];
        }
    }
}

}  // namespace

bool AustauschImportGemeint(const std::vector<std::string>& argumente) {
    std::vector<std::string> positionen;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (a == "--") {
            positionen.insert(positionen.end(), argumente.begin() + static_cast<long>(i) + 1,
                              argumente.end());
            break;
        }
        for (const char* option : {"--format", "--hinzufuegen", "--teilweise", "--dubletten"}) {
            if (a == option || a.rfind(std::string(option) + "=", 0) == 0) {
                return true;
            }
        }
        if (a.rfind("--", 0) != 0) {
            positionen.push_back(a);
        } else if (a == "--trenner" || a == "--kodierung" || a == "--matchcode") {
            ++i;  // its value
        }
    }
    if (positionen.empty() || !Dateisystem::Existiert(positionen[0])) {
        return false;
    }
    try {
        const Erkennung e = FormatErkennen(positionen[0]);
        return e.format ? *e.format != Format::Ascii : !e.text;
    } catch (const DateiFehler&) {
        return false;  // the ASCII import reports it as it always did
    }
}

int AustauschImport(const Aufruf& aufruf) {
    Importoptionen o = importoptionen(aufruf.argumente);
    if (!Dateisystem::Existiert(o.quelle)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, o.quelle);
    }
    if (o.hinzufuegen) {
        if (!Dateisystem::Existiert(o.ziel.Tagdatei)) {
            throw Bedienfehler("Die Kartei \"" + o.ziel.Datendatei +
                               "\" gibt es noch nicht; ohne --hinzufuegen legt der Import sie an.");
        }
    } else {
        try {
            ZielPruefen(o.ziel);
        } catch (const ZielVorhanden& vorhanden) {
            throw Bedienfehler(std::string(vorhanden.what()) +
                               " Karten zu einer bestehenden Kartei fügt --hinzufuegen hinzu.");
        }
    }
    bool erkannt = false;
    if (!o.format) {
        const Erkennung e = FormatErkennen(o.quelle);
        if (!e.format) {
            throw Bedienfehler("Das Format von \"" + o.quelle + "\" ist nicht zu erkennen (" +
                               e.grund + "); bitte mit --format nennen: " + Formatnamen(false) +
                               ".");
        }
        o.format = *e.format;
        erkannt = true;
    }
    aufruf.aus << "Format: " << Angaben(*o.format).titel << (erkannt ? " (erkannt)" : "") << '\n'
               << std::flush;

    Fortschrittszeile fortschritt(aufruf.fehler, terminal(aufruf.fehler, 2));
    Verlustbericht bericht([&](std::string_view zeile) {
        fortschritt.Loeschen();
        aufruf.fehler << ZeileMaskieren(std::string(zeile)) << '\n';
    });
    Einfuhrauftrag auftrag;
    auftrag.quelle = o.quelle;
    auftrag.format = *o.format;
    auftrag.lesen = o.lesen;
    auftrag.ziel = o.ziel;
    auftrag.hinzufuegen = o.hinzufuegen;
    auftrag.teilweise = o.teilweise;
    // Without a choice: asked once at the first duplicate on a terminal, else skipped.
    const bool fragenMoeglich = isatty(0) == 1 && terminal(aufruf.fehler, 2);
    std::optional<Dublettenwahl> wahl = o.dubletten;
    if (!wahl && !fragenMoeglich) {
        wahl = Dublettenwahl::Ueberspringen;
    }
    auftrag.dubletten = wahl.value_or(Dublettenwahl::Fragen);
    Einfuhrbegleitung begleitung;
    begleitung.fortschritt = [&](std::uint64_t gelesen, std::uint64_t groesse,
                                 std::int64_t karten) {
        fortschritt.Zeigen(gelesen, groesse, karten);
    };
    begleitung.dublette = [&](const TKarte& neu, const std::vector<Dublette>& vorhanden) {
        fortschritt.Loeschen();
        const std::string titel = Cp1252NachUtf8(neu.Text(Feld::MatchCode));
        const std::string beschreibung = "\u201E" + titel + "\u201C ist dasselbe Buch wie \u201E" +
                                         Cp1252NachUtf8(vorhanden.front().matchCode) + "\u201C.";
        if (!wahl) {
            const char a = antwort(aufruf.fehler,
                                   beschreibung +
                                       " Dubletten: (u)eberspringen, (h)inzufügen oder (e)inzeln "
                                       "fragen? ",
                                   "uhe");
            wahl = a == 'u'   ? Dublettenwahl::Ueberspringen
                   : a == 'h' ? Dublettenwahl::Hinzufuegen
                              : Dublettenwahl::Fragen;
            if (*wahl != Dublettenwahl::Fragen) {
                return *wahl == Dublettenwahl::Hinzufuegen ? Dublettenantwort::Hinzufuegen
                                                           : Dublettenantwort::Ueberspringen;
            }
        } else if (*wahl != Dublettenwahl::Fragen) {
            return *wahl == Dublettenwahl::Hinzufuegen ? Dublettenantwort::Hinzufuegen
                                                       : Dublettenantwort::Ueberspringen;
        }
        return antwort(aufruf.fehler, beschreibung + " (u)eberspringen oder (h)inzufügen? ",
                       "uh") == 'h'
                   ? Dublettenantwort::Hinzufuegen
                   : Dublettenantwort::Ueberspringen;
    };
    Einfuhrergebnis ergebnis;
    try {
        ergebnis = Einfuehren(auftrag, bericht, begleitung);
    } catch (const Formatfehler& f) {
        fortschritt.Loeschen();
        throw Bedienfehler(f.what());
    } catch (const ZielVorhanden& vorhanden) {
        throw Bedienfehler(vorhanden.what());
    }
    fortschritt.Loeschen();
    if (!ergebnis.geschrieben) {
        if (!o.teilweise) {
            aufruf.fehler << "Die lesbaren Einträge übernimmt \"kartei import --teilweise\".\n";
        }
        return Ausgang::Bedienfehler;
    }
    return bericht.UnlesbareSaetze() > 0 || ergebnis.abbruch ? Ausgang::ProblemeGefunden
                                                             : Ausgang::Erfolg;
}

bool AustauschExportGemeint(const std::vector<std::string>& argumente) {
    for (const std::string& a : argumente) {
        if (a == "--") {
            break;
        }
        if (a == "--format" || a.rfind("--format=", 0) == 0) {
            return true;
        }
    }
    return false;
}

int AustauschExport(const Aufruf& aufruf) {
    const Argumente a(aufruf.argumente, {{"format", true}});
    a.AnzahlPruefen(2, 2, "Es fehlen die Datendatei der Kartei und die Zieldatei.");
    const Kartendateien dateien = KarteiAusArgument(a.Positionen()[0]);
    const std::string& ziel = a.Positionen()[1];
    const Format format = formatAusName(a.Wert("format").value_or(""), true);
    std::int64_t anzahl = 0;
    try {
        anzahl = austausch::Ausfuehren(dateien, ziel, format);
    } catch (const Meldefehler& f) {
        throw Bedienfehler(f.what());
    }
    aufruf.aus << anzahl << " Karten exportiert (" << Angaben(format).titel << ")\n";
    return Ausgang::Erfolg;
}

}  // namespace folian::cli
