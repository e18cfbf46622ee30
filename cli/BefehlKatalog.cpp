// SPDX-License-Identifier: GPL-3.0-or-later
// kartei katalog DATEI... | --suche WORTE: builds the local catalogue from MARC 21 files, or
// searches it by title and author.

#include <QFileInfo>
#include <QString>
#include <string>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "nachschlagen/Katalog.h"
#include "nachschlagen/Katalogaufbau.h"
#include "nachschlagen/Nachschlageeinstellungen.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Nimmt die Datensätze von MARC-21-Dateien in den lokalen Katalog auf, in dem das\n"
    "Nachschlagen einer ISBN ohne Internet sucht: MARC 21 im Austauschformat ISO 2709\n"
    "(.mrc, etwa die freien Datensätze der Deutschen Nationalbibliothek), MARCXML\n"
    "(eine collection) und gespeicherte Antworten eines SRU-Dienstes mit MARC21-xml. Das\n"
    "Format wird am Inhalt erkannt. Die Felder werden nach der MARC-Feldtabelle auf die\n"
    "Felder einer Karte gebracht; Datensätze ohne gültige ISBN werden übergangen, ein\n"
    "neuerer Datensatz einer ISBN ersetzt den älteren.\n"
    "\n"
    "Jede Datei wird ganz oder gar nicht aufgenommen: Enthält sie einen beschädigten\n"
    "Datensatz oder bricht sie ab (unvollständig, kein lesbares XML), bleibt der Katalog\n"
    "für diese Datei unverändert, und der Rückgabewert ist 1.\n"
    "\n"
    "Der Katalog liegt in ~/.local/share/folian/katalog.sqlite (XDG_DATA_HOME), oder wo\n"
    "die Einstellung Katalog=... der Gruppe Nachschlagen ihn hinlegt.\n"
    "\n"
    "Optionen:\n"
    "  --katalog PFAD  ein anderer Katalog\n"
    "  --teilweise     nimmt aus einer Datei mit beschädigten Datensätzen die guten auf\n"
    "  --suche WORTE   nimmt nichts auf, sondern sucht die Datensätze, deren Titel,\n"
    "                  Untertitel oder Autor alle WORTE enthält (auch als Wortanfang, ohne\n"
    "                  Rücksicht auf Groß- und Kleinschreibung und Akzente): eine Zeile je\n"
    "                  Datensatz \"ISBN: Titel; Autor; Jahr\", höchstens 50\n";

QString katalogpfad(const Argumente& argumente) {
    if (const auto pfad = argumente.Wert("katalog")) {
        return QString::fromStdString(*pfad);
    }
    return NachschlageeinstellungenLesen().Katalogdatei();
}

int suchen(const Aufruf& aufruf, const Argumente& argumente) {
    Katalog katalog(katalogpfad(argumente), Katalog::Art::Lesen);
    const auto funde = katalog.NachTitel(QString::fromStdString(*argumente.Wert("suche")), 50);
    for (const Fund& f : funde) {
        const auto text = [&f](Feld feld) {
            const QString* t = f.Text(feld);
            return t ? ZeileMaskieren(t->toStdString()) : std::string();
        };
        aufruf.aus << text(Feld::ISBN) << ": " << text(Feld::Titel) << "; " << text(Feld::Autor)
                   << "; " << text(Feld::Jahr) << '\n';
    }
    aufruf.aus << funde.size() << " Treffer\n";
    return funde.empty() ? Ausgang::ProblemeGefunden : Ausgang::Erfolg;
}

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente,
                              {{"katalog", true}, {"teilweise"}, {"suche", true}});
    try {
        if (argumente.Wert("suche")) {
            argumente.AnzahlPruefen(0, 0);
            return suchen(aufruf, argumente);
        }
        argumente.AnzahlPruefen(1, SIZE_MAX, "Es fehlt eine MARC-Datei.");
        // Every file is checked before the catalogue is touched.
        for (const std::string& datei : argumente.Positionen()) {
            const QFileInfo info(QString::fromStdString(datei));
            if (!info.isFile() || !info.isReadable()) {
                throw Bedienfehler("Die Datei \"" + datei +
                                   "\" gibt es nicht, oder sie ist keine lesbare Datei.");
            }
        }
        Katalog katalog(katalogpfad(argumente), Katalog::Art::Schreiben);
        int ausgang = Ausgang::Erfolg;
        for (const std::string& datei : argumente.Positionen()) {
            const Katalogdateibericht b =
                KatalogDateiAufnehmen(katalog, datei, argumente.Hat("teilweise"));
            for (const std::string& fehler : b.fehler) {
                aufruf.fehler << ZeileMaskieren(datei) << ": " << ZeileMaskieren(fehler) << '\n';
            }
            if (b.fehlerhaft > 20) {
                aufruf.fehler << ZeileMaskieren(datei) << ": ... und " << b.fehlerhaft - 20
                              << " weitere beschädigte Datensätze\n";
            }
            aufruf.aus << ZeileMaskieren(datei) << ": ";
            if (b.uebernommen) {
                aufruf.aus << b.aufgenommen << " Datensätze aufgenommen (" << b.ersetzt
                           << " ersetzt), " << b.ohneIsbn << " ohne ISBN übergangen";
                if (b.fehlerhaft > 0) {
                    aufruf.aus << ", " << b.fehlerhaft << " beschädigte übergangen";
                }
            } else {
                aufruf.aus << "nichts aufgenommen ("
                           << (b.abgebrochen
                                   ? "die Datei ist nicht bis zu ihrem Ende lesbar"
                                   : std::to_string(b.fehlerhaft) + " beschädigte Datensätze")
                           << ")";
            }
            aufruf.aus << '\n';
            if (!b.uebernommen || b.fehlerhaft > 0 || b.abgebrochen) {
                ausgang = Ausgang::ProblemeGefunden;
            }
        }
        aufruf.aus << "Katalog " << ZeileMaskieren(katalog.Pfad().toStdString()) << ": "
                   << katalog.Anzahl() << " Datensätze\n";
        return ausgang;
    } catch (const KatalogFehler& f) {
        aufruf.fehler << ZeileMaskieren(f.Meldung().toStdString()) << '\n';
        return Ausgang::Dateifehler;
    }
}

}  // namespace

extern const Befehl BefehlKatalog{
    "katalog", "baut den lokalen Katalog aus MARC-21-Dateien auf oder durchsucht ihn",
    "kartei katalog DATEI... [--katalog PFAD] [--teilweise] | --suche WORTE", Hilfe, ausfuehren};

}  // namespace folian::cli
