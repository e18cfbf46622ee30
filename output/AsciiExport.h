// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ASCII export: every card of the card file in index order as one line of its eighteen text
// fields (not the mark, not the remark) under a header line of the field names, joined by one
// separator character, each line ended by CR LF, texts as the Windows-1252 bytes they are, or
// turned into UTF-8 as the last step before they are written (for today's spreadsheets; no
// byte-order mark).
//
// The file is written beside the chosen name and takes that name only when it is complete; an
// export that fails midway leaves an earlier file of that name as it was. A write-protected
// file of that name stays as it is (file error 5), and so does one of the card file's own three
// files.

#include <cstddef>
#include <string>

#include "store/TKartei.h"
#include "store/Windows1252.h"

namespace folian {

struct Exportformat {
    char trenner = '\t';              // tab, ',' or ';'
    bool anfuehrungszeichen = false;  // every header name and field between quotation marks
    // Quotation marks only around fields that need them (separator, quotation mark, CR or LF
    // inside), or around every field with `anfuehrungszeichen`; inner quotation marks doubled.
    bool rfc4180 = false;
    Kodierung kodierung = Kodierung::Windows1252;  // of the written file
};

// The export of the card window: with `anfuehrungszeichen` every name and field is quoted,
// otherwise nothing is added; field text is written unchanged (no escaping, no doubling).
// Reads the tag file into `kartei.TagWert` and the cards into `kartei.IndexEintrag2` and
// `kartei.Karte2`; `Karte`, `IndexEintrag` and `Position` stay as they were.
void ExportiereAscii(TKartei& kartei, const std::string& dateiname, char trenner,
                     bool anfuehrungszeichen, Kodierung kodierung = Kodierung::Windows1252);

// The same loop in any format (the tool's RFC 4180 variant among them).
void Exportieren(TKartei& kartei, const std::string& dateiname, const Exportformat& format);

// The same with `zeilenbytes` of memory for the lines waiting for their turn (160 MiB above);
// the lines of a card file that need more go through a scratch file beside the export file.
// Given small, the tests take that way with a few cards.
void Exportieren(TKartei& kartei, const std::string& dateiname, const Exportformat& format,
                 std::size_t zeilenbytes);

}  // namespace folian
