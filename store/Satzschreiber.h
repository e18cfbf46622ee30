// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a new file of fixed-size records front to back through a buffer of whole records, so
// that a long run of records costs one write per block instead of one per record. The writer of
// every pass that builds a file record by record: a new index and a new data file of a
// replacement (Indexersetzung.h), the data file of an import (Kartenimport.h).
//
// The blocks written are handed to the disk as the file grows (a hint, no flush), so that the
// flush of `Abschliessen` waits only for the last of them instead of the whole file.
//
// A write that the disk cannot take is the file error of `Satzdatei::SchreibenMehrere`, and the
// file is cut back to the last whole block. Records still in the buffer when the writer is
// destroyed without `Abschliessen` are not written.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/Satzdatei.h"

namespace folian {

// The blocks of the card files' writers: 256 cards (about 250 KiB), 4096 index entries (220 KiB).
inline constexpr std::size_t KartenProBlock = 256;
inline constexpr std::size_t EintraegeProBlock = 4096;

class Satzschreiber {
  public:
    // Opens `name` (art Neu or NeuExklusiv) for records of `satzgroesse` bytes, written
    // `saetzeProBlock` at a time.
    Satzschreiber(std::string name, std::size_t satzgroesse, Oeffnungsart art,
                  std::size_t saetzeProBlock);

    // Appends one record (`satzgroesse` bytes).
    void Anhaengen(std::span<const std::uint8_t> satz);
    // Writes the records in the buffer.
    void Leeren();
    // Writes the records in the buffer, flushes the file to the disk and closes it.
    void Abschliessen();

  private:
    Satzdatei datei_;
    std::size_t blockBytes_;
    std::vector<std::uint8_t> puffer_;
    std::int64_t geschrieben_ = 0;  // records
    std::int64_t angestossen_ = 0;  // records handed to the disk so far
};

}  // namespace folian
