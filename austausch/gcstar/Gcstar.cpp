// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/gcstar/Gcstar.h"

#include "austausch/gcstar/Gcstarfelder.h"

namespace folian::austausch {

namespace {

const Gcstarfeld* tabellenfeld(std::string_view name) {
    for (const Gcstarfeld& f : Gcstarfelder) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

}  // namespace

GcstarQuelle::GcstarQuelle(const std::string& datei) : datei_(datei), xml_(datei_) {
    if (xml_.Naechstes() != Xmlscanner::Art::Anfang || xml_.Name() != "collection") {
        xml_.Fehler(
            "Die Datei ist keine GCstar-Sammlung (das äußere Element ist nicht "
            "<collection>).");
    }
    const std::string_view typ = xml_.Attribut("type");
    if (typ != "GCbooks") {
        xml_.Fehler("Die GCstar-Sammlung ist keine von Büchern (Typ \"" + std::string(typ) +
                    "\"); gelesen werden Sammlungen vom Typ GCbooks.");
    }
}

void GcstarQuelle::wertHinzufuegen(std::string_view name, std::string_view wert, Quellsatz& satz) {
    const Gcstarfeld* f = tabellenfeld(name);
    if (f == nullptr) {
        satz.Hinzufuegen(name, Getrimmt(wert), Zusatzzeile, name);
        return;
    }
    const std::string_view text = Getrimmt(wert);
    switch (f->regel) {
        case Gcstarregel::Text:
            satz.Hinzufuegen(f->name, text, f->ziel, f->bezeichnung);
            return;
        case Gcstarregel::Jahr:
            if (const std::string_view jahr = VierZiffern(text); !jahr.empty()) {
                satz.Hinzufuegen(f->name, jahr, f->ziel, f->bezeichnung);
            } else {
                satz.Hinzufuegen(f->name, text, Zusatzzeile, f->bezeichnung);
            }
            return;
        case Gcstarregel::Ja:
            if (text == "1") {
                satz.Hinzufuegen(f->name, "ja", f->ziel, f->bezeichnung);
            }
            return;
        case Gcstarregel::Zahl:
            if (text != "0") {
                satz.Hinzufuegen(f->name, text, f->ziel, f->bezeichnung);
            }
            return;
        case Gcstarregel::Ausleihe:
            if (text != "none") {
                satz.Hinzufuegen(f->name, text, f->ziel, f->bezeichnung);
            }
            return;
    }
}

bool GcstarQuelle::Naechster(Quellsatz& satz) {
    // collection (1) > item (2) > value element (3) > line (4) > col (5)
    for (;;) {
        const Xmlscanner::Art art = xml_.Naechstes();
        if (art == Xmlscanner::Art::Dokumentende) {
            return false;
        }
        if (art != Xmlscanner::Art::Anfang) {
            continue;
        }
        if (xml_.Name() != "item") {
            xml_.Ueberspringen();
            continue;
        }
        satz.Leeren();
        satz.stelle = "Eintrag " + std::to_string(++nummer_) + " (id " +
                      std::string(xml_.Attribut("id")) + ", Zeile " + std::to_string(xml_.Zeile()) +
                      ")";
        // The values in the attributes, in the order of the table, then the others.
        for (const Gcstarfeld& f : Gcstarfelder) {
            if (xml_.HatAttribut(f.name)) {
                wertHinzufuegen(f.name, xml_.Attribut(f.name), satz);
            }
        }
        const int tiefe = xml_.Tiefe();
        std::string name;
        std::string wert;
        std::string zeile;
        for (;;) {
            const Xmlscanner::Art a = xml_.Naechstes();
            const int t = xml_.Tiefe();
            if (a == Xmlscanner::Art::Dokumentende) {
                xml_.Fehler("Die Datei endet in einem Eintrag.");
            }
            if (a == Xmlscanner::Art::Anfang) {
                if (t == tiefe + 1) {
                    name = xml_.Name();
                    wert.clear();
                } else if (t == tiefe + 2) {
                    zeile.clear();
                } else if (t > tiefe + 3) {
                    xml_.Ueberspringen();
                }
            } else if (a == Xmlscanner::Art::Text) {
                if (t == tiefe + 3) {
                    // A column of a list's line: the first one is the value.
                    if (zeile.empty()) {
                        zeile = xml_.Text();
                    }
                } else if (t == tiefe + 1) {
                    wert += xml_.Text();
                }
            } else if (a == Xmlscanner::Art::Ende) {
                if (t + 1 == tiefe + 2) {
                    if (!zeile.empty()) {
                        wert += (wert.empty() ? "" : "; ") + zeile;
                    }
                } else if (t + 1 == tiefe + 1) {
                    wertHinzufuegen(name, wert, satz);
                } else if (t + 1 == tiefe) {
                    break;
                }
            }
        }
        return true;
    }
}

}  // namespace folian::austausch
