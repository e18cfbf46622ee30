// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Eingabe.h"

#include "cli/Befehl.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

bool endungIst(const std::string& name, std::string_view endung) {
    if (name.size() < endung.size()) {
        return false;
    }
    const std::string ende = AsciiGross(name.substr(name.size() - endung.size()));
    return ende == endung;
}

}  // namespace

Kartendateien KarteiAusArgument(const std::string& datendatei, Mehrdeutig mehrdeutig) {
    const std::size_t n = datendatei.size();
    const bool mitEndung = n >= 5 && datendatei[n - 4] == '.' && datendatei[n - 5] != '/';
    if (!mitEndung) {
        throw Bedienfehler("Der Name der Datendatei \"" + datendatei +
                           "\" endet nicht auf einen Punkt und drei Zeichen (etwa \"ROMANE.KRT\"); "
                           "Index- und Tagdatei ließen sich nicht daraus bilden.");
    }
    if (endungIst(datendatei, ".IDX") || endungIst(datendatei, ".TAG")) {
        throw Bedienfehler("\"" + datendatei +
                           "\" ist die Index- oder Tagdatei einer Kartei; bitte die Datendatei "
                           "(etwa \"ROMANE.KRT\") angeben.");
    }
    return NamenAusDatendatei(datendatei, mehrdeutig);
}

std::string TextFuerKarte(std::string_view utf8, std::string_view feldname) {
    Umwandlung u = Utf8NachCp1252(utf8);
    if (u.ungueltigesUtf8) {
        throw Bedienfehler("Der Text für das Feld " + std::string(feldname) +
                           " ist kein gültiges UTF-8.");
    }
    if (u.unzulaessig) {
        throw Bedienfehler("Das Zeichen " + ZeichenMitCodepunkt(*u.unzulaessig) + " im Feld " +
                           std::string(feldname) +
                           " gibt es im Zeichensatz der Kartei (Windows-1252) nicht.");
    }
    return std::move(u.text);
}

char TrennerAusName(const std::string& name, std::string_view option) {
    if (name == "tab") {
        return '\t';
    }
    if (name == "komma") {
        return ',';
    }
    if (name == "semikolon") {
        return ';';
    }
    throw Bedienfehler("Unbekanntes Trennzeichen \"" + name + "\" für " + std::string(option) +
                       "; möglich sind tab, komma, semikolon.");
}

Kodierung KodierungAusName(const std::string& name, std::string_view option) {
    if (name == "utf-8") {
        return Kodierung::Utf8;
    }
    if (name == "windows-1252") {
        return Kodierung::Windows1252;
    }
    throw Bedienfehler("Unbekannte Kodierung \"" + name + "\" für " + std::string(option) +
                       "; möglich sind utf-8, windows-1252.");
}

std::int32_t PositionAusArgument(const std::string& text, std::int64_t anzahl) {
    bool nurZiffern = !text.empty();
    std::int64_t p = 0;
    for (const char c : text) {
        nurZiffern = nurZiffern && c >= '0' && c <= '9';
        if (nurZiffern && p <= anzahl) {  // beyond the card count the exact value is not needed
            p = p * 10 + (c - '0');
        }
    }
    if (!nurZiffern) {
        throw Bedienfehler("Die Position \"" + text + "\" ist keine Zahl ab 1.");
    }
    if (anzahl <= 0) {
        throw Bedienfehler("Die Kartei enthält keine Karte; Position " + text + " gibt es nicht.");
    }
    if (p < 1 || p > anzahl) {
        throw Bedienfehler("Position " + text + " gibt es nicht; die Kartei enthält " +
                           std::to_string(anzahl) + (anzahl == 1 ? " Karte." : " Karten."));
    }
    return static_cast<std::int32_t>(p - 1);
}

}  // namespace folian::cli
