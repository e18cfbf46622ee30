// SPDX-License-Identifier: GPL-3.0-or-later
// kartei kompaktieren DATEI.KRT: writes the card file anew without the records of removed cards.

#include <string>
#include <string_view>

#include "cli/Argumente.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "store/Kompaktierung.h"

namespace folian::cli {

namespace {

// Rewrites a card file without the records of removed cards and prints one line about it. The work
// is done in KarteiKompaktieren; the code here checks the arguments, turns the path into the set
// of card files and words the result. That result supplies both counts and tells whether the files
// were rewritten at all. Since ausfuehren has Erfolg as its only return value, a failure can leave
// it only as an exception.
constexpr std::string_view Hilfe =
    "Schreibt die Kartei neu, ohne die Datensätze gelöschter Karten, die nach dem Löschen\n"
    "in der Datendatei zurückbleiben: Danach steht die Karte an Position k (gezählt ab 1)\n"
    "im Datensatz k - 1, wie in einer Kartei, die der Export der markierten Karten anlegt.\n"
    "Jede Karte behält alle ihre Bytes, jeder Indexeintrag seinen MatchCode und seinen\n"
    "Platz; die Tagdatei bleibt unverändert. Ist die Kartei schon kompakt (jede Karte im\n"
    "Datensatz ihrer Position und keine weiteren Datensätze), bleibt sie unverändert.\n"
    "\n"
    "Damit ist die Möglichkeit vorbei, gelöschte Karten zurückzuholen: Die Datensätze, die\n"
    "\"kartei entfernte\" listet und \"kartei zurueckholen\" wieder zu Karten macht, sind\n"
    "danach fort. Wer sie vielleicht noch braucht, legt vorher mit \"kartei sichern\" eine\n"
    "Kopie an.\n"
    "\n"
    "Datendatei und Index werden so ersetzt, dass ein Abbruch an jeder Stelle (Absturz,\n"
    "Stromausfall, volle Platte) entweder die alte oder die neue Kartei hinterlässt; die\n"
    "nächste Verwendung der Kartei räumt dann die Reste auf. Dazu entstehen neben der\n"
    "Kartei vorübergehend NAME.KRT.neu, NAME.IDX.neu und die Marke NAME.neu.gilt.\n"
    "\n"
    "Eine beschädigte Kartei (alles, was \"kartei pruefen\" bemängelt) wird nicht\n"
    "angefasst: die Meldung nennt das erste Problem, der Rückgabewert ist 3. Während der\n"
    "Kompaktierung ist die Kartei gesperrt; ein anderes Programm, das sie ändern will,\n"
    "wartet kurz und gibt dann mit einer Meldung auf, ohne etwas zu ändern. Ändert ein\n"
    "anderes Programm die Kartei gerade selbst, wartet die Kompaktierung ebenso kurz und\n"
    "gibt dann mit dieser Meldung und dem Rückgabewert 3 auf.\n"
    "\n"
    "Ausgegeben wird eine Zeile\n"
    "  N Karten, M Datensätze entfernt.\n"
    "bei einer schon kompakten Kartei mit dem Zusatz \"; die Kartei war schon kompakt\n"
    "und bleibt unverändert\" vor dem Punkt.\n";

// Chooses the word by number, with the singular for exactly 1: 1 gives "1 Datensatz", while 0 and
// 2 give "0 Datensätze" and "2 Datensätze".
std::string anzahl(std::int64_t n, std::string_view eins, std::string_view mehrere) {
    return std::to_string(n) + " " + std::string(n == 1 ? eins : mehrere);
}

// Nothing is printed before KarteiKompaktieren has returned, so an exception from it leaves the
// output stream without a half-finished line.
int ausfuehren(const Aufruf& aufruf) {
    // The empty list means that this command knows no options.
    const Argumente argumente(aufruf.argumente, {});
    argumente.AnzahlPruefen(1, 1, "Es fehlt die Datendatei der Kartei.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    const Kompaktierungsergebnis ergebnis = KarteiKompaktieren(dateien);
    aufruf.aus << anzahl(ergebnis.karten, "Karte", "Karten") << ", "
               << anzahl(ergebnis.entfernt, "Datensatz", "Datensätze") << " entfernt";
    // The decision rests on the flag and not on a count of zero, so the sentence depends on what
    // was done to the files. A compact file of 12 cards gives "12 Karten, 0 Datensätze entfernt;
    // die Kartei war schon kompakt und bleibt unverändert."
    if (!ergebnis.umgeschrieben) {
        aufruf.aus << "; die Kartei war schon kompakt und bleibt unverändert";
    }
    aufruf.aus << ".\n";
    // A card file that was already compact counts as success too, so the command can be repeated
    // without a different exit code.
    return Ausgang::Erfolg;
}

}  // namespace

// extern gives the const object external linkage, which it would not have by default at namespace
// scope.
extern const Befehl BefehlKompaktieren{
    "kompaktieren", "schreibt eine Kartei ohne die Datensätze gelöschter Karten neu",
    "kartei kompaktieren DATEI.KRT", Hilfe, ausfuehren};

}  // namespace folian::cli
