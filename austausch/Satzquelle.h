// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file of another program read record by record, each handed on as a Quellsatz (Quellsatz.h)
// for Kartenbildung: what every format's reader is to the import.
//
// A record that cannot be read has its `fehler` set and the reading goes on; input that cannot
// be read on at all throws Formatfehler (naming the line or entry), after the records in front
// of it were handed on. Memory stays bounded: one record at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "austausch/Format.h"
#include "austausch/Quellsatz.h"

namespace folian::austausch {

// The character set of a text format's file (delimited text, BibTeX).
enum class Textkodierung {
    Erkennen,  // UTF-8 when the whole file is valid UTF-8 (a byte-order mark is passed
               // over), UTF-16 with its byte-order mark, else Windows-1252
    Utf8,      // bytes that are no UTF-8 make their record unreadable
    Windows1252,
};

struct Leseoptionen {
    Textkodierung kodierung = Textkodierung::Erkennen;
};

class Satzquelle {
  public:
    virtual ~Satzquelle() = default;
    // The next record; false at the end of the file.
    virtual bool Naechster(Quellsatz& satz) = 0;
    // How far the reader has come in the file, and its size (0: not known), for the progress.
    virtual std::uint64_t Gelesen() const = 0;
    virtual std::uint64_t Groesse() const = 0;
    // Notes for the user about the whole file (the character set it was read in, columns left
    // unused), German; they grow while the file is read.
    const std::vector<std::string>& Hinweise() const { return hinweise_; }

  protected:
    std::vector<std::string> hinweise_;
};

// Opens `datei` for reading in `format`. Throws DateiFehler when the file cannot be read and
// Formatfehler when it is not of that format at all (a CSV file without the columns its format
// has, a zip archive without a collection).
std::unique_ptr<Satzquelle> SatzquelleOeffnen(const std::string& datei, Format format,
                                              const Leseoptionen& optionen = {});

}  // namespace folian::austausch
