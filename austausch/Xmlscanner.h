// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The XML reader of the exchange formats (Tellico, GCstar, MARCXML, SRU responses): a pull
// reader over a Bytequelle, fast enough for catalogues of millions of records (a few hundred
// megabytes a second, where a general reader manages a tenth of it), with bounded memory.
//
// It reads what these formats use: the XML declaration (UTF-8, US-ASCII, ISO-8859-1 and
// Windows-1252), elements with attributes, namespaces (prefixes resolved to their URIs), text
// with the predefined entities and character references, CDATA sections, comments, processing
// instructions and a document type declaration (passed over; entities it might declare are not
// known). Everything is checked as a conforming parser checks it that matters for the data:
// tags must nest and match, attributes be quoted and not repeated, references be known; bad
// input throws Formatfehler naming the file, the line and what is wrong, and never hangs.
//
// Text is handed out as UTF-8. An element's text may come in several pieces (around a
// comment, a CDATA section); the readers append them. Text of nothing but white space with a
// line break in it is the layout of the file and is not handed out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "austausch/Bytequelle.h"

namespace folian::austausch {

class Xmlscanner {
  public:
    enum class Art { Anfang, Ende, Text, Dokumentende };

    explicit Xmlscanner(Bytequelle& quelle);
    Xmlscanner(const Xmlscanner&) = delete;
    Xmlscanner& operator=(const Xmlscanner&) = delete;

    // The next piece of the document.
    Art Naechstes();

    // At Anfang and Ende: the element's local name (without prefix) and its namespace URI.
    std::string_view Name() const { return name_; }
    std::string_view Namensraum() const { return namensraum_; }
    // At Anfang: the value of an attribute by its local name (empty when it is missing).
    std::string_view Attribut(std::string_view name) const;
    bool HatAttribut(std::string_view name) const;
    // At Text: the text (UTF-8), entities resolved.
    std::string_view Text() const { return text_; }
    // How deep the element at hand stands (the root element: 1).
    int Tiefe() const { return static_cast<int>(offen_.size()); }

    // At Anfang: passes over the element's content up to and including its end, without
    // keeping its text (an image in a Tellico file).
    void Ueberspringen();

    // The line of the reader's position (from 1), for messages.
    std::int64_t Zeile();
    // Throws Formatfehler "DATEI, Zeile N: was".
    [[noreturn]] void Fehler(const std::string& was);

  private:
    enum class Kodierung { Utf8, Latin1, Windows1252 };
    struct Attributwert {
        std::string name;  // qualified
        std::string wert;
    };
    struct Bindung {
        std::string praefix;
        std::string uri;
        std::size_t tiefe;
    };

    bool sichern(std::size_t anzahl) {
        return puffer_.size() - pos_ >= anzahl || nachlesen(anzahl);
    }
    bool nachlesen(std::size_t anzahl);
    int zeichen(std::size_t abstand) {
        return pos_ + abstand < puffer_.size() ? static_cast<unsigned char>(puffer_[pos_ + abstand])
                                               : zeichenNachlesen(abstand);
    }
    int zeichenNachlesen(std::size_t abstand);
    void weiter(std::size_t anzahl) { pos_ += anzahl; }
    void verdichten();
    void deklarationLesen();
    void ueberspringenBis(std::string_view ende, const char* was);
    void doctypeUeberspringen();
    std::string qualifizierterName();
    void leerraum();
    void textLesen();
    void referenzLesen(std::string& ziel);
    void anhaengen(std::string& ziel, std::string_view roh);
    void anfangLesen();
    void endeLesen();
    std::string_view uriVon(std::string_view praefix) const;
    void namenAufloesen(const std::string& qualifiziert);

    Bytequelle& quelle_;
    std::string puffer_;
    std::size_t pos_ = 0;
    bool quelleZuEnde_ = false;
    // Line breaks are counted as far as they were asked for: those in front of
    // puffer_[zaehlstelle_].
    std::size_t zaehlstelle_ = 0;
    std::int64_t gezaehlteZeilen_ = 0;
    Kodierung kodierung_ = Kodierung::Utf8;
    bool wurzelGesehen_ = false;
    bool leerelement_ = false;  // the start tag at hand was "<a/>": its end comes next
    bool textVerwerfen_ = false;
    bool letztesCr_ = false;        // the text so far ended with CR (CR LF is one line break)
    bool textMitReferenz_ = false;  // the text at hand holds a reference: it is no layout

    std::string name_;
    std::string namensraum_;
    std::string text_;
    std::vector<Attributwert> attribute_;
    std::size_t attributAnzahl_ = 0;
    std::vector<std::string> offen_;  // qualified names of the open elements
    std::vector<Bindung> bindungen_;
};

}  // namespace folian::austausch
