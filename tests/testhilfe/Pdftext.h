// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a PDF file says, as poppler's pdftotext reads it: the text of every page, and the words
// with their boxes (in points from the page's top left corner), to check printouts page by page.

#include <string>
#include <vector>

namespace folian::test {

// Whether a program is installed (found on the PATH), and the standard output of a command line.
bool ProgrammDa(const char* name);
std::string Befehlsausgabe(const std::string& befehl);

// Whether pdftotext is installed (poppler-utils).
bool PdftotextDa();

// The text of the pages, laid out as on the page ("-layout"); pages separated by form feeds.
std::string PdfText(const std::string& pdf);

struct PdfWort {
    int seite = 0;                                      // from 1
    double links = 0, oben = 0, rechts = 0, unten = 0;  // points
    std::string text;
};
// Every word with its box ("-bbox").
std::vector<PdfWort> PdfWoerter(const std::string& pdf);

}  // namespace folian::test
