// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Format.h"

#include <algorithm>
#include <vector>

#include "austausch/Bytequelle.h"
#include "austausch/Kopfzeile.h"
#include "austausch/marc21/Marc21Leser.h"
#include "store/Feld.h"

namespace folian::austausch {

namespace {

constexpr std::size_t Anfangsgroesse = 64 * 1024;

bool leer(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view ohneLeerraum(std::string_view text) {
    while (!text.empty() && leer(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// The name of the first member of a zip archive, from its first local file header.
std::string ersterZipeintrag(std::string_view anfang) {
    if (anfang.size() < 30) {
        return {};
    }
    const auto u16 = [&](std::size_t i) {
        return static_cast<std::size_t>(static_cast<unsigned char>(anfang[i])) |
               static_cast<std::size_t>(static_cast<unsigned char>(anfang[i + 1])) << 8;
    };
    const std::size_t laenge = u16(26);
    return laenge > 0 && 30 + laenge <= anfang.size() ? std::string(anfang.substr(30, laenge))
                                                      : std::string{};
}

// The root element of an XML text: its qualified name and its start tag.
struct Wurzel {
    std::string name;
    std::string tag;
};

Wurzel wurzelelement(std::string_view text) {
    for (;;) {
        text = ohneLeerraum(text);
        if (text.starts_with("<?")) {
            const std::size_t e = text.find("?>");
            text.remove_prefix(e == std::string_view::npos ? text.size() : e + 2);
        } else if (text.starts_with("<!--")) {
            const std::size_t e = text.find("-->");
            text.remove_prefix(e == std::string_view::npos ? text.size() : e + 3);
        } else if (text.starts_with("<!")) {
            const std::size_t e = text.find('>');
            text.remove_prefix(e == std::string_view::npos ? text.size() : e + 1);
        } else {
            break;
        }
    }
    if (!text.starts_with('<')) {
        return {};
    }
    const std::size_t ende = text.find_first_of(" \t\r\n/>", 1);
    Wurzel w;
    w.name = std::string(text.substr(1, ende == std::string_view::npos ? 0 : ende - 1));
    const std::size_t tagende = text.find('>');
    w.tag = std::string(text.substr(0, tagende == std::string_view::npos ? text.size() : tagende));
    return w;
}

std::string_view lokal(std::string_view name) {
    const std::size_t d = name.find(':');
    return d == std::string_view::npos ? name : name.substr(d + 1);
}

Erkennung xmlErkennen(std::string_view anfang) {
    const Wurzel w = wurzelelement(anfang);
    const std::string_view name = lokal(w.name);
    if (name == "tellico") {
        return {Format::Tellico, {}};
    }
    if (name == "searchRetrieveResponse" || name == "record" ||
        (name == "collection" &&
         anfang.find("http://www.loc.gov/MARC21/slim") != std::string_view::npos)) {
        return {Format::MarcXml, {}};
    }
    if (name == "collection") {
        const std::size_t t = w.tag.find("type=");
        if (w.tag.find("GCbooks") != std::string::npos) {
            return {Format::Gcstar, {}};
        }
        if (t != std::string::npos && w.tag.find("GC", t) != std::string::npos) {
            return {std::nullopt,
                    "eine GCstar-Sammlung, aber keine von Büchern (" + w.tag.substr(t) + ")"};
        }
        if (anfang.find("<record") != std::string_view::npos ||
            anfang.find(":record") != std::string_view::npos) {
            return {Format::MarcXml, {}};
        }
    }
    return {std::nullopt, w.name.empty() ? "eine XML-Datei ohne erkennbares Wurzelelement"
                                         : "eine XML-Datei mit dem Wurzelelement <" + w.name + ">"};
}

bool bibtexAnfang(std::string_view text) {
    // Comment lines ("%") and text in front of the first entry are allowed in BibTeX.
    for (std::size_t i = 0; i < text.size() && i < 8192; ++i) {
        if (text[i] == '@') {
            std::size_t j = i + 1;
            while (j < text.size() &&
                   ((text[j] >= 'a' && text[j] <= 'z') || (text[j] >= 'A' && text[j] <= 'Z'))) {
                ++j;
            }
            while (j < text.size() && leer(text[j])) {
                ++j;
            }
            if (j > i + 1 && j < text.size() && (text[j] == '{' || text[j] == '(')) {
                return true;
            }
        } else if (text[i] == '%') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
        } else if (!leer(text[i])) {
            return false;
        }
    }
    return false;
}

Erkennung textErkennen(std::string_view anfang) {
    const std::vector<std::string> kopf = KopfzeileZerlegen(anfang);
    const auto hat = [&](std::string_view name) {
        return std::find(kopf.begin(), kopf.end(), name) != kopf.end();
    };
    if (hat("Book Id") && (hat("Exclusive Shelf") || hat("Author l-f") || hat("My Rating"))) {
        return {Format::Goodreads, {}};
    }
    if (hat("Book Id") && (hat("Primary Author") || hat("Sort Character"))) {
        return {Format::LibraryThing, {}};
    }
    if (hat("Autor(en)") || hat("Verliehen an") || hat("Geliehen von") || hat("Rückgabetermin")) {
        return {Format::CsvUtf8, {}};
    }
    const bool allesFelder =
        !kopf.empty() && std::all_of(kopf.begin(), kopf.end(), [](const std::string& n) {
            return FeldAusName(n).has_value() || n == "Markiert";
        });
    if (allesFelder) {
        return {Format::Ascii, {}};
    }
    return {std::nullopt, "eine Textdatei, deren erste Zeile keine bekannten Spalten nennt", true};
}

}  // namespace

std::optional<Format> FormatAusName(std::string_view name) {
    for (const Formatangaben& f : Formate) {
        if (f.name == name) {
            return f.format;
        }
    }
    return std::nullopt;
}

std::string Formatnamen(bool nurSchreibbar) {
    std::string namen;
    for (const Formatangaben& f : Formate) {
        if (!nurSchreibbar || f.schreibbar) {
            namen += namen.empty() ? "" : ", ";
            namen += f.name;
        }
    }
    return namen;
}

Erkennung FormatErkennen(const std::string& datei) {
    const std::string roh = DateianfangLesen(datei, Anfangsgroesse);
    if (roh.empty()) {
        return {std::nullopt, "eine leere Datei", true};
    }
    if (roh.starts_with("PK\x03\x04")) {
        if (ersterZipeintrag(roh) == "tellico.xml") {
            return {Format::Tellico, {}};
        }
        return {std::nullopt, "ein Zip-Archiv, das keine Tellico-Sammlung (tellico.xml) ist"};
    }
    const std::string text = TextanfangAlsUtf8(roh);
    if (SiehtAusWieIso2709(text)) {
        return {Format::Marc21, {}};
    }
    const std::string_view inhalt = ohneLeerraum(text);
    if (inhalt.starts_with('<')) {
        return xmlErkennen(inhalt);
    }
    if (inhalt.starts_with('{') ||
        (inhalt.starts_with('[') && ohneLeerraum(inhalt.substr(1)).starts_with('{')) ||
        inhalt == "[]" || inhalt.starts_with("[]")) {
        return {Format::Jsonl, {}};
    }
    if (bibtexAnfang(inhalt)) {
        return {Format::Bibtex, {}};
    }
    return textErkennen(text);
}

}  // namespace folian::austausch
