// SPDX-License-Identifier: GPL-3.0-or-later
// kartei hinzufuegen DATEI.KRT Feld=Wert ...: adds one card as the save of a new card does.

#include <array>
#include <optional>
#include <string>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "cli/Kartenausgabe.h"
#include "search/Dubletten.h"
#include "search/Isbn.h"
#include "store/Dateisystem.h"
#include "store/Feld.h"
#include "store/Indexersetzung.h"
#include "store/Kartensperre.h"
#include "store/TKartei.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Fügt der Kartei eine Karte hinzu, genau wie das Speichern einer neuen Karte im\n"
    "Programm: Hat die Kartei noch keine Tagdatei, werden ihre drei Dateien mit dieser\n"
    "Karte als einziger angelegt (eine Daten- oder Indexdatei, die schon etwas enthält,\n"
    "wird dabei nicht überschrieben, sondern abgelehnt); sonst kommt die Karte an die\n"
    "nächste freie Stelle der Datendatei und an ihren Platz im Index. Wie im Programm\n"
    "entsteht dabei die Liste \"vemo.idx\" im Arbeitsverzeichnis. Ausgegeben wird die\n"
    "Position der neuen Karte (gezählt ab 1) als Zahl auf einer Zeile.\n"
    "\n"
    "Felder (Groß- und Kleinschreibung wie angegeben, jedes höchstens einmal):\n"
    "  MatchCode Titel Untertitel Autor Verlag Reihe Sachgebiet Band ISBN Jahr Auflage\n"
    "  Seiten Preis Standort Gelvon Rueck Verlan Verlam Bemerkung Markiert\n"
    "Nicht genannte Felder bleiben leer. Ohne MatchCode= wird der MatchCode wie beim\n"
    "Speichern im Programm gebildet: Titel, \", \" und Untertitel. Ein leerer MatchCode\n"
    "wird abgelehnt. Markiert ist 1 (markiert) oder 0 (nicht markiert, so ohne Angabe).\n"
    "Ein Text, der länger ist als sein Feld, wird auf die Höchstlänge gekürzt (MatchCode\n"
    "50, Titel 80, Jahr 4 Zeichen ...); ein Hinweis darauf erscheint auf der\n"
    "Fehlerausgabe. Die Werte werden sonst unverändert gespeichert (ein \\n bleibt ein\n"
    "Backslash und ein n).\n"
    "\n"
    "Dubletten: Beschreibt die Karte ein Buch, das schon in der Kartei steht (gleiche\n"
    "ISBN, ob mit 10 oder 13 Ziffern, oder gleicher Titel und Autor ohne Rücksicht auf\n"
    "Groß- und Kleinschreibung, Leerzeichen und die Schreibung der Umlaute), wird sie\n"
    "nicht hinzugefügt: Die Fehlerausgabe nennt Position und MatchCode der vorhandenen\n"
    "Karte, der Rückgabewert ist 2. Eine ISBN mit falscher Prüfziffer (oder 13 Ziffern\n"
    "ohne 978 oder 979 vorn) wird gespeichert, mit einem Hinweis auf der Fehlerausgabe.\n"
    "\n"
    "Optionen:\n"
    "  --dublette-erlauben  fügt die Karte auch hinzu, wenn sie eine Dublette ist\n";

// Refuses a card that the card file holds already, naming the cards found.
void dublettenAblehnen(const Kartendateien& dateien, const TKarte& karte) {
    const auto funde = DublettenSuchen(dateien, karte);
    if (funde.empty()) {
        return;
    }
    std::string meldung = "Die Karte ist wohl schon in der Kartei:";
    for (const Dublette& d : funde) {
        meldung += "\n  Position " + std::to_string(d.nummer + 1) + ", MatchCode \"" +
                   ZeileMaskieren(Cp1252NachUtf8(d.matchCode)) + "\" (" +
                   (d.grund.isbn && d.grund.titelUndAutor ? "gleiche ISBN, gleicher Titel und Autor"
                    : d.grund.isbn                        ? "gleiche ISBN"
                                                          : "gleicher Titel und Autor") +
                   ")";
    }
    throw Bedienfehler(meldung + "\nMit --dublette-erlauben wird sie trotzdem hinzugefügt.");
}

struct Angabe {
    std::optional<Feld> feld;  // none: Markiert
    std::string wert;          // UTF-8 as given
};

std::string feldnamenListe() {
    std::string liste;
    for (const Ausgabefeld& f : Ausgabefelder) {
        liste += liste.empty() ? "" : ", ";
        liste += f.name;
    }
    return liste;
}

bool gleichOhneGrossschreibung(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (klein(a[i]) != klein(b[i])) {
            return false;
        }
    }
    return true;
}

Angabe angabeLesen(const std::string& argument) {
    const auto gleich = argument.find('=');
    if (gleich == std::string::npos) {
        throw Bedienfehler("\"" + argument + "\" hat nicht die Form Feld=Wert.");
    }
    const std::string name = argument.substr(0, gleich);
    Angabe angabe{std::nullopt, argument.substr(gleich + 1)};
    for (const Ausgabefeld& f : Ausgabefelder) {
        if (f.name == name) {
            angabe.feld = f.feld;
            return angabe;
        }
    }
    std::string meldung = "Unbekanntes Feld \"" + name + "\".";
    for (const Ausgabefeld& f : Ausgabefelder) {
        if (gleichOhneGrossschreibung(f.name, name)) {
            meldung += " Gemeint ist wohl \"" + std::string(f.name) + "\".";
        }
    }
    throw Bedienfehler(meldung + " Felder sind: " + feldnamenListe() + ".");
}

std::string_view feldname(const std::optional<Feld>& feld) {
    return feld ? Beschreibung(*feld).name : std::string_view("Markiert");
}

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {{"dublette-erlauben"}});
    argumente.AnzahlPruefen(1, SIZE_MAX, "Es fehlt die Datendatei der Kartei.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);

    // Every argument is checked before the card file is touched.
    std::array<std::optional<std::string>, Kartenfelder.size()> texte;  // Windows-1252
    std::optional<std::uint16_t> markiert;
    std::array<bool, Ausgabefelder.size()> gesehen{};
    for (std::size_t i = 1; i < argumente.Positionen().size(); ++i) {
        const Angabe angabe = angabeLesen(argumente.Positionen()[i]);
        const std::string_view name = feldname(angabe.feld);
        for (std::size_t k = 0; k < Ausgabefelder.size(); ++k) {
            if (Ausgabefelder[k].name == name) {
                if (gesehen[k]) {
                    throw Bedienfehler("Das Feld " + std::string(name) +
                                       " ist mehrfach angegeben.");
                }
                gesehen[k] = true;
            }
        }
        if (!angabe.feld) {
            if (angabe.wert != "0" && angabe.wert != "1") {
                throw Bedienfehler("Markiert muss 1 oder 0 sein, nicht \"" + angabe.wert + "\".");
            }
            markiert = static_cast<std::uint16_t>(angabe.wert == "1" ? 1 : 0);
            continue;
        }
        texte[static_cast<std::size_t>(*angabe.feld)] = TextFuerKarte(angabe.wert, name);
    }
    const auto& matchCode = texte[static_cast<std::size_t>(Feld::MatchCode)];
    if (matchCode && matchCode->empty()) {
        throw Bedienfehler(
            "Sie haben keinen MatchCode angegeben, daher ist eine Sicherung nicht möglich.");
    }

    TKarte karte;  // zero bytes behind every text
    karte.MarkiertSetzen(markiert.value_or(0));
    for (const Feldbeschreibung& f : Kartenfelder) {
        const auto& text = texte[static_cast<std::size_t>(f.feld)];
        if (!text) {
            continue;
        }
        if (text->size() > f.maximum) {
            aufruf.fehler << "Hinweis: Das Feld " << f.name << " wird auf " << f.maximum
                          << " Zeichen gekürzt.\n";
        }
        karte.TextSetzen(f.feld, *text);
    }
    if (!matchCode) {
        // The proposal of the save: title, ", ", subtitle, cut to the MatchCode's maximum.
        std::string vorschlag(karte.Text(Feld::Titel));
        vorschlag += ", ";
        vorschlag += karte.Text(Feld::Untertitel);
        karte.TextSetzen(Feld::MatchCode, vorschlag);
    }

    const Isbnbefund isbn = IsbnPruefen(karte.Text(Feld::ISBN));
    if (IsbnFragwuerdig(isbn)) {
        aufruf.fehler << "Hinweis: Die ISBN \""
                      << ZeileMaskieren(Cp1252NachUtf8(karte.Text(Feld::ISBN)))
                      << "\" ist fehlerhaft: " << IsbnMangel(isbn) << '\n';
    }
    TKartei kartei;
    kartei.DateienSetzen(dateien);
    kartei.Karte = karte;
    if (!kartei.TagdateiVorhanden()) {
        // Creating the first card truncates the data and the index file. A file of that name
        // that holds something is no card file waiting for its first card (a mistyped name, or a
        // card file that lost its tag file) and must not be overwritten.
        // A data file of whole records without index and tag file is what an interrupted
        // first card or import leaves; it holds no committed card and is written anew.
        const bool angefangen = AngefangeneAnlage(dateien);
        for (const std::string& datei : {dateien.Datendatei, dateien.Indexdatei}) {
            const auto groesse = Dateisystem::Groesse(datei);
            if (groesse && *groesse > 0 && !angefangen) {
                throw Bedienfehler("Die Datei \"" + datei +
                                   "\" besteht schon, ihre Kartei hat aber "
                                   "keine Tagdatei \"" +
                                   dateien.Tagdatei +
                                   "\". Eine neue Kartei wird nur angelegt, wo ihre Dateien "
                                   "fehlen oder leer sind; die Datei bleibt unverändert.");
            }
        }
        kartei.ErsteKarteAnlegen();
    } else {
        // The question and the addition under one lock: no other program adds the same book in
        // between.
        const Kartensperre sperre(kartei.Datendatei);
        if (!argumente.Hat("dublette-erlauben")) {
            dublettenAblehnen(dateien, karte);
        }
        kartei.KarteHinzufuegen();
    }
    aufruf.aus << static_cast<std::int64_t>(kartei.Position) + 1 << '\n';
    return Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlHinzufuegen{
    "hinzufuegen", "fügt einer Kartei eine Karte hinzu",
    "kartei hinzufuegen DATEI.KRT Feld=Wert ... [--dublette-erlauben]", Hilfe, ausfuehren};

}  // namespace folian::cli
