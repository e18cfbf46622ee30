#include "Textbausteine.h"

#include <array>
#include <string>

#include "Dateisystem.h"
#include "Namenssuche.h"
#include "Textdatei.h"
#include "Utf8Zeichen.h"
#include "Windows1252.h"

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
    std::vector<std::string> roh;
    {
        Zeilenleser leser(VorhandenerName(dateiname));
        while (!leser.Ende() && roh.size() < TextbausteinZeilenMaximum) {
            roh.push_back(leser.Zeile(RohzeilenMaximum));
        }
    }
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
