// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/JsonLeser.h"

#include <stdexcept>

namespace folian::test {

namespace {

// Recursive-descent JSON parser that turns a string view into a tree of JsonWert values, with a
// keyed lookup for reading the result. JsonLesen runs Dokument, which parses one value and rejects
// leftover text; wert picks the branch from the first character and calls itself for nested
// members and elements. All methods advance the shared position i_, so each starts where the
// previous one stopped. Syntax errors leave through fehler, which puts that position into the
// message.
class Leser {
  public:
    explicit Leser(std::string_view t) : t_(t) {}

    JsonWert Dokument() {
        JsonWert w = wert();
        leerraum();
        if (i_ != t_.size()) {
            fehler("Text hinter dem Wert");
        }
        return w;
    }

  private:
    [[noreturn]] void fehler(const std::string& was) const {
        throw std::runtime_error("JSON: " + was + " an Stelle " + std::to_string(i_));
    }

    void leerraum() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) {
            ++i_;
        }
    }

    // Consumes one character and throws at the end of input, so callers such as text() and hex4()
    // need no bounds check of their own.
    char zeichen() {
        if (i_ >= t_.size()) {
            fehler("unerwartetes Ende");
        }
        return t_[i_++];
    }

    void erwarte(char c) {
        if (zeichen() != c) {
            // Step back so that the reported position is that of the offending character, not the
            // one after it.
            --i_;
            fehler(std::string("erwartet '") + c + "'");
        }
    }

    // substr shortens its result near the end of the text, so a cut-off word such as "tru"
    // compares unequal and throws. Characters after the word are left to the caller: "nullx" fails
    // there on the x.
    void wort(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) {
            fehler("unbekanntes Wort");
        }
        i_ += w.size();
    }

    JsonWert wert() {
        leerraum();
        if (i_ >= t_.size()) {
            fehler("unerwartetes Ende");
        }
        JsonWert w;
        const char c = t_[i_];
        if (c == '{') {
            w.art = JsonWert::Art::Objekt;
            ++i_;
            leerraum();
            // The empty object needs its own exit because the loop demands a key on each pass.
            // That also rejects a trailing comma: in {"a":1,} the text() call after the comma
            // meets '}' instead of a quote.
            if (i_ < t_.size() && t_[i_] == '}') {
                ++i_;
                return w;
            }
            for (;;) {
                leerraum();
                std::string schluessel = text();
                leerraum();
                erwarte(':');
                // std::move only casts here; the key is moved inside emplace_back, after the
                // nested wert() has returned. Duplicate keys are all kept, in input order.
                w.objekt.emplace_back(std::move(schluessel), wert());
                leerraum();
                const char n = zeichen();
                if (n == '}') {
                    return w;
                }
                if (n != ',') {
                    fehler("erwartet ',' oder '}'");
                }
            }
        }
        if (c == '[') {
            w.art = JsonWert::Art::Feld;
            ++i_;
            leerraum();
            if (i_ < t_.size() && t_[i_] == ']') {
                ++i_;
                return w;
            }
            for (;;) {
                // After a comma wert() must find another value, so [1,] fails: ']' matches no
                // branch and ends in wort("null").
                w.feld.push_back(wert());
                leerraum();
                const char n = zeichen();
                if (n == ']') {
                    return w;
                }
                if (n != ',') {
                    fehler("erwartet ',' oder ']'");
                }
            }
        }
        if (c == '"') {
            w.art = JsonWert::Art::Text;
            w.text = text();
            return w;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            w.art = JsonWert::Art::Zahl;
            const std::size_t anfang = i_;
            if (c == '-') {
                ++i_;
            }
            // Start of the digits without the sign, so the checks below treat "-01" like "01".
            const std::size_t ziffern = i_;
            while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') {
                ++i_;
            }
            // Rejects a lone '-' and leading zeros: "01" has two digits starting with 0, while "0"
            // and "-0" pass. Fractions and exponents are not consumed, so for 1.5 the number ends
            // at 1 and the caller throws on the dot.
            if (i_ == ziffern || (t_[ziffern] == '0' && i_ - ziffern > 1)) {
                fehler("ungültige Zahl");
            }
            w.zahl = std::stoll(std::string(t_.substr(anfang, i_ - anfang)));
            return w;
        }
        if (c == 't' || c == 'f') {
            w.art = JsonWert::Art::Wahrheitswert;
            w.wahr = c == 't';
            wort(w.wahr ? "true" : "false");
            return w;
        }
        // Any other first character lands here, so unknown input is reported as an unknown word.
        // On success w keeps its default kind, Null.
        wort("null");
        return w;
    }

    unsigned hex4() {
        unsigned wert = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = zeichen();
            // Each digit shifts the earlier ones up by four bits, so 00e9 yields 0xE9.
            wert <<= 4;
            if (h >= '0' && h <= '9') {
                wert |= static_cast<unsigned>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                wert |= static_cast<unsigned>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                wert |= static_cast<unsigned>(h - 'A' + 10);
            } else {
                fehler("ungültige \\u-Folge");
            }
        }
        return wert;
    }

    // Appends the code point in one to four bytes: the lead byte carries the top bits, each
    // following byte six more. 0xE9 becomes C3 A9. Surrogates must be resolved beforehand, as
    // text() does, since they are not checked here.
    static void utf8(std::string& aus, char32_t z) {
        if (z < 0x80) {
            aus.push_back(static_cast<char>(z));
        } else if (z < 0x800) {
            aus.push_back(static_cast<char>(0xC0 | (z >> 6)));
            aus.push_back(static_cast<char>(0x80 | (z & 0x3F)));
        } else if (z < 0x10000) {
            aus.push_back(static_cast<char>(0xE0 | (z >> 12)));
            aus.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
            aus.push_back(static_cast<char>(0x80 | (z & 0x3F)));
        } else {
            aus.push_back(static_cast<char>(0xF0 | (z >> 18)));
            aus.push_back(static_cast<char>(0x80 | ((z >> 12) & 0x3F)));
            aus.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
            aus.push_back(static_cast<char>(0x80 | (z & 0x3F)));
        }
    }

    std::string text() {
        erwarte('"');
        std::string aus;
        for (;;) {
            const char c = zeichen();
            if (c == '"') {
                return aus;
            }
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                fehler("Steuerzeichen in einer Zeichenkette");
            }
            if (c != '\\') {
                aus.push_back(c);
                continue;
            }
            const char e = zeichen();
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    aus.push_back(e);
                    break;
                case 'b':
                    aus.push_back('\b');
                    break;
                case 'f':
                    aus.push_back('\f');
                    break;
                case 'n':
                    aus.push_back('\n');
                    break;
                case 'r':
                    aus.push_back('\r');
                    break;
                case 't':
                    aus.push_back('\t');
                    break;
                case 'u': {
                    char32_t z = hex4();
                    // A high surrogate is valid only with a low one directly after it. D83D DE00
                    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    if (z >= 0xD800 && z <= 0xDBFF) {
                        erwarte('\\');
                        erwarte('u');
                        const unsigned tief = hex4();
                        if (tief < 0xDC00 || tief > 0xDFFF) {
                            fehler("unvollständiges Ersatzpaar");
                        }
                        z = 0x10000 + ((z - 0xD800) << 10) + (tief - 0xDC00);
                    } else if (z >= 0xDC00 && z <= 0xDFFF) {
                        fehler("einzelnes Ersatzzeichen");
                    }
                    utf8(aus, z);
                    break;
                }
                default:
                    fehler("ungültige Escape-Folge");
            }
        }
    }

    // Only a view, so the input must outlive the parser; the finished tree owns its strings.
    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

const JsonWert& JsonWert::operator[](std::string_view schluessel) const {
    // Linear search, so the first of several equal keys wins. For other kinds of value objekt is
    // empty and the lookup throws.
    for (const auto& [k, w] : objekt) {
        if (k == schluessel) {
            return w;
        }
    }
    throw std::runtime_error("JSON: kein Schlüssel " + std::string(schluessel));
}

JsonWert JsonLesen(std::string_view text) {
    return Leser(text).Dokument();
}

}  // namespace folian::test
