// SPDX-License-Identifier: GPL-3.0-or-later
// kartei export DATEI.KRT ZIEL --trenner tab|komma|semikolon [--anfuehrungszeichen] [--rfc4180]:
// writes every card as a line of delimited text, through the same export as the card window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Argumente.h"
#include "cli/Austausch.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "output/AsciiExport.h"
#include "store/TKartei.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Schreibt alle Karten in der Reihenfolge des Index in die Textdatei ZIEL: zuerst eine\n"
    "Kopfzeile mit den achtzehn Feldnamen (MatchCode, Titel, ... Verlam), dann eine Zeile je\n"
    "Karte mit ihren achtzehn Feldern, getrennt durch das gewählte Trennzeichen. Markierung\n"
    "und Bemerkung werden nicht ausgegeben. Jede Zeile endet mit CR LF, die Texte stehen im\n"
    "Zeichensatz der Kartei (Windows-1252). Ohne --rfc4180 entstehen genau die Bytes, die der\n"
    "Export im Kartenfenster schreibt.\n"
    "\n"
    "ZIEL wird ersetzt, wenn es schon besteht; die Datei entsteht daneben und erhält ihren\n"
    "Namen erst, wenn sie vollständig ist. Die Kartei wird nur gelesen.\n"
    "\n"
    "Optionen:\n"
    "  --trenner T           das Trennzeichen: tab, komma oder semikolon\n"
    "  --anfuehrungszeichen  jeder Feldname und jedes Feld steht in Anführungszeichen\n"
    "  --rfc4180             Anführungszeichen nur um Felder, die das Trennzeichen, ein\n"
    "                        Anführungszeichen oder einen Zeilenumbruch enthalten, und\n"
    "                        Anführungszeichen im Feld verdoppelt, so dass\n"
    "                        Tabellenprogramme jedes Feld richtig lesen (mit\n"
    "                        --anfuehrungszeichen: jedes Feld in Anführungszeichen)\n"
    "\n"
    "Ohne --rfc4180 bleibt der Feldtext unverändert: ein Trennzeichen im Feld ergibt eine\n"
    "Spalte zu viel, ein Anführungszeichen im Feld wird nicht verdoppelt. Nur mit --rfc4180\n"
    "liest \"kartei import\" jede Karte unverändert zurück; ohne die Option kommt ein Feld mit\n"
    "dem Trennzeichen oder einem Zeilenumbruch (CR oder LF) nicht als dasselbe Feld zurück,\n"
    "und der Import meldet die Zeile.\n"
    "\n"
    "Formate anderer Programme: Mit --format F statt --trenner schreibt der Export alle\n"
    "Karten in der Reihenfolge des Index als\n"
    "  tellico    Tellico-Sammlung (.tc) von Büchern, mit eigenen Feldern für MatchCode,\n"
    "             Standort, Ausleihe und Markierung und verliehenen Karten als Ausleihen\n"
    "  bibtex     BibTeX, ein @book je Karte mit festem Schlüssel aus Autor, Jahr und Titel\n"
    "  csv-utf8   CSV in UTF-8 mit Kopfzeile der Beschriftungen des Kartenfensters\n"
    "  jsonl      JSON Lines, ein Objekt je Karte mit den Schlüsseln von \"zeigen --json\"\n"
    "\"kartei import\" liest jede dieser Dateien wieder zu denselben Karten (MatchCode, Felder,\n"
    "Bemerkung, Markierung). Nicht mitgenommen werden: in BibTeX ein Tabulator (als\n"
    "Leerzeichen) und ein einzelnes CR oder LF in der Bemerkung (als Zeilenumbruch CR LF); in\n"
    "Tellico Steuerzeichen außer Tabulator, CR und LF (als \"?\").\n";

char trennerAusName(const std::optional<std::string>& name) {
    if (!name) {
        throw Bedienfehler("Es fehlt das Trennzeichen: --trenner tab, komma oder semikolon.");
    }
    return TrennerAusName(*name, "--trenner");
}

int ausfuehren(const Aufruf& aufruf) {
    if (AustauschExportGemeint(aufruf.argumente)) {
        return AustauschExport(aufruf);
    }
    const Argumente argumente(aufruf.argumente,
                              {{"trenner", true}, {"anfuehrungszeichen"}, {"rfc4180"}});
    argumente.AnzahlPruefen(2, 2, "Es fehlen die Datendatei der Kartei und die Zieldatei.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    const std::string& ziel = argumente.Positionen()[1];
    Exportformat format;
    format.trenner = trennerAusName(argumente.Wert("trenner"));
    format.anfuehrungszeichen = argumente.Hat("anfuehrungszeichen");
    format.rfc4180 = argumente.Hat("rfc4180");

    TKartei kartei;
    kartei.DateienSetzen(dateien);
    Exportieren(kartei, ziel, format);
    aufruf.aus << static_cast<std::int64_t>(kartei.TagWert) + 1 << " Karten exportiert\n";
    return Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlExport{
    "export", "schreibt alle Karten als Text mit Trennzeichen (ASCII-Export)",
    "kartei export DATEI.KRT ZIEL --trenner tab|komma|semikolon [--anfuehrungszeichen] "
    "[--rfc4180]\n"
    "       kartei export DATEI.KRT ZIEL --format tellico|bibtex|csv-utf8|jsonl",
    Hilfe, ausfuehren};

}  // namespace folian::cli
