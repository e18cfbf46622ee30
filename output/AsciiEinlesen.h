// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading delimited text files (the ASCII export of the program, spreadsheets) record by
// record, for the import of cards: the reading side of the format that AsciiExport.h writes.
//
// Three forms are read:
//   - `Schlicht`: one record per line, fields split at every separator; nothing is unquoted.
//     This is the export of the card window without quotation marks.
//   - `Angefuehrt`: one record per line, every field between quotation marks, the fields joined
//     by quotation mark, separator, quotation mark; inner quotation marks are not doubled. This
//     is the export of the card window with quotation marks. A line is split at each
//     quotation mark + separator + quotation mark, so a field may hold separators and single
//     quotation marks as long as no quotation mark stands right in front of a separator; a line
//     in which a field split so begins with separator + quotation mark could be split in two
//     ways and is not read (its `fehler` says so).
//   - `Rfc4180`: a field may stand between quotation marks and then hold separators, line
//     breaks and doubled quotation marks (""); a field without them is read as it stands, a
//     quotation mark inside it included.
// A line ends at a carriage return, a line feed or both in this order (CR LF), wherever the file
// comes from; only inside a quoted field of the RFC 4180 form is a line break part of the field,
// as it stands. Empty lines are no records. A record holding a NUL byte is not read (its
// `fehler` says so): no text file holds one, and no card takes it. A byte 26 (the end-of-text mark
// of old text files) that is the last byte of the file is ignored.
//
// The file is read through a buffer; a record is held in memory only while it is handed out,
// and a record longer than `Satzgrenze` bytes is reported as unreadable instead of filling
// the memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Lesepuffer.h"

namespace folian {

enum class Textform { Schlicht, Angefuehrt, Rfc4180 };

struct Leseformat {
    char trenner = '\t';
    Textform form = Textform::Schlicht;
};

// The longest record that is read (bytes of the line or lines, line ends included).
inline constexpr std::size_t Satzgrenze = 1 << 20;

struct Textsatz {
    std::int64_t zeile = 0;     // the line on which the record begins, from 1
    std::int64_t bisZeile = 0;  // the line on which it ends
    std::vector<std::string> felder;
    std::string fehler;  // why the record cannot be read (German); empty when it can
};

// Reads the records of a text file; all file access goes through the store's file layer.
class Satzleser {
  public:
    // Opens `datei` (file error when it cannot be read) and skips its first `ueberspringen`
    // bytes (a byte-order mark).
    Satzleser(std::string datei, Leseformat format, std::size_t ueberspringen = 0);
    Satzleser(const Satzleser&) = delete;
    Satzleser& operator=(const Satzleser&) = delete;

    // The next record that is not an empty line; false at the end of the file.
    bool Naechster(Textsatz& satz);

  private:
    int ansehen(std::size_t abstand = 0) { return datei_.Ansehen(abstand); }  // -1 behind the end
    int naechstes();
    bool zeileLesen(Textsatz& satz);
    bool rfcSatzLesen(Textsatz& satz);
    void zeileZerlegen(std::string_view zeile, Textsatz& satz) const;

    Lesepuffer datei_;
    Leseformat format_;
    std::int64_t zeile_ = 1;
    int letztesZeichen_ = -1;
    std::string zeilenpuffer_;
};

// The separator that the header line names: the first line of the text (quoted parts
// skipped) holds a tab, a semicolon or a comma, tested in this order; none when it holds no
// separator (a file of one column).
std::optional<char> TrennerErkennen(std::string_view ersteZeile);

// Whether the header fields, split at the separator, all stand between quotation marks: the
// export of the card window with quotation marks.
bool KopfzeileAngefuehrt(std::string_view ersteZeile, char trenner);

// The first line of a file that is not empty (without its line end, at most `Satzgrenze`
// bytes), behind `ueberspringen` bytes; empty when there is none.
std::string ErsteZeileLesen(const std::string& datei, std::size_t ueberspringen);

// What the start and the bytes of a file say about its character set.
struct Kodierungsbefund {
    bool bom = false;      // it begins with the UTF-8 byte-order mark EF BB BF
    bool gueltig = false;  // the whole file (behind a byte-order mark) is valid UTF-8
};
Kodierungsbefund KodierungPruefen(const std::string& datei);

}  // namespace folian
