#pragma once
// The two rules that form the three file names of a card file.

#include <string>

namespace folian {

struct Kartendateien {
    std::string Datendatei;
    std::string Indexdatei;
    std::string Tagdatei;
};

// A card file chosen by its data file: the last four characters of the name are replaced by
// ".IDX" and ".TAG" ("C:\KARTEI\ROMANE.KRT" gives "...ROMANE.IDX" and "...ROMANE.TAG").
Kartendateien NamenAusDatendatei(const std::string& datendatei);

// A new card file named without extension: ".KRT", ".IDX" and ".TAG" are appended.
Kartendateien NamenAusNeuemNamen(const std::string& name);

// Upper case for the window caption: only the ASCII letters a to z change.
std::string AsciiGross(std::string text);

}  // namespace folian
