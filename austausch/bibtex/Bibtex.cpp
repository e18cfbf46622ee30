// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/bibtex/Bibtex.h"

#include <algorithm>
#include <array>

#include <QString>
#include "austausch/Bytequelle.h"
#include "austausch/bibtex/Bibtexfelder.h"
#include "austausch/bibtex/Latex.h"
#include "output/AsciiEinlesen.h"
#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

constexpr std::size_t Eintragsgrenze = 1 << 20;

constexpr std::array<std::string_view, 30> Eintragstypen{
    "article",       "book",        "booklet",       "conference", "inbook",     "incollection",
    "inproceedings", "manual",      "mastersthesis", "misc",       "phdthesis",  "proceedings",
    "techreport",    "unpublished", "online",        "thesis",     "report",     "collection",
    "mvbook",        "string",      "comment",       "preamble",   "periodical", "dataset",
    "software",      "electronic",  "patent",        "standard",   "www",        "reference",
};

constexpr std::array<std::pair<std::string_view, std::string_view>, 12> Monate{{
    {"jan", "Januar"},
    {"feb", "Februar"},
    {"mar", "März"},
    {"apr", "April"},
    {"may", "Mai"},
    {"jun", "Juni"},
    {"jul", "Juli"},
    {"aug", "August"},
    {"sep", "September"},
    {"oct", "Oktober"},
    {"nov", "November"},
    {"dec", "Dezember"},
}};

bool leer(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool namenszeichen(int c) {
    return c > ' ' && c != '=' && c != ',' && c != '{' && c != '}' && c != '(' && c != ')' &&
           c != '"' && c != '#' && c != '%' && c != '\'';
}

std::string klein(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Splits a raw value at "and" between blanks outside braces (BibTeX's list of names).
std::vector<std::string> namenTeilen(std::string_view roh) {
    std::vector<std::string> teile;
    int tiefe = 0;
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < roh.size(); ++i) {
        const char c = roh[i];
        if (c == '{') {
            ++tiefe;
        } else if (c == '}') {
            --tiefe;
        } else if (tiefe == 0 && leer(static_cast<unsigned char>(c)) && i + 4 < roh.size() &&
                   (roh[i + 1] == 'a' || roh[i + 1] == 'A') &&
                   (roh[i + 2] == 'n' || roh[i + 2] == 'N') &&
                   (roh[i + 3] == 'd' || roh[i + 3] == 'D') &&
                   leer(static_cast<unsigned char>(roh[i + 4]))) {
            teile.emplace_back(roh.substr(anfang, i - anfang));
            anfang = i + 5;
            i += 4;
        }
    }
    teile.emplace_back(roh.substr(anfang));
    return teile;
}

}  // namespace

BibtexQuelle::BibtexQuelle(const std::string& datei, const Leseoptionen& optionen) : datei_(datei) {
    groesse_ = Dateiquelle(datei).Groesse();
    switch (optionen.kodierung) {
        case Textkodierung::Erkennen:
            windows1252_ = !KodierungPruefen(datei).gueltig;
            if (windows1252_) {
                hinweise_.push_back(
                    "Die Datei ist kein gültiges UTF-8; sie wird als Windows-1252 gelesen.");
            }
            break;
        case Textkodierung::Utf8:
            utf8Pflicht_ = true;
            break;
        case Textkodierung::Windows1252:
            windows1252_ = true;
            break;
    }
    for (const auto& [kurz, lang] : Monate) {
        makros_[std::string(kurz)] = std::string(lang);
    }
}

int BibtexQuelle::naechstes() {
    const int c = datei_.Naechstes();
    if (c >= 0) {
        ++gelesen_;
        if (c == '\n') {
            ++zeile_;
        }
    }
    return c;
}

void BibtexQuelle::leerraum() {
    while (leer(ansehen())) {
        naechstes();
    }
}

// Whether a new entry begins right here ("@book{", "@article(" …): the place to take up
// reading again behind a damaged entry.
bool BibtexQuelle::eintragsanfangVoraus() {
    std::size_t i = 0;
    while (ansehen(i) == ' ' || ansehen(i) == '\t') {
        ++i;
    }
    if (ansehen(i) != '@') {
        return false;
    }
    std::string typ;
    for (++i; i < 40; ++i) {
        const int c = ansehen(i);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            break;
        }
        typ += static_cast<char>(c);
    }
    while (leer(ansehen(i))) {
        ++i;
    }
    const int klammer = ansehen(i);
    return (klammer == '{' || klammer == '(') &&
           std::find(Eintragstypen.begin(), Eintragstypen.end(), klein(typ)) != Eintragstypen.end();
}

std::string BibtexQuelle::wort() {
    std::string w;
    while (namenszeichen(ansehen()) && w.size() < 1000) {
        w += static_cast<char>(naechstes());
    }
    return w;
}

bool BibtexQuelle::wertLesen(std::string& wert, char ende, std::string& fehler) {
    // Parts joined by "#": {…}, "…", numbers and macro names.
    for (;;) {
        leerraum();
        const int c = ansehen();
        if (c == '{' || c == '"') {
            const char schluss = c == '{' ? '}' : '"';
            naechstes();
            int tiefe = 0;
            for (;;) {
                if (ansehen() == '\n') {
                    naechstes();
                    wert += '\n';
                    if (eintragsanfangVoraus()) {
                        fehler =
                            "die geschweiften Klammern eines Wertes schließen nicht; ab Zeile " +
                            std::to_string(zeile_) + " beginnt schon der nächste Eintrag";
                        return false;
                    }
                    continue;
                }
                const int z = naechstes();
                if (z < 0) {
                    fehler =
                        "die Datei endet in einem Wert; eine schließende Klammer oder ein "
                        "Anführungszeichen fehlt";
                    return false;
                }
                if (z == '{') {
                    ++tiefe;
                } else if (z == '}' && tiefe > 0) {
                    --tiefe;
                } else if (z == schluss && tiefe == 0) {
                    break;
                } else if (z == '}') {
                    fehler = "eine geschweifte Klammer schließt, die nicht geöffnet wurde";
                    return false;
                }
                wert += static_cast<char>(z);
                if (wert.size() > Eintragsgrenze) {
                    fehler = "ein Wert ist länger als 1 MiB";
                    return false;
                }
            }
        } else if (c >= '0' && c <= '9') {
            while (ansehen() >= '0' && ansehen() <= '9') {
                wert += static_cast<char>(naechstes());
            }
        } else if (namenszeichen(c)) {
            const std::string name = klein(wort());
            const auto m = makros_.find(name);
            if (m == makros_.end()) {
                fehler = "der Wert \"" + name +
                         "\" ist weder in Klammern noch in Anführungszeichen noch eine mit "
                         "@string erklärte Abkürzung";
                return false;
            }
            wert += m->second;
        } else {
            fehler = c < 0 ? "die Datei endet mitten im Eintrag"
                           : std::string("hier fehlt ein Wert (gefunden: \"") +
                                 static_cast<char>(c) + "\")";
            return false;
        }
        leerraum();
        if (ansehen() == '#') {
            naechstes();
            continue;
        }
        const int n = ansehen();
        if (n == ',' || n == ende) {
            return true;
        }
        fehler = n < 0 ? "die Datei endet mitten im Eintrag; eine schließende Klammer fehlt"
                       : "nach einem Wert fehlt ein Komma";
        return false;
    }
}

bool BibtexQuelle::eintragLesen(Eintrag& eintrag, std::string& fehler) {
    eintrag.typ = klein(wort());
    leerraum();
    const int auf = naechstes();
    if (auf != '{' && auf != '(') {
        fehler = "hinter \"@" + eintrag.typ + "\" fehlt \"{\"";
        return false;
    }
    const char ende = auf == '{' ? '}' : ')';
    if (eintrag.typ == "comment" || eintrag.typ == "preamble") {
        int tiefe = 1;
        for (;;) {
            const int c = naechstes();
            if (c < 0) {
                fehler = "die Datei endet im @" + eintrag.typ;
                return false;
            }
            if (c == auf) {
                ++tiefe;
            } else if (c == ende && --tiefe == 0) {
                return true;
            }
        }
    }
    if (eintrag.typ != "string") {
        leerraum();
        while (ansehen() >= 0 && ansehen() != ',' && ansehen() != ende && !leer(ansehen())) {
            eintrag.schluessel += static_cast<char>(naechstes());
            if (eintrag.schluessel.size() > 1000) {
                fehler = "der Schlüssel ist zu lang";
                return false;
            }
        }
        leerraum();
        if (ansehen() == ',') {
            naechstes();
        }
    }
    for (;;) {
        leerraum();
        const int c = ansehen();
        if (c == ende) {
            naechstes();
            return true;
        }
        if (c == ',') {
            naechstes();
            continue;
        }
        if (c < 0) {
            fehler = "die Datei endet mitten im Eintrag; eine schließende Klammer fehlt";
            return false;
        }
        const std::string name = klein(wort());
        if (name.empty()) {
            fehler = std::string("hier steht \"") + static_cast<char>(c) +
                     "\", wo ein Feldname stehen sollte";
            return false;
        }
        leerraum();
        if (naechstes() != '=') {
            fehler = "dem Feld \"" + name + "\" fehlt \"=\"";
            return false;
        }
        std::string wert;
        if (!wertLesen(wert, ende, fehler)) {
            fehler = "im Feld \"" + name + "\" " + fehler;
            return false;
        }
        if (eintrag.typ == "string") {
            makros_[name] = wert;
        } else {
            eintrag.felder.emplace_back(name, alsUtf8(std::move(wert)));
        }
    }
}

std::string BibtexQuelle::alsUtf8(std::string roh) const {
    return windows1252_ ? Cp1252NachUtf8(roh) : roh;
}

void BibtexQuelle::abbilden(const Eintrag& e, Quellsatz& satz) {
    std::array<bool, Kartenfelder.size()> gesetzt{};
    const auto zuordnung = [](const std::string& name) -> const Bibtexfeld* {
        for (const Bibtexfeld& f : Bibtexfelder) {
            if (f.name == name) {
                return &f;
            }
        }
        return nullptr;
    };
    const auto hinzu = [&](const Bibtexfeld& f, std::string_view wert) {
        Ziel ziel = f.ziel;
        const bool kartenfeld = ziel.art == Zielart::Kartenfeld;
        const auto feld = static_cast<std::size_t>(ziel.feld);
        if (f.ersatz && kartenfeld && gesetzt[feld]) {
            ziel = Verzicht;
        }
        std::string text;
        switch (f.regel) {
            case Bibtexregel::Text:
                text = LatexDekodieren(wert);
                break;
            case Bibtexregel::Namen: {
                const std::vector<std::string> teile = namenTeilen(wert);
                for (std::size_t i = 0; i < teile.size(); ++i) {
                    text += (i > 0 ? "; " : "") + LatexDekodieren(teile[i]);
                }
            } break;
            case Bibtexregel::Jahr: {
                text = LatexDekodieren(wert);
                const std::string_view jahr = VierZiffern(text);
                if (jahr.empty()) {
                    ziel = Zusatzzeile;
                } else {
                    text = std::string(jahr);
                }
                break;
            }
        }
        if (kartenfeld && ziel.art == Zielart::Kartenfeld && !text.empty()) {
            gesetzt[feld] = true;
        }
        if (f.ziel.art == Zielart::Kartenfeld && f.ziel.feld == Feld::MatchCode) {
            satz.matchCodeVorhanden = true;
        }
        satz.Hinzufuegen(f.name, text, ziel, f.bezeichnung);
    };
    // In the order of the table, then the fields it does not know as they stand.
    for (const Bibtexfeld& f : Bibtexfelder) {
        for (const auto& [name, wert] : e.felder) {
            if (name == f.name) {
                hinzu(f, wert);
            }
        }
    }
    if (e.typ != "book") {
        satz.Hinzufuegen("@" + e.typ, e.typ, Zusatzzeile, "Art");
    }
    for (const auto& [name, wert] : e.felder) {
        if (zuordnung(name) == nullptr) {
            satz.Hinzufuegen(name, LatexDekodieren(wert), Zusatzzeile, name);
        }
    }
    satz.Hinzufuegen("Schlüssel", e.schluessel, Verzicht, "Schlüssel");
}

bool BibtexQuelle::Naechster(Quellsatz& satz) {
    for (;;) {
        // Text between entries is a comment.
        int c = ansehen();
        while (c >= 0 && c != '@') {
            naechstes();
            c = ansehen();
        }
        if (c < 0) {
            return false;
        }
        naechstes();
        const std::int64_t zeile = zeile_;
        eintrag_ = Eintrag{};
        eintrag_.zeile = zeile;
        std::string fehler;
        const bool gut = eintragLesen(eintrag_, fehler);
        if (eintrag_.typ == "comment" || eintrag_.typ == "preamble" || eintrag_.typ == "string") {
            if (gut) {
                continue;
            }
        }
        ++nummer_;
        satz.Leeren();
        satz.stelle = "Eintrag " + std::to_string(nummer_) + " (@" + eintrag_.typ + "{" +
                      eintrag_.schluessel + "}, Zeile " + std::to_string(zeile) + ")";
        if (!gut) {
            satz.fehler = "Der Eintrag ist fehlerhaft: " + fehler + ".";
            // Take up again at the next line that begins an entry.
            while (ansehen() >= 0 && !eintragsanfangVoraus()) {
                while (ansehen() >= 0 && naechstes() != '\n') {
                }
            }
            return true;
        }
        if (utf8Pflicht_) {
            for (const auto& [name, wert] : eintrag_.felder) {
                if (Utf8NachCp1252(wert).ungueltigesUtf8) {
                    satz.fehler = "Das Feld \"" + name +
                                  "\" ist kein gültiges UTF-8; ist die Datei in einer anderen "
                                  "Kodierung (Windows-1252) gespeichert?";
                    return true;
                }
            }
        }
        abbilden(eintrag_, satz);
        return true;
    }
}

std::string BibtexSchluessel(const TKarte& karte) {
    // Lower-case ASCII letters and digits; umlauts and ß as ae, oe, ue, ss.
    const auto falten = [](std::string_view cp1252) {
        std::string aus;
        for (const char c : cp1252) {
            const auto b = static_cast<unsigned char>(c);
            if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) {
                aus += c;
            } else if (b >= 'A' && b <= 'Z') {
                aus += static_cast<char>(b - 'A' + 'a');
            } else if (b == 0xE4 || b == 0xC4) {
                aus += "ae";
            } else if (b == 0xF6 || b == 0xD6) {
                aus += "oe";
            } else if (b == 0xFC || b == 0xDC) {
                aus += "ue";
            } else if (b == 0xDF) {
                aus += "ss";
            } else if (b >= 0xC0) {
                // Other accented letters as their base letter.
                const QString z = QString(QChar(static_cast<char16_t>(ZeichenAusByte(b))))
                                      .normalized(QString::NormalizationForm_D);
                if (!z.isEmpty() && z[0].unicode() < 0x80 && z[0].isLetter()) {
                    aus += static_cast<char>(z[0].toLower().unicode());
                }
            }
        }
        return aus;
    };
    std::string_view autor = karte.Text(Feld::Autor);
    autor = autor.substr(0, autor.find(';'));
    std::string_view nachname = autor.substr(0, autor.find(','));
    if (autor.find(',') == std::string_view::npos) {
        // "Theodor Fontane": the last word.
        const std::size_t blank = nachname.find_last_of(' ');
        if (blank != std::string_view::npos) {
            nachname = nachname.substr(blank + 1);
        }
    }
    std::string_view titel = karte.Text(Feld::Titel);
    std::string wortTitel;
    while (!titel.empty()) {
        const std::size_t blank = titel.find(' ');
        const std::string w = falten(titel.substr(0, blank));
        titel.remove_prefix(blank == std::string_view::npos ? titel.size() : blank + 1);
        static constexpr std::array<std::string_view, 11> Artikel{
            "der", "die", "das", "ein", "eine", "the", "a", "an", "le", "la", "les"};
        if (!w.empty() && std::find(Artikel.begin(), Artikel.end(), w) == Artikel.end()) {
            wortTitel = w;
            break;
        }
    }
    std::string jahr;
    for (const char c : karte.Text(Feld::Jahr)) {
        if (c >= '0' && c <= '9') {
            jahr += c;
        }
    }
    // Short enough to be typed: at most 20 letters of the name and of the title's word.
    std::string schluessel = falten(nachname).substr(0, 20) + jahr + wortTitel.substr(0, 20);
    return schluessel.empty() ? "karte" : schluessel;
}

BibtexSchreiber::BibtexSchreiber(const std::string& ziel) : datei_(ziel, true) {
    datei_.Zeile("% Encoding: UTF-8");
}

void BibtexSchreiber::Karte(const TKarte& karte, std::int64_t) {
    // Keys stay unique in index order: a second card of the same key gets "a", "b" … behind it.
    const std::string grund = BibtexSchluessel(karte);
    std::string schluessel = grund;
    // Each key remembers how many of its suffixes are taken, so that many cards of one key do
    // not try every suffix again.
    int& n = naechsterZusatz_[grund];
    while (!schluessel_.insert(schluessel).second) {
        std::string zusatz;
        for (int k = n++; k >= 0; k = k / 26 - 1) {
            zusatz.insert(zusatz.begin(), static_cast<char>('a' + k % 26));
        }
        schluessel = grund + zusatz;
    }

    text_ = "\r\n@book{" + schluessel + ",\r\n";
    for (const Bibtexfeld& f : Bibtexfelder) {
        if (!f.schreiben) {
            continue;
        }
        std::string wert;
        if (f.ziel.art == Zielart::Markiert) {
            if (karte.Markiert() == 0) {
                continue;
            }
            wert = "1";
        } else {
            const std::string utf8 = Cp1252NachUtf8(karte.Text(f.ziel.feld));
            // The MatchCode is written even when empty: it is part of the card.
            if (utf8.empty() && f.ziel.feld != Feld::MatchCode) {
                continue;
            }
            if (f.regel == Bibtexregel::Namen) {
                // "A; B" as "A and B" where reading back gives the same text; a name holding
                // "and" in braces.
                std::vector<std::string> teile;
                for (std::size_t a = 0;;) {
                    const std::size_t e = utf8.find("; ", a);
                    teile.push_back(
                        utf8.substr(a, e == std::string::npos ? std::string::npos : e - a));
                    if (e == std::string::npos) {
                        break;
                    }
                    a = e + 2;
                }
                for (std::size_t i = 0; i < teile.size(); ++i) {
                    std::string teil = LatexKodieren(teile[i]);
                    if (namenTeilen(teil).size() > 1 || teile[i].empty()) {
                        teil = "{" + teil + "}";
                    }
                    wert += (i > 0 ? " and " : "") + teil;
                }
            } else {
                wert = LatexKodieren(utf8);
            }
        }
        text_ += "  " + std::string(f.name) + " = {" + wert + "},\r\n";
    }
    text_ += "}\r\n";
    datei_.Schreiben(text_);
}

void BibtexSchreiber::Abschliessen() {
    datei_.Schliessen();
}

}  // namespace folian::austausch
