// SPDX-License-Identifier: GPL-3.0-or-later
// kartei suche DATEI.KRT WORT [--feld ...] [--json]: lists the positions (or, as JSON, the cards)
// that contain a word, found by the same search pass as the card window's search commands.

#include <array>
#include <string>
#include <string_view>

#include "cli/Argumente.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "cli/Kartenausgabe.h"
#include "cli/Kartenleser.h"
#include "search/Suchlauf.h"
#include "search/Suchtext.h"
#include "store/Dateinamen.h"
#include "store/Indexersetzung.h"
#include "store/TKartei.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Sucht WORT in den Karten und gibt die Positionen aller Treffer (gezählt ab 1) in der\n"
    "Reihenfolge des Index aus, eine je Zeile, danach eine Zeile \"N Treffer\". Es sind\n"
    "genau die Karten, die die Suche im Kartenfenster nacheinander anbietet. Die Kartei\n"
    "wird nur gelesen.\n"
    "\n"
    "Eine Karte trifft, wenn WORT in einem der Felder vorkommt; Groß- und Kleinschreibung\n"
    "zählen dabei nur bei Umlauten, ß und anderen Zeichen außerhalb von A bis Z (\"goethe\"\n"
    "findet \"GOETHE\", \"ä\" aber nicht \"Ä\"). Nur --feld exakt vergleicht den ganzen\n"
    "MatchCode Zeichen für Zeichen.\n"
    "\n"
    "Optionen:\n"
    "  --feld FELD  welche Felder durchsucht werden:\n"
    "                 exakt       der MatchCode ist genau WORT\n"
    "                 matchcode   der MatchCode enthält WORT\n"
    "                 titel       Titel oder Untertitel\n"
    "                 autor       Autor\n"
    "                 sachgebiet  Sachgebiet\n"
    "                 band        Band\n"
    "                 verlag      Verlag\n"
    "                 bemerkung   Bemerkung\n"
    "                 isbn        ISBN: eine ganze ISBN findet dieselbe ISBN, ob mit 10\n"
    "                             oder 13 Ziffern, mit oder ohne Bindestriche; ein\n"
    "                             Teil findet die Karten, deren ISBN diese Ziffern hat\n"
    "                 alle        alle Felder außer der Bemerkung (Vorgabe)\n"
    "  --json       statt der Positionen ein JSON-Array der Treffer, ein Objekt je Karte\n"
    "               wie bei \"kartei zeigen --json\", vorne ergänzt um \"Position\" (die\n"
    "               Position der Karte als Zahl, gezählt ab 1); keine Zeile \"N Treffer\".\n"
    "               Ohne Treffer ist es das leere Array [].\n";

struct Feldname {
    std::string_view name;
    Suchfeld feld;
};

constexpr std::array<Feldname, 10> Feldnamen{{
    {"exakt", Suchfeld::ExakterMatchCode},
    {"matchcode", Suchfeld::MatchCode},
    {"titel", Suchfeld::Titel},
    {"autor", Suchfeld::Autor},
    {"sachgebiet", Suchfeld::Sachgebiet},
    {"band", Suchfeld::Band},
    {"verlag", Suchfeld::Verlag},
    {"bemerkung", Suchfeld::Bemerkung},
    {"isbn", Suchfeld::ISBN},
    {"alle", Suchfeld::GesamteKarte},
}};

Suchfeld feldAusName(const std::string& name) {
    for (const auto& f : Feldnamen) {
        if (f.name == name) {
            return f.feld;
        }
    }
    std::string erlaubt;
    for (const auto& f : Feldnamen) {
        erlaubt += (erlaubt.empty() ? "" : ", ") + std::string(f.name);
    }
    throw Bedienfehler("Unbekanntes Feld \"" + name + "\" für --feld; möglich sind " + erlaubt +
                       ".");
}

std::string suchwortAusArgument(const std::string& utf8) {
    if (utf8.empty()) {
        throw Bedienfehler("Das Suchwort ist leer.");
    }
    Umwandlung u = Utf8NachCp1252(utf8);
    if (u.ungueltigesUtf8) {
        throw Bedienfehler("Das Suchwort ist kein gültiges UTF-8.");
    }
    if (u.unzulaessig) {
        throw Bedienfehler("Das Zeichen " + ZeichenMitCodepunkt(*u.unzulaessig) +
                           " im Suchwort gibt es im Zeichensatz der Kartei (Windows-1252) "
                           "nicht; keine Karte kann es enthalten.");
    }
    return std::move(u.text);
}

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {{"feld", true}, {"json"}});
    argumente.AnzahlPruefen(2, 2, "Es fehlen die Datendatei der Kartei und das Suchwort.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    const Suchfeld feld = feldAusName(argumente.Wert("feld").value_or("alle"));
    const std::string wort = suchwortAusArgument(argumente.Positionen()[1]);

    TKartei kartei;
    kartei.DateienSetzen(dateien);
    // One shared lock from the search to the last card shown: the hits and the cards printed
    // for them come from the same card file.
    const Lesesperre sperre(dateien);
    // All hits are collected first, so that a file error midway gives no half list.
    const auto treffer = AlleTreffer(kartei, Suchwort(feld, wort));
    if (argumente.Hat("json")) {
        Kartenleser leser(dateien);
        JsonKartenliste liste(aufruf.aus);
        for (const std::int32_t p : treffer) {
            leser.VerweisePruefen(p, p + 1);
        }
        for (const std::int32_t p : treffer) {
            liste.Karte(leser.Karte(p), static_cast<std::int64_t>(p) + 1);
        }
        liste.Beenden();
        return Ausgang::Erfolg;
    }
    for (const std::int32_t p : treffer) {
        aufruf.aus << static_cast<std::int64_t>(p) + 1 << '\n';
    }
    aufruf.aus << treffer.size() << " Treffer\n";
    return Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlSuche{
    "suche", "listet die Positionen der Karten, die ein Suchwort enthalten",
    "kartei suche DATEI.KRT WORT [--feld FELD] [--json]", Hilfe, ausfuehren};

}  // namespace folian::cli
