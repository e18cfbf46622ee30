// SPDX-License-Identifier: GPL-3.0-or-later
// kartei nachschlagen ISBN [--json] [--ohne-online]: what the lookup finds for an ISBN.

#include <QCoreApplication>
#include <memory>
#include <string>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "nachschlagen/Fund.h"
#include "nachschlagen/Nachschlageeinstellungen.h"
#include "nachschlagen/Nachschlagen.h"
#include "search/Isbn.h"
#include "store/Feld.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Schlägt die ISBN nach, wie es das Kartenfenster beim Nachschlagen tut, und gibt aus,\n"
    "was eine neue Karte erhielte: eine Zeile \"Quelle: ...\" mit der Herkunft, dann eine\n"
    "Zeile \"Feld: Wert\" je gefundenem Feld (gekürzt auf die Länge des Feldes, mit einem\n"
    "Hinweis darauf). Eine ISBN-10 und ihre ISBN-13 sind dieselbe ISBN.\n"
    "\n"
    "Gefragt werden der Reihe nach, wie in der Einstellungsdatei (Gruppe Nachschlagen)\n"
    "eingestellt: die anderen Karteien (Karteien=...), der lokale Katalog (siehe\n"
    "\"kartei katalog\") und nur, wenn Online=true eingestellt ist, die Deutsche\n"
    "Nationalbibliothek und Open Library. Die erste Quelle, die das Buch kennt, zählt.\n"
    "Was unterwegs schiefging (keine Verbindung, eine unlesbare Kartei), steht auf der\n"
    "Fehlerausgabe.\n"
    "\n"
    "Rückgabewert 0: gefunden; 1: nicht gefunden; 2: keine gültige ISBN.\n"
    "\n"
    "Optionen:\n"
    "  --json         ein JSON-Objekt {\"Gefunden\": true, \"Quelle\": ..., \"Herkunft\": ...,\n"
    "                 \"Felder\": {\"Titel\": ..., ...}, \"Hinweise\": [...],\n"
    "                 \"Meldungen\": [...]}\n"
    "  --ohne-online  fragt keinen Online-Dienst, auch wenn er eingeschaltet ist\n"
    "  --katalog PFAD sucht in diesem Katalog statt im eingestellten\n";

std::string utf8(const QString& text) {
    return text.toStdString();
}

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {{"json"}, {"ohne-online"}, {"katalog", true}});
    argumente.AnzahlPruefen(1, 1, "Es fehlt die ISBN.");
    const std::string& eingabe = argumente.Positionen()[0];
    const Isbnbefund befund = IsbnPruefen(eingabe);
    if (befund.zustand != IsbnZustand::Gueltig) {
        throw Bedienfehler("\"" + eingabe + "\" ist keine gültige ISBN: " + IsbnMangel(befund));
    }

    // The online services wait in an event loop, which needs the application object.
    std::unique_ptr<QCoreApplication> anwendung;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "kartei";
        static char* argv[] = {name, nullptr};
        anwendung = std::make_unique<QCoreApplication>(argc, argv);
    }
    Nachschlageauftrag auftrag;
    auftrag.isbn13 = befund.isbn13;
    auftrag.einstellungen = NachschlageeinstellungenLesen();
    if (argumente.Hat("ohne-online")) {
        auftrag.einstellungen.online = false;
    }
    if (const auto katalog = argumente.Wert("katalog")) {
        auftrag.einstellungen.katalogBenutzen = true;
        auftrag.einstellungen.katalog = QString::fromStdString(*katalog);
    }
    const Nachschlageergebnis ergebnis = IsbnNachschlagen(auftrag);
    for (const QString& meldung : ergebnis.meldungen) {
        aufruf.fehler << "Hinweis: " << ZeileMaskieren(utf8(meldung)) << '\n';
    }
    Ergaenzung ergaenzung;
    if (ergebnis.fund) {
        ergaenzung = ErgaenzungBilden(*ergebnis.fund, [](Feld) { return QString(); });
    }
    if (argumente.Hat("json")) {
        aufruf.aus << "{\"Gefunden\": " << (ergebnis.fund ? "true" : "false");
        if (ergebnis.fund) {
            aufruf.aus << ", \"Quelle\": " << JsonText(utf8(ergaenzung.quelle))
                       << ", \"Herkunft\": " << JsonText(utf8(ergaenzung.herkunft))
                       << ", \"Felder\": {";
            const char* trenner = "";
            for (const Uebernahme& u : ergaenzung.uebernahmen) {
                aufruf.aus << trenner << JsonText(Beschreibung(u.feld).name) << ": "
                           << JsonText(utf8(u.wert));
                trenner = ", ";
            }
            aufruf.aus << "}, \"Hinweise\": [";
            trenner = "";
            for (const Uebernahme& u : ergaenzung.uebernahmen) {
                if (!u.hinweis.isEmpty()) {
                    aufruf.aus << trenner
                               << JsonText(std::string(Beschreibung(u.feld).name) + ": " +
                                           utf8(u.hinweis));
                    trenner = ", ";
                }
            }
            for (const QString& h : ergebnis.fund->hinweise) {
                aufruf.aus << trenner << JsonText(utf8(h));
                trenner = ", ";
            }
            aufruf.aus << "]";
        }
        aufruf.aus << ", \"Meldungen\": [";
        const char* trenner = "";
        for (const QString& m : ergebnis.meldungen) {
            aufruf.aus << trenner << JsonText(utf8(m));
            trenner = ", ";
        }
        aufruf.aus << "]}\n";
        return ergebnis.fund ? Ausgang::Erfolg : Ausgang::ProblemeGefunden;
    }
    if (!ergebnis.fund) {
        aufruf.aus << "Nicht gefunden";
        if (!ergebnis.gefragt.isEmpty()) {
            aufruf.aus << " (gefragt: " << utf8(ergebnis.gefragt.join(QStringLiteral(", "))) << ")";
        } else {
            aufruf.aus << " (keine Quelle eingeschaltet)";
        }
        aufruf.aus << '\n';
        return Ausgang::ProblemeGefunden;
    }
    aufruf.aus << "Quelle: " << ZeileMaskieren(utf8(ergaenzung.quelle));
    if (!ergaenzung.herkunft.isEmpty()) {
        aufruf.aus << " (" << ZeileMaskieren(utf8(ergaenzung.herkunft)) << ")";
    }
    aufruf.aus << '\n';
    for (const Uebernahme& u : ergaenzung.uebernahmen) {
        aufruf.aus << Beschreibung(u.feld).name << ": " << WertMaskieren(utf8(u.wert)) << '\n';
    }
    for (const Uebernahme& u : ergaenzung.uebernahmen) {
        if (!u.hinweis.isEmpty()) {
            aufruf.fehler << "Hinweis: " << Beschreibung(u.feld).name << ": "
                          << ZeileMaskieren(utf8(u.hinweis)) << '\n';
        }
    }
    for (const QString& h : ergebnis.fund->hinweise) {
        aufruf.fehler << "Hinweis: " << ZeileMaskieren(utf8(h)) << '\n';
    }
    return Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlNachschlagen{
    "nachschlagen", "schlägt eine ISBN in Karteien, Katalog und online nach",
    "kartei nachschlagen ISBN [--json] [--ohne-online] [--katalog PFAD]", Hilfe, ausfuehren};

}  // namespace folian::cli
