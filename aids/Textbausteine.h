// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text modules: the three lists of ready-made entries for the publisher, author and subject
// fields, kept by the user in plain text files in the working directory, one entry per line.
//
// A line of a list file ends at a carriage return, at a line feed or at both (CR LF counts as one
// line end), so that lists written on Linux, Windows and old Macs read alike; a byte 26 ends the
// text; only its first 51 lines are offered, each with at most 255 characters. A file that is valid
// UTF-8 and holds characters beyond ASCII is read as UTF-8 (a byte-order mark at its start is
// dropped), every other file as Windows-1252. The limits count characters, not bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folian {

inline constexpr std::size_t TextbausteinZeilenMaximum = 51;
inline constexpr std::size_t TextbausteinZeichenMaximum = 255;
// The text of a field after a module has been appended is cut to this many characters.
inline constexpr std::size_t AngefuegterTextMaximum = 255;
inline constexpr int TextbausteinHilfeKontext = 14;

// The list that belongs to one text-module field of the card window.
struct Textbausteinliste {
    int Feld;                      // the card window's `TextbausteinFeld`: 1, 2 or 3
    std::string_view Dateiname;    // relative to the working directory at the moment of use
    std::string_view Anzeigename;  // the name in the missing-file message
};

// The list for `TextbausteinFeld` (1 Verlag, 2 Autor, 3 Sachgebiet); none for 0 or another value.
std::optional<Textbausteinliste> TextbausteinListe(int textbausteinFeld);

// Whether the list file exists in the present working directory. Here and in
// `TextbausteineLesen` a file whose name differs only in case counts as the list ("VERLAG.TXT"
// for "verlag.txt", Namenssuche.h); two or more such files are the file error "Ungültiger
// Dateiname" naming them.
bool ListeVorhanden(const Textbausteinliste& liste);

// "Achtung!\r\rDie Datei VERLAG.TXT existiert nicht. ..." with the list's name (UTF-8).
std::string FehlendeListeMeldung(const Textbausteinliste& liste);

// The entries of a list file as UTF-8, in file order. Throws DateiFehler when the file cannot
// be opened or read.
std::vector<std::string> TextbausteineLesen(const std::string& dateiname);

// The field's text followed directly by the module, cut to 255 characters (UTF-8 in and out).
std::string BausteinAnfuegen(std::string_view feldtext, std::string_view baustein);

// "Übernehmen" in the text-module dialog while no line is selected.
inline constexpr std::string_view KeinTextbausteinGewaehltMeldung =
    "Bitte w\u00E4hlen Sie zuerst einen Textbaustein aus der Liste aus.";

// A module that holds a character a card cannot hold is not appended; the message names it.
std::string BausteinNichtSpeicherbarMeldung(char32_t zeichen);

}  // namespace folian
