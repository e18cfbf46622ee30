// SPDX-License-Identifier: GPL-3.0-or-later
// kartei import QUELLE ZIEL.KRT [--trenner T] [--rfc4180] [--kodierung K] [--matchcode SPALTE]:
// creates a new card file from the lines of a delimited text file.

#include <optional>
#include <string>
#include <string_view>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Austausch.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "cli/Importspalten.h"
#include "output/AsciiEinlesen.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Kartenimport.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Legt die neue Kartei ZIEL.KRT (mit ZIEL.IDX und ZIEL.TAG) an und übernimmt jede Zeile\n"
    "der Textdatei QUELLE als eine Karte. Besteht eine der drei Dateien schon, wird nichts\n"
    "angelegt. Die Kartei entsteht genau so, als wären die Karten in der Reihenfolge der\n"
    "Zeilen einzeln gespeichert worden: Karten mit gleichem MatchCode stehen im Index in\n"
    "dieser Reihenfolge, und wie beim Speichern im Programm bleibt die Liste \"vemo.idx\"\n"
    "im Arbeitsverzeichnis zurück. Bricht der Import mit einem Fehler ab, entfernt er, was\n"
    "er angelegt hat. Solange er die Kartei anlegt, ist sie gesperrt; legt ein anderes\n"
    "Programm sie gerade an oder ändert es sie, wartet der Import kurz und gibt dann mit\n"
    "einer Meldung und dem Rückgabewert 3 auf, ohne etwas anzulegen.\n"
    "\n"
    "Die erste Zeile ist die Kopfzeile. Sie nennt die Spalten mit den Feldnamen des\n"
    "Exports (MatchCode, Titel, Untertitel, Autor, Verlag, Reihe, Sachgebiet, Band, ISBN,\n"
    "Jahr, Auflage, Seiten, Preis, Standort, Gelvon, Rueck, Verlan, Verlam) und mit\n"
    "Markiert (1, 0 oder leer) und Bemerkung: jede Auswahl davon in beliebiger\n"
    "Reihenfolge, jeder Name höchstens einmal. Fehlende Felder bleiben leer, eine\n"
    "unbekannte Spalte ist ein Bedienfehler. Der MatchCode kommt aus der Spalte MatchCode\n"
    "oder aus der mit --matchcode genannten; fehlen beide, wird er wie beim Speichern einer\n"
    "neuen Karte gebildet: Titel, \", \" und Untertitel. Ist die Spalte des MatchCodes in\n"
    "einer Zeile leer, erhält die Karte einen leeren MatchCode, wie ihn die Kartei erlaubt\n"
    "und der Export schreibt; solche Karten stehen im Index vor allen anderen.\n"
    "\n"
    "Jede weitere Zeile ist eine Karte, ihre Felder sind durch das Trennzeichen getrennt.\n"
    "Eine Zeile endet mit CR, LF oder CR LF.\n"
    "Stehen alle Namen der Kopfzeile in Anführungszeichen, wird jedes Feld jeder Zeile\n"
    "ohne sie gelesen, wie der Export mit Anführungszeichen es schreibt (ohne Verdoppeln;\n"
    "ein Feld endet erst an Anführungszeichen, Trennzeichen, Anführungszeichen; eine Zeile,\n"
    "in der das nicht eindeutig ist, wird gemeldet). Leere Zeilen werden übergangen.\n"
    "\n"
    "Eine Zeile, die sich nicht übernehmen lässt (eine falsche Zahl von Spalten, ein\n"
    "Zeichen, das es in Windows-1252 nicht gibt, Markiert nicht 1, 0 oder leer, ein\n"
    "Nullbyte), wird mit ihrer Nummer auf der Fehlerausgabe gemeldet und übersprungen; der\n"
    "Rückgabewert ist dann 1. Ein Text, der länger ist als sein Feld, wird auf dessen\n"
    "Höchstlänge gekürzt (MatchCode 50, Titel 80, Jahr 4 Zeichen ...) und ebenso gemeldet.\n"
    "Ausgegeben werden eine Zeile \"Format: ...\" mit dem Trennzeichen, der Form und der\n"
    "Kodierung, wie sie gelesen wurden, und eine Zeile\n"
    "  N Karten importiert, M Zeilen übersprungen.\n"
    "(mit \", davon L mit leerem MatchCode\" hinter \"importiert\", wenn Karten einen leeren\n"
    "MatchCode erhielten, und \", K Texte gekürzt\" vor dem Punkt, wenn Texte gekürzt\n"
    "wurden).\n"
    "\n"
    "Optionen:\n"
    "  --trenner T          tab, komma oder semikolon. Vorgabe: das erste davon in dieser\n"
    "                       Reihenfolge, das in der Kopfzeile vorkommt, sonst tab\n"
    "  --rfc4180            Felder in Anführungszeichen dürfen Trennzeichen,\n"
    "                       Zeilenumbrüche und verdoppelte Anführungszeichen (\"\")\n"
    "                       enthalten, wie \"kartei export --rfc4180\" und\n"
    "                       Tabellenprogramme sie schreiben\n"
    "  --kodierung K        utf-8 oder windows-1252 (so schreibt der Export des Programms).\n"
    "                       Vorgabe: utf-8, wenn die ganze Datei gültiges UTF-8 ist, sonst\n"
    "                       windows-1252. Ein Byte-Order-Mark (UTF-8) am Anfang wird\n"
    "                       übergangen. Ein Export, dessen Bytes zufällig auch gültiges\n"
    "                       UTF-8 sind (etwa \"Ã¤\"), kommt nur mit windows-1252 Byte für\n"
    "                       Byte zurück.\n"
    "  --matchcode SPALTE   der MatchCode kommt aus dieser Spalte der Kopfzeile (eine\n"
    "                       Spalte MatchCode bleibt dann unbenutzt); sie darf auch eine\n"
    "                       Spalte sein, die kein Feld ist\n"
    "\n"
    "Dateien anderer Programme: Ist QUELLE eine Tellico-Sammlung (.tc), eine GCstar-Sammlung\n"
    "(.gcs), ein Export von Goodreads oder LibraryThing, BibTeX, MARC 21 (MARCXML oder\n"
    "ISO 2709, auch die Antwort eines SRU-Katalogs), JSON Lines oder CSV (UTF-8) mit den\n"
    "Beschriftungen des Kartenfensters, wird das Format am Inhalt erkannt (oder mit --format\n"
    "genannt) und jeder Eintrag eine Karte. Was eine Karte nicht fassen kann, wird je Karte\n"
    "auf der Fehlerausgabe gemeldet: ein zu langer Text wird gekürzt, ein Zeichen außerhalb\n"
    "von Windows-1252 umschrieben (ł → l), und Angaben ohne eigenes Feld kommen als Zeilen\n"
    "\"Name: Wert\" in die Bemerkung, solange sie Platz hat. Die letzte Zeile zählt alles.\n"
    "Ist ein Eintrag unlesbar (fehlerhaftes XML, ein abgeschnittenes Zip-Archiv, offene\n"
    "Klammern in BibTeX, eine Zeile mit fehlender Spalte, eine andere Kodierung), nennt die\n"
    "Meldung seine Zeile, und es wird nichts geschrieben (Rückgabewert 2), außer mit\n"
    "--teilweise: dann werden die lesbaren Einträge übernommen (Rückgabewert 1). Auf einem\n"
    "Terminal zeigt eine Zeile den Fortschritt.\n"
    "\n"
    "  --format F           das Format der Quelle: ascii, csv-utf8, goodreads, librarything,\n"
    "                       tellico, gcstar, bibtex, marcxml, marc21, jsonl (Vorgabe: erkannt)\n"
    "  --hinzufuegen        die Karten kommen in die bestehende Kartei ZIEL.KRT; ohne die\n"
    "                       Option entsteht ZIEL.KRT neu. Eine Karte, die dasselbe Buch ist\n"
    "                       wie eine der Kartei (gleiche ISBN, oder gleicher Titel und Autor),\n"
    "                       ist eine Dublette\n"
    "  --dubletten D        was mit Dubletten geschieht: ueberspringen, hinzufuegen oder\n"
    "                       fragen (jede einzeln). Vorgabe: auf einem Terminal wird bei der\n"
    "                       ersten Dublette einmal gefragt, sonst werden sie übersprungen\n"
    "  --teilweise          die lesbaren Einträge übernehmen, wenn andere unlesbar sind\n"
    "  --kodierung K        utf-8 oder windows-1252 für Textformate (CSV, BibTeX); Vorgabe:\n"
    "                       UTF-8, wenn die ganze Datei gültiges UTF-8 ist, sonst Windows-1252\n";

std::string trennername(char trenner) {
    switch (trenner) {
        case '\t':
            return "Tabulator";
        case ',':
            return "Komma";
        default:
            return "Semikolon";
    }
}

std::string anzahl(std::int64_t n, std::string_view eins, std::string_view mehrere) {
    return std::to_string(n) + " " + std::string(n == 1 ? eins : mehrere);
}

std::string zeilenangabe(const Textsatz& satz) {
    if (satz.bisZeile > satz.zeile) {
        return "Zeilen " + std::to_string(satz.zeile) + " bis " + std::to_string(satz.bisZeile);
    }
    return "Zeile " + std::to_string(satz.zeile);
}

Kodierung kodierungAusName(const std::string& name) {
    if (name == "utf-8") {
        return Kodierung::Utf8;
    }
    if (name == "windows-1252") {
        return Kodierung::Windows1252;
    }
    throw Bedienfehler("Unbekannte Kodierung \"" + name +
                       "\" für --kodierung; möglich sind utf-8, windows-1252.");
}

int ausfuehren(const Aufruf& aufruf) {
    if (AustauschImportGemeint(aufruf.argumente)) {
        return AustauschImport(aufruf);
    }
    const Argumente argumente(
        aufruf.argumente,
        {{"trenner", true}, {"rfc4180"}, {"kodierung", true}, {"matchcode", true}});
    argumente.AnzahlPruefen(2, 2, "Es fehlen die Quelldatei und die Datendatei der neuen Kartei.");
    const std::string& quelle = argumente.Positionen()[0];
    const Kartendateien ziel = KarteiAusArgument(argumente.Positionen()[1]);
    std::optional<char> trenner;
    if (const auto name = argumente.Wert("trenner")) {
        trenner = TrennerAusName(*name, "--trenner");
    }
    std::optional<Kodierung> kodierung;
    if (const auto name = argumente.Wert("kodierung")) {
        kodierung = kodierungAusName(*name);
    }
    const std::optional<std::string> matchCodeSpalte = argumente.Wert("matchcode");
    if (matchCodeSpalte && matchCodeSpalte->empty()) {
        throw Bedienfehler("Der Option \"--matchcode\" fehlt der Name einer Spalte.");
    }
    try {
        ZielPruefen(ziel);  // before the source is read; again under the lock when it is created
    } catch (const ZielVorhanden& vorhanden) {
        throw Bedienfehler(vorhanden.what());
    }
    if (!Dateisystem::Existiert(quelle)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, quelle);
    }

    // The character set, the separator and the form of the file.
    const Kodierungsbefund befund = KodierungPruefen(quelle);
    const bool kodierungErkannt = !kodierung;
    if (!kodierung) {
        kodierung = befund.gueltig ? Kodierung::Utf8 : Kodierung::Windows1252;
    }
    const std::size_t bom = befund.bom && *kodierung == Kodierung::Utf8 ? 3 : 0;
    const std::string ersteZeile = ErsteZeileLesen(quelle, bom);
    if (ersteZeile.empty()) {
        throw Bedienfehler("Die Datei \"" + quelle +
                           "\" ist leer; es fehlt die Kopfzeile mit den Feldnamen.");
    }
    const bool trennerErkannt = !trenner;
    if (!trenner) {
        trenner = TrennerErkennen(ersteZeile).value_or('\t');
    }
    Leseformat format{*trenner, Textform::Rfc4180};
    if (!argumente.Hat("rfc4180")) {
        format.form =
            KopfzeileAngefuehrt(ersteZeile, *trenner) ? Textform::Angefuehrt : Textform::Schlicht;
    }

    Satzleser leser(quelle, format, bom);
    Textsatz satz;
    leser.Naechster(satz);
    if (!satz.fehler.empty()) {
        throw Bedienfehler("Die Kopfzeile lässt sich nicht lesen: " + satz.fehler);
    }
    const Spaltenplan plan(satz.felder, *kodierung, matchCodeSpalte);
    for (const std::string& hinweis : plan.Hinweise()) {
        aufruf.fehler << "Hinweis: " << hinweis << '\n';
    }

    // An existing target is a usage error of the tool.
    std::optional<Kartenimport> import;
    try {
        import.emplace(ziel);
    } catch (const ZielVorhanden& vorhanden) {
        throw Bedienfehler(vorhanden.what());
    }
    std::int64_t uebersprungen = 0;
    std::int64_t gekuerzt = 0;
    std::int64_t ohneMatchCode = 0;
    Importkarte karte;
    while (leser.Naechster(satz)) {
        if (satz.fehler.empty()) {
            plan.Karte(satz.felder, karte);
        } else {
            karte.genommen = false;
            karte.fehler = satz.fehler;
        }
        if (!karte.genommen) {
            aufruf.fehler << zeilenangabe(satz) << " übersprungen: " << ZeileMaskieren(karte.fehler)
                          << '\n';
            ++uebersprungen;
            continue;
        }
        if (!karte.gekuerzt.empty()) {
            std::string liste;
            for (const std::string& g : karte.gekuerzt) {
                liste += (liste.empty() ? "" : ", ") + g;
            }
            aufruf.fehler << zeilenangabe(satz) << ": " << liste << " gekürzt.\n";
            gekuerzt += static_cast<std::int64_t>(karte.gekuerzt.size());
        }
        ohneMatchCode += karte.ohneMatchCode ? 1 : 0;
        import->Karte(karte.karte);
    }
    import->Abschliessen();

    const char* formname = format.form == Textform::Rfc4180      ? "RFC 4180"
                           : format.form == Textform::Angefuehrt ? "jedes Feld in Anführungszeichen"
                                                                 : "ohne Anführungszeichen";
    aufruf.aus << "Format: Trennzeichen " << trennername(*trenner)
               << (trennerErkannt ? " (erkannt)" : "") << ", " << formname << ", Kodierung "
               << (*kodierung == Kodierung::Utf8 ? "UTF-8" : "Windows-1252")
               << (kodierungErkannt ? " (erkannt)" : "") << '\n';
    aufruf.aus << anzahl(import->Anzahl(), "Karte", "Karten") << " importiert, ";
    if (ohneMatchCode > 0) {
        aufruf.aus << "davon " << ohneMatchCode << " mit leerem MatchCode, ";
    }
    aufruf.aus << anzahl(uebersprungen, "Zeile", "Zeilen") << " übersprungen";
    if (gekuerzt > 0) {
        aufruf.aus << ", " << anzahl(gekuerzt, "Text", "Texte") << " gekürzt";
    }
    aufruf.aus << ".\n";
    return uebersprungen > 0 ? Ausgang::ProblemeGefunden : Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlImport{
    "import", "legt eine neue Kartei aus einer Textdatei mit Trennzeichen an",
    "kartei import QUELLE ZIEL.KRT [--trenner tab|komma|semikolon] [--rfc4180] "
    "[--kodierung utf-8|windows-1252] [--matchcode SPALTE]\n"
    "       kartei import QUELLE ZIEL.KRT [--format F] [--hinzufuegen [--dubletten D]] "
    "[--teilweise]",
    Hilfe, ausfuehren};

}  // namespace folian::cli
