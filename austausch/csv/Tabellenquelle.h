// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reader of the delimited formats (Goodreads, LibraryThing, CSV in UTF-8 and the card
// file's own ASCII export): the header names the columns, each further line is a record; the
// columns go to the card after the format's column table (Spaltentabellen.h), columns the table
// does not know into the remark under their name.
//
// Lines are read by the ASCII import's reader (output/AsciiEinlesen.h): RFC 4180 for the
// foreign formats, the export's own forms for the ASCII export. A line with another number of
// columns than the header is unreadable and named; a header without the column a format always
// has is refused.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "austausch/Satzquelle.h"
#include "austausch/csv/Spaltentabellen.h"
#include "output/AsciiEinlesen.h"

class QTemporaryFile;

namespace folian::austausch {

class Tabellenquelle : public Satzquelle {
  public:
    Tabellenquelle(const std::string& datei, Format format, const Leseoptionen& optionen);
    ~Tabellenquelle() override;
    bool Naechster(Quellsatz& satz) override;
    std::uint64_t Gelesen() const override { return gelesen_; }
    std::uint64_t Groesse() const override { return groesse_; }

  private:
    struct Spalte {
        const Spaltenzuordnung* zuordnung = nullptr;  // none: a column the table does not know
        std::string name;                             // UTF-8
    };
    std::string alsUtf8(const std::string& text, bool& gueltig) const;
    void wertHinzufuegen(const Spaltenzuordnung& z, std::string_view wert, Quellsatz& satz);

    Format format_;
    std::string datei_;
    std::unique_ptr<QTemporaryFile> umgewandelt_;  // a UTF-16 file converted to UTF-8
    bool windows1252_ = false;
    bool utf8Pflicht_ = false;
    std::vector<Spaltenzuordnung> asciiSpalten_;
    std::vector<Spalte> spalten_;
    std::vector<std::size_t> reihenfolge_;  // the columns in the order of their table
    std::unique_ptr<Satzleser> leser_;
    Textsatz zeile_;
    std::vector<std::string> utf8_;
    std::array<bool, Kartenfelder.size()> gesetzt_{};
    std::uint64_t gelesen_ = 0;
    std::uint64_t groesse_ = 0;
};

}  // namespace folian::austausch
