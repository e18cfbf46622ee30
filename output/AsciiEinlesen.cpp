// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/AsciiEinlesen.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "store/Lesepuffer.h"

namespace folian {

namespace {

constexpr int Textende = 26;

// A NUL byte has no place in a text file; one in a line is most likely a file in UTF-16 or
// no text at all, and a card must not take it.
std::string mitNullbyte() {
    return "Die Zeile enthält ein Nullbyte (Byte 0), das in keiner Textdatei steht; ist die "
           "Datei vielleicht UTF-16-kodiert?";
}

std::string zuLang() {
    return "Die Zeile ist länger als " + std::to_string(Satzgrenze / (1 << 20)) +
           " MiB und wird nicht gelesen.";
}

// Checks UTF-8 byte by byte across chunk borders: no overlong forms, no surrogates, nothing
// above U+10FFFF.
class Utf8Pruefer {
  public:
    bool Byte(std::uint8_t b) {
        if (folge_ == 0) {
            if (b < 0x80) {
                return true;
            }
            if ((b & 0xE0) == 0xC0) {
                folge_ = 1, wert_ = b & 0x1F, kleinster_ = 0x80;
            } else if ((b & 0xF0) == 0xE0) {
                folge_ = 2, wert_ = b & 0x0F, kleinster_ = 0x800;
            } else if ((b & 0xF8) == 0xF0) {
                folge_ = 3, wert_ = b & 0x07, kleinster_ = 0x10000;
            } else {
                return false;
            }
            return true;
        }
        if ((b & 0xC0) != 0x80) {
            return false;
        }
        wert_ = (wert_ << 6) | (b & 0x3F);
        if (--folge_ == 0) {
            return wert_ >= kleinster_ && wert_ <= 0x10FFFF &&
                   !(wert_ >= 0xD800 && wert_ <= 0xDFFF);
        }
        return true;
    }
    bool Vollstaendig() const { return folge_ == 0; }

  private:
    int folge_ = 0;
    char32_t wert_ = 0;
    char32_t kleinster_ = 0;
};

}  // namespace

Satzleser::Satzleser(std::string datei, Leseformat format, std::size_t ueberspringen)
    : datei_(std::move(datei)), format_(format) {
    for (std::size_t i = 0; i < ueberspringen && naechstes() >= 0; ++i) {
    }
}

int Satzleser::naechstes() {
    const int c = datei_.Naechstes();
    if (c >= 0) {
        // CR, LF and CR LF each end one line.
        if (c == '\r' || (c == '\n' && letztesZeichen_ != '\r')) {
            ++zeile_;
        }
        letztesZeichen_ = c;
    }
    return c;
}

bool Satzleser::Naechster(Textsatz& satz) {
    for (;;) {
        if (ansehen() < 0 || (ansehen() == Textende && ansehen(1) < 0)) {
            return false;
        }
        satz.zeile = zeile_;
        satz.fehler.clear();
        const bool gelesen =
            format_.form == Textform::Rfc4180 ? rfcSatzLesen(satz) : zeileLesen(satz);
        const bool amZeilenende = letztesZeichen_ == '\n' || letztesZeichen_ == '\r';
        satz.bisZeile = amZeilenende ? zeile_ - 1 : zeile_;
        if (gelesen) {
            return true;
        }
    }
}

namespace {

// The place of the first CR or LF in `text`, or its size when it holds none.
std::size_t zeilenendeFinden(std::string_view text) {
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const int treffer =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf)));
        if (treffer != 0) {
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(treffer)));
        }
    }
#endif
    for (; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            return i;
        }
    }
    return text.size();
}

// Sets field `n` of `satz` to `text`, keeping the memory of the field that stood there before.
void feldSetzen(Textsatz& satz, std::size_t n, std::string_view text) {
    if (n < satz.felder.size()) {
        satz.felder[n].assign(text);
    } else {
        satz.felder.emplace_back(text);
    }
}

}  // namespace

// One line up to its line end (CR, LF or CR LF); false for an empty line. The bytes in front of
// the line end are taken from the buffer piece by piece.
bool Satzleser::zeileLesen(Textsatz& satz) {
    zeilenpuffer_.clear();
    bool zuLange = false;
    int c = -1;
    for (;;) {
        const std::string_view vorrat = datei_.Vorrat();
        if (vorrat.empty()) {
            break;
        }
        const std::size_t n = zeilenendeFinden(vorrat);
        const std::size_t platz = Satzgrenze - std::min(Satzgrenze, zeilenpuffer_.size());
        zuLange = zuLange || n > platz;
        zeilenpuffer_.append(vorrat.data(), std::min(n, platz));
        if (n > 0) {
            // None of these bytes ends a line, so only the last one is remembered.
            letztesZeichen_ = static_cast<unsigned char>(vorrat[n - 1]);
            datei_.Weiter(n);
        }
        if (n < vorrat.size()) {
            c = naechstes();
            break;
        }
    }
    if (c == '\r' && ansehen() == '\n') {
        naechstes();
    }
    const bool nullbyte = !zuLange && zeilenpuffer_.find('\0') != std::string::npos;
    if (zuLange || nullbyte || zeilenpuffer_.empty()) {
        satz.felder.clear();
    }
    if (zuLange || nullbyte) {
        satz.fehler = zuLange ? zuLang() : mitNullbyte();
        return true;
    }
    if (zeilenpuffer_.empty()) {
        return false;
    }
    zeileZerlegen(zeilenpuffer_, satz);
    return true;
}

void Satzleser::zeileZerlegen(std::string_view zeile, Textsatz& satz) const {
    const char t = format_.trenner;
    std::size_t felder = 0;
    if (format_.form == Textform::Schlicht) {
        std::size_t anfang = 0;
        for (;;) {
            const std::size_t ende = zeile.find(t, anfang);
            if (ende == std::string_view::npos) {
                feldSetzen(satz, felder++, zeile.substr(anfang));
                break;
            }
            feldSetzen(satz, felder++, zeile.substr(anfang, ende - anfang));
            anfang = ende + 1;
        }
        satz.felder.resize(felder);
        return;
    }
    satz.felder.clear();
    if (zeile.size() < 2 || zeile.front() != '"' || zeile.back() != '"') {
        satz.fehler = "Die Zeile steht nicht in Anführungszeichen wie die Kopfzeile.";
        return;
    }
    const std::string fuge{'"', t, '"'};
    const std::string_view innen = zeile.substr(1, zeile.size() - 2);
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t ende = innen.find(fuge, anfang);
        if (ende == std::string_view::npos) {
            satz.felder.emplace_back(innen.substr(anfang));
            break;
        }
        satz.felder.emplace_back(innen.substr(anfang, ende - anfang));
        anfang = ende + fuge.size();
    }
    // Split at the leftmost joint each time, a field that begins with the separator and a
    // quotation mark could as well be the end of the field in front of it (a field "a\";" and
    // one "b" give the same line as "a" and ";\"b"); taking one of them would change a card
    // without a word.
    const std::string anfangDerFuge{t, '"'};
    for (std::size_t f = 1; f < satz.felder.size(); ++f) {
        if (satz.felder[f].starts_with(anfangDerFuge)) {
            satz.fehler = "Die Zeile lässt sich nicht eindeutig in Felder teilen: vor Spalte " +
                          std::to_string(f + 1) + " steht \"" + std::string(1, t) + "\"" +
                          std::string(1, t) +
                          "\" (etwa weil ein Feld auf Anführungszeichen und Trennzeichen endet), "
                          "so dass nicht zu erkennen ist, wo ein Feld endet; der Export mit "
                          "--rfc4180 hat diese Mehrdeutigkeit nicht.";
            return;
        }
    }
}

// One record with quoted fields; false for an empty line.
bool Satzleser::rfcSatzLesen(Textsatz& satz) {
    satz.felder.clear();
    enum class Stand { FeldAnfang, Ungequotet, Gequotet, NachQuote };
    Stand stand = Stand::FeldAnfang;
    std::string feld;
    std::size_t laenge = 0;
    bool zuLange = false;
    bool nullbyte = false;
    const char t = format_.trenner;
    const auto anhaengen = [&](char c) {
        if (++laenge <= Satzgrenze) {
            feld.push_back(c);
        } else {
            zuLange = true;
        }
    };
    const auto feldEnde = [&] {
        if (!zuLange) {
            satz.felder.push_back(std::move(feld));
        }
        feld.clear();
    };
    // A line end outside quotation marks: CR, LF or CR LF. Inside them a line break is part of
    // the field, as it stands.
    const auto zeilenende = [&](int c) {
        if (c == '\r' && ansehen() == '\n') {
            naechstes();
        }
        return c == '\r' || c == '\n';
    };
    for (;;) {
        const int c = naechstes();
        if (c < 0) {
            if (stand == Stand::Gequotet) {
                satz.fehler =
                    "Ein Anführungszeichen wird bis zum Ende der Datei nicht "
                    "geschlossen.";
            }
            break;
        }
        nullbyte = nullbyte || c == 0;
        if (stand == Stand::Gequotet) {
            if (c == '"') {
                stand = Stand::NachQuote;
            } else {
                anhaengen(static_cast<char>(c));
            }
            continue;
        }
        if (stand == Stand::NachQuote && c == '"') {
            anhaengen('"');
            stand = Stand::Gequotet;
            continue;
        }
        if (c == t) {
            feldEnde();
            stand = Stand::FeldAnfang;
            continue;
        }
        if (zeilenende(c)) {
            if (stand == Stand::FeldAnfang && satz.felder.empty()) {
                return false;  // an empty line
            }
            break;
        }
        if (stand == Stand::FeldAnfang && c == '"') {
            stand = Stand::Gequotet;
            continue;
        }
        if (stand == Stand::NachQuote && satz.fehler.empty()) {
            satz.fehler = "In Spalte " + std::to_string(satz.felder.size() + 1) +
                          " folgt auf das schließende Anführungszeichen weder ein Trennzeichen "
                          "noch das Zeilenende.";
        }
        anhaengen(static_cast<char>(c));
        stand = Stand::Ungequotet;
    }
    feldEnde();
    if (nullbyte) {
        satz.fehler = mitNullbyte();
    }
    if (zuLange) {
        satz.fehler = zuLang();
    }
    return true;
}

std::optional<char> TrennerErkennen(std::string_view ersteZeile) {
    bool tab = false;
    bool semikolon = false;
    bool komma = false;
    bool inAnfuehrung = false;
    for (const char c : ersteZeile) {
        if (c == '"') {
            inAnfuehrung = !inAnfuehrung;
        } else if (!inAnfuehrung) {
            tab = tab || c == '\t';
            semikolon = semikolon || c == ';';
            komma = komma || c == ',';
        }
    }
    if (tab) {
        return '\t';
    }
    if (semikolon) {
        return ';';
    }
    if (komma) {
        return ',';
    }
    return std::nullopt;
}

bool KopfzeileAngefuehrt(std::string_view ersteZeile, char trenner) {
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t ende = ersteZeile.find(trenner, anfang);
        const std::string_view name =
            ersteZeile.substr(anfang, ende == std::string_view::npos ? ende : ende - anfang);
        if (name.size() < 2 || name.front() != '"' || name.back() != '"') {
            return false;
        }
        if (ende == std::string_view::npos) {
            return true;
        }
        anfang = ende + 1;
    }
}

std::string ErsteZeileLesen(const std::string& datei, std::size_t ueberspringen) {
    Lesepuffer d(datei);
    std::string zeile;
    std::size_t uebrig = ueberspringen;
    for (;;) {
        std::string_view stueck = d.Stueck();
        if (stueck.empty()) {
            break;
        }
        const std::size_t weg = std::min(uebrig, stueck.size());
        stueck.remove_prefix(weg);
        uebrig -= weg;
        while (!stueck.empty()) {
            const std::size_t ende = stueck.find_first_of("\r\n");
            zeile.append(stueck.substr(0, ende));
            if (ende == std::string_view::npos) {
                break;
            }
            stueck.remove_prefix(ende + 1);
            if (!zeile.empty()) {
                return zeile;
            }
        }
        if (zeile.size() >= Satzgrenze) {
            break;
        }
    }
    if (zeile.size() > Satzgrenze) {
        zeile.resize(Satzgrenze);
    }
    return zeile;
}

Kodierungsbefund KodierungPruefen(const std::string& datei) {
    Lesepuffer d(datei);
    Kodierungsbefund befund;
    Utf8Pruefer pruefer;
    // The first piece holds at least three bytes unless the file is shorter.
    if (d.Ansehen(2) == 0xBF && d.Ansehen(1) == 0xBB && d.Ansehen(0) == 0xEF) {
        befund.bom = true;
        for (int i = 0; i < 3; ++i) {
            d.Naechstes();
        }
    }
    bool gueltig = true;
    for (std::string_view stueck = d.Stueck(); !stueck.empty() && gueltig; stueck = d.Stueck()) {
        for (std::size_t i = 0; i < stueck.size() && gueltig; ++i) {
            gueltig = pruefer.Byte(static_cast<std::uint8_t>(stueck[i]));
        }
    }
    befund.gueltig = gueltig && pruefer.Vollstaendig();
    return befund;
}

}  // namespace folian
