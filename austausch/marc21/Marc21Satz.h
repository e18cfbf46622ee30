// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One MARC 21 bibliographic record as its readers hand it on (ISO 2709 files, MARCXML and
// catalogue responses): the leader and the fields in the order of the record. A control field
// (tags 001 to 009) holds its data; a data field holds its two indicators and its subfields,
// kept as in ISO 2709: each subfield is the delimiter 0x1F, its code and its data.
//
// The record owns its bytes; the views it hands out are valid until it is emptied or filled
// again. Text is UTF-8 when `Unicode()` (leader position 9 "a", and always from XML), else
// MARC-8 (Marc8.h converts it).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folian::austausch {

inline constexpr char Unterfeldzeichen = '\x1F';

struct Marc21Unterfeld {
    char code = 0;
    std::string_view wert;
};

// Walks the subfields of a data field's data: `for (Unterfelder u(d); u.Weiter();) u.Feld()`.
class Unterfelder {
  public:
    explicit Unterfelder(std::string_view daten) : rest_(daten) {}
    bool Weiter();
    const Marc21Unterfeld& Feld() const { return feld_; }

  private:
    std::string_view rest_;
    Marc21Unterfeld feld_;
};

class Marc21Satz {
  public:
    struct Feld {
        char tag[3];
        char ind1 = ' ';
        char ind2 = ' ';
        bool kontrollfeld = false;
        std::uint32_t anfang = 0;  // its data in the record's bytes
        std::uint32_t laenge = 0;
        std::string_view Tag() const { return {tag, 3}; }
        bool TagIst(const char* t) const {
            return tag[0] == t[0] && tag[1] == t[1] && tag[2] == t[2];
        }
    };

    void Leeren();
    void LeaderSetzen(std::string_view leader);
    // Adds a control field, or begins a data field to which `Unterfeld` adds subfields.
    void Kontrollfeld(std::string_view tag, std::string_view daten);
    void Datenfeld(std::string_view tag, char ind1, char ind2);
    void Unterfeld(char code, std::string_view wert);
    // Appends to the data of the field added last (a reader that gets a text in pieces).
    void DatenAnhaengen(std::string_view teil);
    // Adds a data field whose subfield data is given as ISO 2709 holds it.
    void DatenfeldRoh(std::string_view tag, char ind1, char ind2, std::string_view daten);

    std::string_view Leader() const { return leader_; }
    bool Unicode() const { return unicode_; }
    void UnicodeSetzen(bool unicode) { unicode_ = unicode; }

    const std::vector<Feld>& Felder() const { return felder_; }
    std::string_view Daten(const Feld& feld) const {
        return std::string_view(bytes_).substr(feld.anfang, feld.laenge);
    }

    // Where the record stands in its source ("Datensatz 12"); its control number (001) when
    // there is one.
    std::int64_t nummer = 0;
    std::string_view Kontrollnummer() const;

  private:
    std::string leader_;
    std::string bytes_;
    std::vector<Feld> felder_;
    bool unicode_ = true;
};

}  // namespace folian::austausch
