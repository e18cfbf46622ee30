// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules for the names of a card file: the two that form its three file names, the one
// that refuses a name for a new card file.
//
// Both look at the disk as Windows would (Namenssuche.h): a file that exists under a name that
// differs only in case is taken under the name it has, so a card file "romane.krt",
// "romane.idx", "romane.tag" is read and rewritten as such. A file that does not exist gets the
// name the rule forms.

#include <string>

namespace folian {

struct Kartendateien {
    std::string Datendatei;
    std::string Indexdatei;
    std::string Tagdatei;
};

// What a lookup does with two or more files that match a name but for case.
enum class Mehrdeutig {
    Ablehnen,      // the file error "Ungültiger Dateiname" naming them
    Stehenlassen,  // the name as the rule forms it (the check reports them on its own)
};

// A card file chosen by its data file: the last four characters of the name are replaced by
// ".IDX" and ".TAG" ("C:\KARTEI\ROMANE.KRT" gives "...ROMANE.IDX" and "...ROMANE.TAG"). The data
// file is looked up first, and the other two names are formed from the name it was found under.
Kartendateien NamenAusDatendatei(const std::string& datendatei,
                                 Mehrdeutig mehrdeutig = Mehrdeutig::Ablehnen);

// A new card file named without extension: ".KRT", ".IDX" and ".TAG" are appended. When a data
// file of that name exists in another case, the card file is that one (as on Windows).
Kartendateien NamenAusNeuemNamen(const std::string& name);

// Whether the name chosen for a new card file is refused: the three extensions are appended to
// it, so its file name (the last part of the path) must hold no dot and must not be empty. Dots
// in the folders of the path ("/home/max.mustermann", "~/.local") are no reason to refuse it.
bool NeuerKarteinameAbgelehnt(const std::string& pfad);

// Upper case for the window caption: only the ASCII letters a to z change.
std::string AsciiGross(std::string text);

}  // namespace folian
