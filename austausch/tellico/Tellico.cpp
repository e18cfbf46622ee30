// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/tellico/Tellico.h"

#include <QTemporaryFile>
#include <algorithm>
#include <array>

#include "austausch/Formatfehler.h"
#include "austausch/Umschrift.h"
#include "austausch/tellico/Tellicofelder.h"
#include "austausch/tellico/Zip.h"
#include "store/Meldefehler.h"
#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

const Tellicofeld* tabellenfeld(std::string_view name) {
    for (const Tellicofeld& f : Tellicofelder) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

bool klein(char a, char b) {
    const auto k = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return k(a) == k(b);
}

bool beginntMit(std::string_view text, std::string_view anfang) {
    return text.size() >= anfang.size() &&
           std::equal(anfang.begin(), anfang.end(), text.begin(), klein);
}

// The named entities of HTML that texts of European languages use.
char32_t htmlEntitaet(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, char32_t>, 30> Namen{{
        {"nbsp", 0xA0},    {"auml", 0xE4},     {"ouml", 0xF6},    {"uuml", 0xFC},
        {"Auml", 0xC4},    {"Ouml", 0xD6},     {"Uuml", 0xDC},    {"szlig", 0xDF},
        {"eacute", 0xE9},  {"egrave", 0xE8},   {"ecirc", 0xEA},   {"aacute", 0xE1},
        {"agrave", 0xE0},  {"acirc", 0xE2},    {"ccedil", 0xE7},  {"oacute", 0xF3},
        {"iacute", 0xED},  {"uacute", 0xFA},   {"ntilde", 0xF1},  {"euro", 0x20AC},
        {"copy", 0xA9},    {"laquo", 0xAB},    {"raquo", 0xBB},   {"ndash", 0x2013},
        {"mdash", 0x2014}, {"hellip", 0x2026}, {"bdquo", 0x201E}, {"ldquo", 0x201C},
        {"rdquo", 0x201D}, {"sect", 0xA7},
    }};
    for (const auto& [n, z] : Namen) {
        if (n == name) {
            return z;
        }
    }
    return 0;
}

// A paragraph field as text: <br> a line break (CR LF), paragraphs apart by one, other tags
// removed, HTML's entities decoded.
std::string htmlAlsText(std::string_view html) {
    std::string text;
    for (std::size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t ende = html.find('>', i);
            if (ende == std::string_view::npos) {
                text += html.substr(i);
                break;
            }
            const std::string_view tag = html.substr(i + 1, ende - i - 1);
            if (beginntMit(tag, "br")) {
                text += "\r\n";
            } else if (beginntMit(tag, "/p") && ende + 1 < html.size()) {
                text += "\r\n";
            }
            i = ende + 1;
            continue;
        }
        if (c == '&') {
            const std::size_t ende = html.find(';', i);
            const std::string_view name = ende == std::string_view::npos || ende - i > 10
                                              ? std::string_view{}
                                              : html.substr(i + 1, ende - i - 1);
            char32_t z = 0;
            if (name == "amp") {
                z = '&';
            } else if (name == "lt") {
                z = '<';
            } else if (name == "gt") {
                z = '>';
            } else if (name == "quot") {
                z = '"';
            } else if (name == "apos") {
                z = '\'';
            } else if (const char32_t benannt = htmlEntitaet(name); benannt != 0) {
                z = benannt;
            } else if (name.size() > 1 && name[0] == '#') {
                try {
                    z = static_cast<char32_t>(
                        name[1] == 'x' || name[1] == 'X'
                            ? std::stoul(std::string(name.substr(2)), nullptr, 16)
                            : std::stoul(std::string(name.substr(1))));
                } catch (const std::exception&) {
                    z = 0;
                }
                if (z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
                    z = 0;
                }
            }
            if (z != 0) {
                Utf8Anhaengen(text, z);
                i = ende + 1;
                continue;
            }
        }
        text += c;
        ++i;
    }
    return text;
}

// "2021-03-12" as "12.03.2021".
std::string deutschesDatum(std::string_view iso) {
    if (iso.size() == 10 && iso[4] == '-' && iso[7] == '-') {
        return std::string(iso.substr(8, 2)) + "." + std::string(iso.substr(5, 2)) + "." +
               std::string(iso.substr(0, 4));
    }
    return std::string(iso);
}

}  // namespace

std::string IsoDatum(std::string_view datum) {
    const auto zahl = [](std::string_view t, int& wert) {
        if (t.size() > 4 || !NurZiffern(t)) {
            return false;
        }
        wert = std::stoi(std::string(t));
        return true;
    };
    int tag = 0, monat = 0, jahr = 0;
    if (datum.size() == 10 && datum[4] == '-' && datum[7] == '-') {
        if (!zahl(datum.substr(0, 4), jahr) || !zahl(datum.substr(5, 2), monat) ||
            !zahl(datum.substr(8, 2), tag)) {
            return {};
        }
    } else {
        const std::size_t p1 = datum.find('.');
        const std::size_t p2 = p1 == std::string_view::npos ? p1 : datum.find('.', p1 + 1);
        if (p2 == std::string_view::npos || !zahl(datum.substr(0, p1), tag) ||
            !zahl(datum.substr(p1 + 1, p2 - p1 - 1), monat) || !zahl(datum.substr(p2 + 1), jahr)) {
            return {};
        }
        if (datum.size() - p2 - 1 == 2) {
            jahr += jahr < 50 ? 2000 : 1900;
        }
    }
    if (monat < 1 || monat > 12 || tag < 1 || tag > 31 || jahr < 1000 || jahr > 9999) {
        return {};
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", jahr, monat, tag);
    return text;
}

struct TellicoQuelle::Zurueckgehalten {
    Quellsatz satz;
    std::string id;
};

TellicoQuelle::TellicoQuelle(const std::string& datei) {
    if (DateianfangLesen(datei, 4) == "PK\x03\x04") {
        bytes_ = std::make_unique<Zipquelle>(datei, "tellico.xml");
    } else {
        bytes_ = std::make_unique<Dateiquelle>(datei);
    }
    xml_ = std::make_unique<Xmlscanner>(*bytes_);
    kopfLesen();
}

TellicoQuelle::~TellicoQuelle() = default;

void TellicoQuelle::kopfLesen() {
    // <tellico …><collection title="…" type="2">
    Xmlscanner& x = *xml_;
    if (x.Naechstes() != Xmlscanner::Art::Anfang || x.Name() != "tellico") {
        x.Fehler("Die Datei ist keine Tellico-Sammlung (das äußere Element ist nicht <tellico>).");
    }
    for (;;) {
        const Xmlscanner::Art art = x.Naechstes();
        if (art == Xmlscanner::Art::Anfang && x.Name() == "collection") {
            break;
        }
        if (art == Xmlscanner::Art::Anfang) {
            x.Ueberspringen();
        } else if (art == Xmlscanner::Art::Ende || art == Xmlscanner::Art::Dokumentende) {
            x.Fehler("Die Tellico-Datei enthält keine Sammlung (<collection>).");
        }
    }
    const std::string_view typ = x.Attribut("type");
    if (typ != "2" && typ != "5") {
        x.Fehler("Die Tellico-Sammlung ist keine Büchersammlung (Sammlungstyp " + std::string(typ) +
                 "); gelesen werden Bücher (2) und Literaturverzeichnisse (5).");
    }
}

const TellicoQuelle::Felddefinition* TellicoQuelle::definition(std::string_view name) const {
    for (const Felddefinition& f : felder_) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

void TellicoQuelle::wertHinzufuegen(std::string_view feld, std::string wert, Quellsatz& satz) {
    const Tellicofeld* t = tabellenfeld(feld);
    const Felddefinition* d = definition(feld);
    Tellicoart art = t != nullptr ? t->art : Tellicoart::Text;
    if (t == nullptr && d != nullptr) {
        art = d->typ == 10  ? Tellicoart::Bild
              : d->typ == 4 ? Tellicoart::Ja
              : d->typ == 2 ? Tellicoart::Absatz
                            : Tellicoart::Text;
    }
    Ziel ziel = t != nullptr ? t->ziel : Zusatzzeile;
    const std::string bezeichnung =
        t != nullptr ? std::string(t->bezeichnung)
                     : (d != nullptr && !d->titel.empty() ? d->titel : std::string(feld));
    switch (art) {
        case Tellicoart::Bild:
            ziel = Verzicht;
            break;
        case Tellicoart::Ja:
            if (wert != "true") {
                return;
            }
            wert = ziel.art == Zielart::Markiert ? "1" : "ja";
            break;
        case Tellicoart::Absatz:
            wert = htmlAlsText(wert);
            break;
        default:
            break;
    }
    if (t != nullptr && t->ersatz && ziel.art == Zielart::Kartenfeld) {
        for (std::size_t i = 0; i < satz.Anzahl(); ++i) {
            const Quellwert& w = satz.Wert(i);
            if (w.ziel.art == Zielart::Kartenfeld && w.ziel.feld == ziel.feld) {
                ziel = Verzicht;
            }
        }
    }
    satz.Hinzufuegen(feld, wert, ziel, bezeichnung);
}

bool TellicoQuelle::eintragLesen(Quellsatz& satz) {
    Xmlscanner& x = *xml_;
    const std::string id(x.Attribut("id"));
    satz.Leeren();
    satz.stelle = "Eintrag " + std::to_string(++nummer_) + " (id " + id + ", Zeile " +
                  std::to_string(x.Zeile()) + ")";
    bool verliehen = false;
    bool genaueAusleihe = false;
    // Entry (depth 3) > field (4) > value of a list (5) > column or date part (6).
    std::string feld;
    std::string wert;
    std::string teil;
    bool hatKinder = false;
    std::string kindname;
    std::string datum;
    const int tiefe = x.Tiefe();
    for (;;) {
        const Xmlscanner::Art art = x.Naechstes();
        if (art == Xmlscanner::Art::Dokumentende) {
            x.Fehler("Die Datei endet im Eintrag mit der id " + id + ".");
        }
        const int t = x.Tiefe();
        if (art == Xmlscanner::Art::Anfang) {
            if (t == tiefe + 1) {
                feld = x.Name();
                wert.clear();
                hatKinder = false;
                if (feld == "folian_matchcode") {
                    satz.matchCodeVorhanden = true;
                }
            } else if (t == tiefe + 2) {
                hatKinder = true;
                kindname = x.Name();
                wert.clear();
            } else if (t == tiefe + 3) {
                teil.clear();
            } else {
                x.Ueberspringen();
            }
        } else if (art == Xmlscanner::Art::Text) {
            if (t == tiefe + 3) {
                teil += x.Text();
            } else if (t > tiefe) {
                wert += x.Text();
            }
        } else if (art == Xmlscanner::Art::Ende) {
            // At an element's end, the depth is its parent's.
            if (t + 1 == tiefe + 3) {
                // A column of a table, or year, month and day of a date.
                if (!wert.empty()) {
                    wert += x.Name() == "column" ? ", " : "-";
                }
                wert += teil;
            } else if (t + 1 == tiefe + 2 &&
                       (kindname == "year" || kindname == "month" || kindname == "day")) {
                // A date: <cdate><year>2021</year><month>3</month><day>12</day></cdate>.
                datum += (datum.empty() ? "" : "-") + wert;
                wert.clear();
            } else if (t + 1 == tiefe + 2) {
                // One value of a field that holds several: <authors><author>…</author>.
                const std::string name = feld.size() > 1 && feld.back() == 's' &&
                                                 feld.substr(0, feld.size() - 1) == kindname
                                             ? kindname
                                             : feld;
                wertHinzufuegen(name, wert, satz);
                wert.clear();
            } else if (t + 1 == tiefe + 1) {
                if (!datum.empty()) {
                    wertHinzufuegen(feld, datum, satz);
                    datum.clear();
                }
                if (!hatKinder) {
                    if (feld == "loaned" && wert == "true") {
                        verliehen = true;
                    }
                    if (feld == "folian_verlan") {
                        genaueAusleihe = true;
                    }
                    wertHinzufuegen(feld, wert, satz);
                }
            } else if (t + 1 == tiefe) {
                break;
            }
        }
    }
    if (verliehen && !genaueAusleihe && !eintraegeZuEnde_) {
        // Its loan (borrower and dates) stands behind the entries.
        auto z = std::make_unique<Zurueckgehalten>();
        z->satz = satz;
        z->id = id;
        zurueck_.push_back(std::move(z));
        return false;
    }
    return true;
}

void TellicoQuelle::ausleihenLesen() {
    // <borrowers><borrower name="…"><loan entryRef="…" loanDate="…" dueDate="…"/></borrower>
    Xmlscanner& x = *xml_;
    const int tiefe = x.Tiefe();
    std::string name;
    for (;;) {
        const Xmlscanner::Art art = x.Naechstes();
        if (art == Xmlscanner::Art::Dokumentende) {
            return;
        }
        if (art == Xmlscanner::Art::Ende && x.Tiefe() < tiefe) {
            return;
        }
        if (art == Xmlscanner::Art::Anfang && x.Name() == "borrower") {
            name = x.Attribut("name");
        } else if (art == Xmlscanner::Art::Anfang && x.Name() == "loan") {
            ausleihen_.push_back(
                {std::string(x.Attribut("entryRef")),
                 {name, std::string(x.Attribut("loanDate")), std::string(x.Attribut("dueDate"))}});
        }
    }
}

bool TellicoQuelle::Naechster(Quellsatz& satz) {
    Xmlscanner& x = *xml_;
    while (!eintraegeZuEnde_) {
        const Xmlscanner::Art art = x.Naechstes();
        if (art == Xmlscanner::Art::Dokumentende ||
            (art == Xmlscanner::Art::Ende && x.Name() == "collection")) {
            eintraegeZuEnde_ = true;
            break;
        }
        if (art != Xmlscanner::Art::Anfang) {
            continue;
        }
        const std::string_view name = x.Name();
        if (name == "fields") {
            for (;;) {
                const Xmlscanner::Art feldart = x.Naechstes();
                if (feldart == Xmlscanner::Art::Dokumentende ||
                    (feldart == Xmlscanner::Art::Ende && x.Name() == "fields")) {
                    break;
                }
                if (feldart != Xmlscanner::Art::Anfang) {
                    continue;
                }
                if (x.Name() != "field" || !x.HatAttribut("name")) {
                    x.Ueberspringen();
                    continue;
                }
                Felddefinition f;
                f.name = x.Attribut("name");
                f.titel = x.Attribut("title");
                const std::string_view typ = x.Attribut("type");
                f.typ = typ.empty() ? 1 : std::atoi(std::string(typ).c_str());
                if (f.name == "_default") {
                    standardfelder_ = true;
                } else {
                    felder_.push_back(std::move(f));
                }
                x.Ueberspringen();  // its properties
            }
        } else if (name == "entry") {
            if (eintragLesen(satz)) {
                return true;
            }
        } else if (name == "borrowers") {
            ausleihenLesen();
        } else {
            x.Ueberspringen();
        }
    }
    // The lent entries, now with their loans (which Tellico writes behind the collection).
    if (zurueck_.empty()) {
        return false;
    }
    while (!ausleihenGelesen_) {
        const Xmlscanner::Art art = x.Naechstes();
        if (art == Xmlscanner::Art::Dokumentende) {
            ausleihenGelesen_ = true;
        } else if (art == Xmlscanner::Art::Anfang && x.Name() == "borrowers") {
            ausleihenLesen();
        } else if (art == Xmlscanner::Art::Anfang) {
            x.Ueberspringen();
        }
    }
    std::unique_ptr<Zurueckgehalten> z = std::move(zurueck_.front());
    zurueck_.erase(zurueck_.begin());
    satz = std::move(z->satz);
    for (const auto& [eintrag, ausleihe] : ausleihen_) {
        if (eintrag == z->id) {
            satz.Hinzufuegen("borrower", ausleihe.name, Nach(Feld::Verlan), "Verliehen an");
            satz.Hinzufuegen("loanDate", deutschesDatum(ausleihe.datum), Nach(Feld::Verlam),
                             "Verliehen am");
            satz.Hinzufuegen("dueDate", deutschesDatum(ausleihe.faellig), Nach(Feld::Rueck),
                             "Rückgabetermin");
            break;
        }
    }
    return true;
}

// ---- the writer ----

namespace {

// Text for XML: & < > escaped (and " in attributes); CR and LF that are no CR LF as references,
// so that they come back as they are; control characters XML cannot hold as "?".
void xmlText(std::string& aus, std::string_view utf8, bool attribut) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
            case '&':
                aus += "&amp;";
                break;
            case '<':
                aus += "&lt;";
                break;
            case '>':
                aus += "&gt;";
                break;
            case '"':
                aus += attribut ? "&quot;" : "\"";
                break;
            case '\r':
                aus += "&#13;";
                break;
            case '\n':
                aus += "&#10;";
                break;
            case '\t':
                aus += attribut ? "&#9;" : "\t";
                break;
            default:
                aus += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
                break;
        }
    }
}

// A remark as Tellico's paragraph: HTML with <br/> for CR LF.
std::string alsHtml(std::string_view utf8) {
    std::string html;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            html += "<br/>";
            ++i;
        } else if (c == '&') {
            html += "&amp;";
        } else if (c == '<') {
            html += "&lt;";
        } else if (c == '>') {
            html += "&gt;";
        } else {
            html += c;
        }
    }
    return html;
}

// The values of a field that may hold several: "a; b" split where joining them gives the text
// back.
std::vector<std::string> werte(const std::string& text) {
    std::vector<std::string> teile;
    for (std::size_t a = 0;;) {
        const std::size_t e = text.find("; ", a);
        teile.push_back(text.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos) {
            break;
        }
        a = e + 2;
    }
    if (std::any_of(teile.begin(), teile.end(), [](const std::string& t) { return t.empty(); })) {
        return {text};
    }
    return teile;
}

struct Eigenesfeld {
    std::string_view name;
    std::string_view titel;
    int typ;
};
constexpr std::array<Eigenesfeld, 7> EigeneFelder{{
    {"folian_matchcode", "MatchCode", 1},
    {"folian_standort", "Standort", 1},
    {"folian_gelvon", "Geliehen von", 1},
    {"folian_rueck", "Rückgabetermin", 1},
    {"folian_verlan", "Verliehen an", 1},
    {"folian_verlam", "Verliehen am", 1},
    {"folian_markiert", "Markiert", 4},
}};

}  // namespace

TellicoSchreiber::TellicoSchreiber(const std::string& ziel, const std::string& titel)
    : ziel_(ziel), xml_(std::make_unique<QTemporaryFile>()) {
    if (!xml_->open()) {
        throw Meldefehler("Für die Tellico-Sammlung \"" + ziel +
                          "\" lässt sich keine temporäre Datei anlegen.");
    }
    std::string kopf =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE tellico PUBLIC '-//Robby Stephenson/DTD Tellico V11.0//EN' "
        "'http://periapsis.org/tellico/dtd/v11/tellico.dtd'>\n"
        "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
        " <collection title=\"";
    xmlText(kopf, titel, true);
    kopf += "\" type=\"2\">\n  <fields>\n   <field name=\"_default\"/>\n";
    for (const Eigenesfeld& f : EigeneFelder) {
        kopf += "   <field title=\"";
        xmlText(kopf, f.titel, true);
        kopf += "\" flags=\"" + std::string(f.typ == 4 ? "0" : "6") +
                "\" category=\"Folian\" format=\"4\" type=\"" + std::to_string(f.typ) +
                "\" name=\"" + std::string(f.name) + "\" i18n=\"false\"/>\n";
    }
    kopf += "  </fields>\n";
    schreiben(kopf);
}

TellicoSchreiber::~TellicoSchreiber() = default;

void TellicoSchreiber::schreiben(std::string_view text) {
    puffer_ += text;
    if (puffer_.size() >= (1 << 20)) {
        if (xml_->write(puffer_.data(), static_cast<qint64>(puffer_.size())) !=
            static_cast<qint64>(puffer_.size())) {
            throw Meldefehler("Die temporäre Datei der Tellico-Sammlung \"" + ziel_ +
                              "\" lässt sich nicht schreiben (ist der Datenträger voll?).");
        }
        puffer_.clear();
    }
}

void TellicoSchreiber::Karte(const TKarte& karte, std::int64_t) {
    const std::int64_t id = ++nummer_;
    std::string e = "  <entry id=\"" + std::to_string(id) + "\">\n";
    for (const Tellicofeld& f : Tellicofelder) {
        if (!f.schreiben) {
            continue;
        }
        if (f.ziel.art == Zielart::Markiert) {
            if (karte.Markiert() != 0) {
                e += "   <folian_markiert>true</folian_markiert>\n";
            }
            continue;
        }
        const std::string utf8 = Cp1252NachUtf8(karte.Text(f.ziel.feld));
        const std::string name(f.name);
        if (utf8.empty()) {
            if (f.ziel.feld == Feld::MatchCode) {
                e += "   <" + name + "/>\n";  // an empty MatchCode is a MatchCode too
            }
            continue;
        }
        if (f.art == Tellicoart::Liste) {
            e += "   <" + name + "s>";
            for (const std::string& w : werte(utf8)) {
                e += "<" + name + ">";
                xmlText(e, w, false);
                e += "</" + name + ">";
            }
            e += "</" + name + "s>\n";
        } else {
            e += "   <" + name + ">";
            xmlText(e, f.art == Tellicoart::Absatz ? alsHtml(utf8) : utf8, false);
            e += "</" + name + ">\n";
        }
    }
    const std::string_view verlan = karte.Text(Feld::Verlan);
    if (!verlan.empty()) {
        e += "   <loaned>true</loaned>\n";
        const std::string datum = IsoDatum(karte.Text(Feld::Verlam));
        if (!datum.empty()) {
            ausleihen_.push_back(
                {id, Cp1252NachUtf8(verlan), datum, IsoDatum(karte.Text(Feld::Rueck))});
        }
    }
    e += "  </entry>\n";
    schreiben(e);
}

void TellicoSchreiber::Abschliessen() {
    // Tellico reads the loans behind the collection, as children of <tellico>.
    std::string ende = " </collection>\n";
    if (!ausleihen_.empty()) {
        ende += " <borrowers>\n";
        for (std::size_t i = 0; i < ausleihen_.size(); ++i) {
            const Ausleihe& a = ausleihen_[i];
            ende += "  <borrower uid=\"folian-" + std::to_string(i + 1) + "\" name=\"";
            xmlText(ende, a.name, true);
            ende += "\">\n   <loan uid=\"folian-ausleihe-" + std::to_string(i + 1) +
                    "\" entryRef=\"" + std::to_string(a.eintrag) + "\" loanDate=\"" + a.datum +
                    "\"";
            if (!a.faellig.empty()) {
                ende += " dueDate=\"" + a.faellig + "\"";
            }
            ende += "/>\n  </borrower>\n";
        }
        ende += " </borrowers>\n";
    }
    ende += "</tellico>\n";
    puffer_ += ende;
    if (xml_->write(puffer_.data(), static_cast<qint64>(puffer_.size())) !=
            static_cast<qint64>(puffer_.size()) ||
        !xml_->flush()) {
        throw Meldefehler("Die temporäre Datei der Tellico-Sammlung \"" + ziel_ +
                          "\" lässt sich nicht schreiben (ist der Datenträger voll?).");
    }
    puffer_.clear();
    ZipSchreiben(ziel_, "tellico.xml", xml_->fileName().toStdString());
}

}  // namespace folian::austausch
