// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The formats of other programs that cards come from and go to, their names (for `kartei
// --format` and the window), and the recognition of a file's format from its content.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folian::austausch {

enum class Format : std::uint8_t {
    Ascii,         // the card file's own ASCII export (delimited text)
    CsvUtf8,       // CSV in UTF-8 with the card window's captions as column names
    Goodreads,     // the library export of goodreads.com (CSV)
    LibraryThing,  // the export of librarything.com (tab-delimited or CSV)
    Tellico,       // a Tellico collection (.tc, a zip holding tellico.xml; or the XML itself)
    Gcstar,        // a GCstar collection of books (.gcs)
    Bibtex,        // BibTeX (.bib)
    MarcXml,       // MARC 21 as MARCXML, and SRU responses holding MARCXML records
    Marc21,        // MARC 21 in ISO 2709 (.mrc)
    Jsonl,         // JSON lines with the keys of `kartei zeigen --json`
};

struct Formatangaben {
    Format format;
    std::string_view name;    // for --format: "tellico", "csv-utf8" …
    std::string_view titel;   // German, for the window and messages
    std::string_view muster;  // file name patterns of the file dialogs ("*.tc *.xml")
    bool schreibbar;          // the export writes it too
};

inline constexpr std::array<Formatangaben, 10> Formate{{
    {Format::Ascii, "ascii", "ASCII-Export der Kartei", "*.ASC *.asc *.txt *.csv", false},
    {Format::CsvUtf8, "csv-utf8", "CSV (UTF-8)", "*.csv", true},
    {Format::Goodreads, "goodreads", "Goodreads-Export (CSV)", "*.csv", false},
    {Format::LibraryThing, "librarything", "LibraryThing-Export", "*.tsv *.csv *.txt", false},
    {Format::Tellico, "tellico", "Tellico-Sammlung", "*.tc *.xml", true},
    {Format::Gcstar, "gcstar", "GCstar-Sammlung", "*.gcs", false},
    {Format::Bibtex, "bibtex", "BibTeX", "*.bib", true},
    {Format::MarcXml, "marcxml", "MARC 21 (MARCXML)", "*.xml *.marcxml", false},
    {Format::Marc21, "marc21", "MARC 21 (ISO 2709)", "*.mrc *.marc *.iso", false},
    {Format::Jsonl, "jsonl", "JSON Lines", "*.jsonl *.json", true},
}};

inline const Formatangaben& Angaben(Format format) {
    return Formate[static_cast<std::size_t>(format)];
}

std::optional<Format> FormatAusName(std::string_view name);

// "tellico, csv-utf8, …": the names of the readable (or, with `nurSchreibbar`, writable) formats.
std::string Formatnamen(bool nurSchreibbar);

struct Erkennung {
    std::optional<Format> format;
    std::string grund;  // without a format: why (German), e.g. "ein Zip-Archiv ohne tellico.xml"
    bool text = false;  // without a format: a text file (delimited text of unknown columns)
};

// What the content of `datei` is (its first 64 KiB; a zip archive by its members). A file that
// cannot be read is a DateiFehler.
Erkennung FormatErkennen(const std::string& datei);

}  // namespace folian::austausch
