// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Textbausteine.h"

#include <array>
#include <string>
#include <vector>

#include <fcntl.h>

#include "aids/Utf8Zeichen.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Namenssuche.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

constexpr std::array<Textbausteinliste, 3> Listen{{
    {1, "verlag.txt", "VERLAG.TXT"},
    {2, "autoren.txt", "AUTOREN.TXT"},
    {3, "sachgeb.txt", "SACHGEB.TXT"},
}};

// A UTF-8 character takes at most four bytes, so this many bytes of a line always hold its first
// 255 characters in either encoding.
constexpr std::size_t RohzeilenMaximum = TextbausteinZeichenMaximum * 4;

constexpr std::string_view Bytefolgemarke = "\xEF\xBB\xBF";

bool nurAscii(std::string_view s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// A line that was cut at `RohzeilenMaximum` bytes may end in the first bytes of a character;
// they are left out when the line is judged.
std::string_view ohneAngeschnittenesZeichen(std::string_view s) {
    for (std::size_t k = 1; k <= 3 && k <= s.size(); ++k) {
        const auto b = static_cast<unsigned char>(s[s.size() - k]);
        if ((b & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t laenge = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return laenge > k ? s.substr(0, s.size() - k) : s;
    }
    return s;
}

// Whether the lines read are UTF-8: all of them valid, at least one beyond ASCII.
bool istUtf8(const std::vector<std::string>& zeilen) {
    bool sonderzeichen = false;
    for (const std::string& zeile : zeilen) {
        std::string_view geprueft = zeile;
        if (zeile.size() >= RohzeilenMaximum) {
            geprueft = ohneAngeschnittenesZeichen(geprueft);
        }
        if (nurAscii(geprueft)) {
            continue;
        }
        if (!IstUtf8MitSonderzeichen(geprueft)) {
            return false;
        }
        sonderzeichen = true;
    }
    return sonderzeichen;
}

// The raw lines of a list file: a line ends at a CR, at an LF, or at a CR LF (one line end);
// a byte 26 ends the text; at most `maxZeilen` lines, of each at most `maxBytes` bytes kept.
std::vector<std::string> rohzeilenLesen(const std::string& name, std::size_t maxZeilen,
                                        std::size_t maxBytes) {
    struct Datei {
        int fd;
        ~Datei() {
            if (fd >= 0) {
                Dateisystem::Schliessen(fd);
            }
        }
    } datei{Dateisystem::Oeffnen(name, O_RDONLY)};
    if (datei.fd < 0) {
        SystemfehlerWerfen(name);
    }
    std::vector<std::string> zeilen;
    std::string zeile;
    bool inZeile = false;  // bytes of a line (or an empty line's end) not yet taken
    bool nachCr = false;   // an LF right after a CR belongs to its line end
    std::array<char, 8192> puffer{};
    off_t versatz = 0;
    for (;;) {
        const ssize_t n = Dateisystem::LesenAn(datei.fd, puffer.data(), puffer.size(), versatz);
        if (n < 0) {
            SystemfehlerWerfen(name);
        }
        if (n == 0) {
            break;
        }
        versatz += n;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = puffer[static_cast<std::size_t>(i)];
            if (c == '\n' && nachCr) {
                nachCr = false;
                continue;
            }
            nachCr = false;
            if (c == '\x1A') {
                if (inZeile) {
                    zeilen.push_back(std::move(zeile));
                }
                return zeilen;
            }
            if (c == '\r' || c == '\n') {
                zeilen.push_back(std::move(zeile));
                zeile.clear();
                inZeile = false;
                nachCr = c == '\r';
                if (zeilen.size() == maxZeilen) {
                    return zeilen;
                }
                continue;
            }
            inZeile = true;
            if (zeile.size() < maxBytes) {
                zeile.push_back(c);
            }
        }
    }
    if (inZeile) {
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

}  // namespace

std::optional<Textbausteinliste> TextbausteinListe(int textbausteinFeld) {
    for (const Textbausteinliste& liste : Listen) {
        if (liste.Feld == textbausteinFeld) {
            return liste;
        }
    }
    return std::nullopt;
}

bool ListeVorhanden(const Textbausteinliste& liste) {
    return Dateisystem::Existiert(VorhandenerName(std::string(liste.Dateiname)));
}

std::string FehlendeListeMeldung(const Textbausteinliste& liste) {
    return "Achtung!\r\rDie Datei " + std::string(liste.Anzeigename) +
           " existiert nicht. Lesen Sie in der Hilfe nach, wie Sie diese Datei anlegen "
           "k\u00F6nnen (Thema: BEDIENUNG/TEXTBAUSTEINE).";
}

std::vector<std::string> TextbausteineLesen(const std::string& dateiname) {
    std::vector<std::string> roh =
        rohzeilenLesen(VorhandenerName(dateiname), TextbausteinZeilenMaximum, RohzeilenMaximum);
    std::vector<std::string> eintraege;
    eintraege.reserve(roh.size());
    if (istUtf8(roh)) {
        if (roh.front().starts_with(Bytefolgemarke)) {
            roh.front().erase(0, Bytefolgemarke.size());
        }
        for (const std::string& zeile : roh) {
            eintraege.emplace_back(Utf8Anfang(zeile, TextbausteinZeichenMaximum));
        }
    } else {
        for (const std::string& zeile : roh) {
            eintraege.push_back(
                Cp1252NachUtf8(std::string_view(zeile).substr(0, TextbausteinZeichenMaximum)));
        }
    }
    return eintraege;
}

std::string BausteinAnfuegen(std::string_view feldtext, std::string_view baustein) {
    std::string text;
    text.reserve(feldtext.size() + baustein.size());
    text.append(feldtext);
    text.append(baustein);
    text.resize(Utf8Anfang(text, AngefuegterTextMaximum).size());
    return text;
}

std::string BausteinNichtSpeicherbarMeldung(char32_t zeichen) {
    return NichtSpeicherbarMeldung(zeichen) + "\rDer Textbaustein wurde nicht \u00FCbernommen.";
}

}  // namespace folian
