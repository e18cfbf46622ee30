// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/bibtex/Latex.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

struct Befehl {
    std::string_view name;
    std::string_view text;  // UTF-8
};

// Commands without argument that stand for a character.
constexpr std::array<Befehl, 61> Zeichenbefehle{{
    {"ss", "ß"},
    {"SS", "SS"},
    {"aa", "å"},
    {"AA", "Å"},
    {"ae", "æ"},
    {"AE", "Æ"},
    {"oe", "œ"},
    {"OE", "Œ"},
    {"o", "ø"},
    {"O", "Ø"},
    {"l", "ł"},
    {"L", "Ł"},
    {"i", "ı"},
    {"j", "ȷ"},
    {"dh", "ð"},
    {"DH", "Ð"},
    {"th", "þ"},
    {"TH", "Þ"},
    {"dj", "đ"},
    {"DJ", "Đ"},
    {"ng", "ŋ"},
    {"NG", "Ŋ"},
    {"S", "§"},
    {"P", "¶"},
    {"pounds", "£"},
    {"copyright", "©"},
    {"textregistered", "®"},
    {"texttrademark", "™"},
    {"dag", "†"},
    {"ddag", "‡"},
    {"textendash", "–"},
    {"textemdash", "—"},
    {"textquotedblleft", "“"},
    {"textquotedblright", "”"},
    {"textquoteleft", "‘"},
    {"textquoteright", "’"},
    {"guillemotleft", "«"},
    {"guillemotright", "»"},
    {"quotedblbase", "„"},
    {"glqq", "„"},
    {"grqq", "“"},
    {"glq", "‚"},
    {"grq", "‘"},
    {"textbackslash", "\\"},
    {"textasciitilde", "~"},
    {"textasciicircum", "^"},
    {"textunderscore", "_"},
    {"textbar", "|"},
    {"textless", "<"},
    {"textgreater", ">"},
    {"euro", "€"},
    {"texteuro", "€"},
    {"ldots", "…"},
    {"dots", "…"},
    {"textellipsis", "…"},
    {"textquotedbl", "\""},
    {"textdegree", "°"},
    {"LaTeX", "LaTeX"},
    {"TeX", "TeX"},
    {"newline", "\r\n"},
    {"par", "\r\n"},
}};

// Accents: the command and the combining mark it puts on the next letter.
struct Akzent {
    std::string_view name;
    char32_t marke;
};
constexpr std::array<Akzent, 17> Akzente{{
    {"\"", 0x0308},
    {"'", 0x0301},
    {"`", 0x0300},
    {"^", 0x0302},
    {"~", 0x0303},
    {"=", 0x0304},
    {".", 0x0307},
    {"c", 0x0327},
    {"v", 0x030C},
    {"u", 0x0306},
    {"H", 0x030B},
    {"k", 0x0328},
    {"r", 0x030A},
    {"d", 0x0323},
    {"b", 0x0331},
    {"t", 0x0361},
    {"G", 0x030F},
}};

bool buchstabe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool leer(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The letter with the mark, composed where Unicode has it.
std::string zusammensetzen(std::string_view buchstabeUtf8, char32_t marke) {
    // The dotless i and j take the accent: \'{\i} is "í".
    if (buchstabeUtf8 == "ı") {
        buchstabeUtf8 = "i";
    } else if (buchstabeUtf8 == "ȷ") {
        buchstabeUtf8 = "j";
    }
    QString text =
        QString::fromUtf8(buchstabeUtf8.data(), static_cast<qsizetype>(buchstabeUtf8.size()));
    text += QChar(static_cast<char16_t>(marke));
    return text.normalized(QString::NormalizationForm_C).toStdString();
}

class Dekodierer {
  public:
    explicit Dekodierer(std::string_view wert) : t_(wert) {}

    std::string Ergebnis() {
        while (i_ < t_.size()) {
            schritt();
        }
        // BibTeX takes a value without blanks at its ends (blanks kept in braces stay).
        std::size_t a = 0;
        while (a < aus_.size() && aus_[a] == ' ' && !geschuetzt(a)) {
            ++a;
        }
        std::size_t e = aus_.size();
        while (e > a && aus_[e - 1] == ' ' && !geschuetzt(e - 1)) {
            --e;
        }
        return aus_.substr(a, e - a);
    }

  private:
    bool geschuetzt(std::size_t stelle) const {
        for (const std::size_t s : geschuetzt_) {
            if (s == stelle) {
                return true;
            }
        }
        return false;
    }

    void blank(bool schutz) {
        // A run of blanks in the file is one blank; a blank in braces is one of its own.
        if (schutz) {
            geschuetzt_.push_back(aus_.size());
            aus_ += ' ';
        } else if (!aus_.empty() && aus_.back() == ' ' && !geschuetzt(aus_.size() - 1)) {
            return;
        } else {
            aus_ += ' ';
        }
    }

    // The argument of a command: one letter, a control sequence, or a group in braces.
    std::string argument() {
        while (i_ < t_.size() && t_[i_] == ' ') {
            ++i_;
        }
        if (i_ >= t_.size()) {
            return {};
        }
        if (t_[i_] == '{') {
            int tiefe = 0;
            const std::size_t anfang = i_ + 1;
            for (; i_ < t_.size(); ++i_) {
                if (t_[i_] == '{') {
                    ++tiefe;
                } else if (t_[i_] == '}' && --tiefe == 0) {
                    break;
                }
            }
            const std::string_view innen = t_.substr(anfang, i_ - anfang);
            i_ = std::min(i_ + 1, t_.size());
            return Dekodierer(innen).Ergebnis();
        }
        if (t_[i_] == '\\') {
            Dekodierer innen(t_.substr(i_));
            innen.schritt();
            i_ += innen.i_;
            return innen.aus_;
        }
        // One character (UTF-8: all its bytes).
        std::size_t n = 1;
        while (i_ + n < t_.size() && (static_cast<unsigned char>(t_[i_ + n]) & 0xC0) == 0x80) {
            ++n;
        }
        const std::string zeichen(t_.substr(i_, n));
        i_ += n;
        return zeichen;
    }

    void befehl() {
        ++i_;  // the backslash
        if (i_ >= t_.size()) {
            aus_ += '\\';
            return;
        }
        const char c = t_[i_];
        if (!buchstabe(c)) {
            ++i_;
            switch (c) {
                case '\\':
                    aus_ += "\r\n";
                    return;
                case ' ':
                case ',':
                case ';':
                    blank(true);
                    return;
                case '-':
                case '/':
                case '@':
                    return;
                case '&':
                case '%':
                case '$':
                case '#':
                case '_':
                case '{':
                case '}':
                    aus_ += c;
                    return;
                default:
                    break;
            }
            for (const Akzent& a : Akzente) {
                if (a.name.size() == 1 && a.name[0] == c) {
                    aus_ += zusammensetzen(argument(), a.marke);
                    return;
                }
            }
            aus_ += c;
            return;
        }
        std::size_t ende = i_;
        while (ende < t_.size() && buchstabe(t_[ende])) {
            ++ende;
        }
        const std::string_view name = t_.substr(i_, ende - i_);
        i_ = ende;
        for (const Akzent& a : Akzente) {
            if (a.name == name) {
                aus_ += zusammensetzen(argument(), a.marke);
                return;
            }
        }
        // The blanks behind a command word end it.
        while (i_ < t_.size() && leer(t_[i_])) {
            ++i_;
        }
        for (const Befehl& b : Zeichenbefehle) {
            if (b.name == name) {
                aus_ += b.text;
                return;
            }
        }
        // Any other command (\emph, \textit, \url …): its arguments stay, the command goes.
    }

    void schritt() {
        const char c = t_[i_];
        switch (c) {
            case '\\':
                befehl();
                return;
            case '{':
                if (i_ + 2 < t_.size() && t_[i_ + 1] == ' ' && t_[i_ + 2] == '}') {
                    blank(true);
                    i_ += 3;
                    return;
                }
                [[fallthrough]];
            case '}':
            case '$':
                ++i_;
                return;
            case '~':
                aus_ += "\u00A0";
                ++i_;
                return;
            case '-':
                if (t_.substr(i_).starts_with("---")) {
                    aus_ += "—";
                    i_ += 3;
                } else if (t_.substr(i_).starts_with("--")) {
                    aus_ += "–";
                    i_ += 2;
                } else {
                    aus_ += '-';
                    ++i_;
                }
                return;
            case '`':
                if (t_.substr(i_).starts_with("``")) {
                    aus_ += "“";
                    i_ += 2;
                    return;
                }
                break;
            case '\'':
                if (t_.substr(i_).starts_with("''")) {
                    aus_ += "”";
                    i_ += 2;
                    return;
                }
                break;
            case '"':
                // The umlauts of babel's German: "a "o "u "s.
                if (i_ + 1 < t_.size()) {
                    const char n = t_[i_ + 1];
                    const std::string_view ersatz = n == 'a'   ? "ä"
                                                    : n == 'o' ? "ö"
                                                    : n == 'u' ? "ü"
                                                    : n == 'A' ? "Ä"
                                                    : n == 'O' ? "Ö"
                                                    : n == 'U' ? "Ü"
                                                    : n == 's' ? "ß"
                                                               : "";
                    if (!ersatz.empty()) {
                        aus_ += ersatz;
                        i_ += 2;
                        return;
                    }
                }
                break;
            default:
                if (leer(c)) {
                    blank(false);
                    ++i_;
                    return;
                }
                break;
        }
        aus_ += c;
        ++i_;
    }

    std::string_view t_;
    std::size_t i_ = 0;
    std::string aus_;
    std::vector<std::size_t> geschuetzt_;
};

}  // namespace

std::string LatexDekodieren(std::string_view wert) {
    return Dekodierer(wert).Ergebnis();
}

std::string LatexKodieren(std::string_view text) {
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char vor = i > 0 ? text[i - 1] : '\0';
        const bool rand = i == 0 || i + 1 == text.size();
        switch (c) {
            case '\\':
                aus += "\\textbackslash{}";
                break;
            case '{':
            case '}':
            case '&':
            case '%':
            case '$':
            case '#':
            case '_':
                aus += '\\';
                aus += c;
                break;
            case '~':
                aus += "\\textasciitilde{}";
                break;
            case '^':
                aus += "\\textasciicircum{}";
                break;
            case '"':
                aus += "{\\textquotedbl}";
                break;
            case '\r':
                aus += "\\newline{}";
                if (i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
                break;
            case '\n':
                aus += "\\newline{}";
                break;
            case '\t':
            case ' ':
                // BibTeX folds a run of blanks and drops them at the ends: those are kept in
                // braces.
                if (rand || vor == ' ' || vor == '\t' || c == '\t') {
                    aus += "{ }";
                } else {
                    aus += ' ';
                }
                break;
            case '-':
            case '`':
            case '\'':
                aus += c;
                // "--", "``" and "''" are dashes and quotation marks in LaTeX.
                if (i + 1 < text.size() && text[i + 1] == c) {
                    aus += "{}";
                }
                break;
            default:
                if (text.substr(i).starts_with("\u00A0")) {
                    aus += '~';
                    ++i;
                    break;
                }
                aus += c;
                break;
        }
    }
    return aus;
}

}  // namespace folian::austausch
