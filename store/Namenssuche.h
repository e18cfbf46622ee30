// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the program's own files under names that differ only in case, as Windows does.
//
// Card files, text-module lists and undo files come from Windows, where "ROMANE.IDX" and
// "romane.idx" name one file; a FAT stick or a backup brought to Linux often shows them in lower
// or mixed case. Wherever the program derives or looks up one of its own file names, it asks
// `VorhandenerName`: the exact name when a file of that name exists, otherwise the one file in
// the same folder whose name equals it but for the case of its letters. The name found is then
// used for reading and for every rewrite, so a card file "romane.*" stays "romane.*".
//
// Case here is what Windows folds for the names of a German user: the ASCII letters A to Z and
// the umlauts Ä, Ö and Ü. File names on Linux are bytes; a name that is valid UTF-8 is read as
// UTF-8, any other name as Windows-1252 (what a FAT stick or an old archive without a character
// set gives), so "BÜCHER.IDX" matches "bücher.idx" in either encoding. Other characters, "ß"
// included, must be equal.

#include <string>
#include <string_view>
#include <vector>

namespace folian {

// Whether two names (without folder) name one file on Windows: equal but for the case of ASCII
// letters and umlauts.
bool NamenGleichOhneGrossschreibung(std::string_view a, std::string_view b);

// Every entry of the folder of `pfad` whose name equals the last part of `pfad` but for case, the
// exact name included, each as the folder of `pfad` followed by the entry's name, in byte order.
// Empty when the folder cannot be read.
std::vector<std::string> Namensvettern(const std::string& pfad);

// The name under which the file `pfad` is found: `pfad` itself when a file of that name exists
// or when no entry of its folder matches; otherwise the one entry that matches but for case.
// Two or more such entries are refused with the file error "Ungültiger Dateiname"
// (Fehlercode::UngueltigerDateiname), whose explanation names them: which of them Windows would
// see cannot be told.
std::string VorhandenerName(const std::string& pfad);

// The same, but two or more matching entries leave `pfad` as it is (for the check of a card
// file, which reports them as a problem of their own).
std::string VorhandenerNameOderGegeben(const std::string& pfad);

// "Die Dateien A und B unterscheiden sich nur in der Groß- und Kleinschreibung; unter Windows
// wären sie eine Datei." for the entries `vettern` (UTF-8; a name that is no UTF-8 is shown as
// Windows-1252).
std::string MehrdeutigeNamenText(const std::vector<std::string>& vettern);

}  // namespace folian
