// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pass over the cards of a card file in the order of the data file. The index of a card file
// whose cards were removed and added over years points all over its data file, so a pass in
// index order reads the data file at random places. This pass reads the index front to back
// once, sorts its record numbers, and then reads the data file front to back in large pieces;
// the caller collects what it needs per card and reports it in index order afterwards. On a
// large card file both the index and the data file can be read in parts side by side
// (Nebeneinander.h), each part a stretch of the file on a thread of its own.
//
// Errors: an index-order pass stops at the first position whose entry is missing from the index
// (the tag file promises more) or whose record number lies outside the data file. This pass
// finds that position beforehand (`Lesbar`), visits only the positions in front of it, and
// leaves it to the caller to reproduce the error of that position at the point where its
// index-order pass would have met it, so that the same message names the same card.
//
// Memory: 8 bytes per card (record number and position, sorted) besides one piece of the data
// file per part; while they are sorted, 4 more per record (the table of the parts side by side)
// or 8 more per card (the counting sort); nothing of the data file is mapped.

#include <cstdint>
#include <functional>
#include <vector>

#include "store/Grossspeicher.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"

namespace folian {

// A count of one part of a pass side by side, alone in its cache line, so that the parts do
// not slow each other down.
struct alignas(64) Teilzaehler {
    std::int64_t n = 0;
};

class Dateilauf {
  public:
    // What a record number outside the data file means for the pass.
    enum class Ausserhalb {
        Anhalten,       // the pass ends in front of the first such position
        Ueberspringen,  // such positions are left out (the check reports them itself)
    };

    // Reads the entries 0 to `letztePosition` of `index` (open) in large pieces; each one, in
    // index order, is shown to `eintragSehen` when given. Entries that the index does not hold
    // end the pass there. The number of records of `daten` is taken now.
    Dateilauf(Satzdatei& index, Satzdatei& daten, std::int64_t letztePosition,
              Ausserhalb ausserhalb = Ausserhalb::Anhalten,
              const std::function<void(std::int32_t, const TIndexEintrag&)>& eintragSehen = {});

    // The positions 0 to Lesbar() - 1 can be read; at Lesbar() an index-order pass would stop
    // with an error when Lesbar() is not behind the last position.
    std::int64_t Lesbar() const { return lesbar_; }
    bool Fehlerhaft() const { return lesbar_ <= letzte_; }
    // The number of positions that a pass visits, and the record number of the `rang`-th of
    // them in the order of the data file (for samples spread over the file).
    std::int64_t Besuchbar() const { return static_cast<std::int64_t>(folge_.size()); }
    std::int32_t DatennummerNachRang(std::int64_t rang) const {
        return folge_[static_cast<std::size_t>(rang)].datennummer;
    }

    // Reads the records of the positions `von` to `bis` - 1 in ascending record number (equal
    // numbers in index order) and hands each to `besuchen(position, karte)`. When it returns true
    // the card was changed and is written back as its record: after a record has been changed,
    // a later position with the same record sees the change, as in index order. Positions left
    // out (see Ausserhalb) are not visited.
    using Besucher = std::function<bool(std::int32_t, TKarte&)>;
    void Besuchen(std::int64_t von, std::int64_t bis, const Besucher& besuchen);

    // Each visited position whose record an earlier position uses too (in index order).
    void MehrfachVerwendete(const std::function<void(std::int32_t)>& sehen) const;

    // For passes that change no record: the positions 0 to Lesbar() - 1 as `Besuchen` visits
    // them, the data file split into Teile() stretches that are read and visited side by side,
    // each on a thread of its own (the first on the calling one). `besuchen(teil, position,
    // karte)` gets the cards of one part in ascending record number, those of different parts
    // at the same time: it may change only what belongs to the position or to the part. A small
    // card file is one part, visited on the calling thread alone. When reads fail, the error
    // of the first failing part (in the order of the data file) is thrown once all have ended.
    using Lesebesucher = std::function<void(unsigned, std::int32_t, const TKarte&)>;
    unsigned Teile() const { return teile_; }
    // How many cards each part of a pass over all positions visits.
    std::vector<std::size_t> Teilgroessen() const;
    void NebeneinanderBesuchen(const Lesebesucher& besuchen);
    // The same for the positions `von` to `bis` - 1 only.
    void NebeneinanderBesuchen(std::int64_t von, std::int64_t bis, const Lesebesucher& besuchen);

  private:
    // Reads the index in parts side by side and orders its positions by record number through
    // a table of the position per record; false (nothing done) for a small index or one that
    // names a record twice, which take the counting sort.
    bool nebeneinanderOrdnen(Satzdatei& index, std::int64_t eintraege, Ausserhalb ausserhalb);

    struct Stelle;
    // The borders of the parts among `n` wanted entries, `stelle(r)` the r-th of them.
    std::vector<std::size_t> teilgrenzen(
        std::size_t n, const std::function<const Stelle&(std::size_t)>& stelle) const;

    Satzdatei& daten_;
    unsigned teile_ = 1;
    std::int64_t letzte_;
    std::int64_t lesbar_ = 0;
    std::int64_t datensaetze_ = 0;
    // The positions with their record numbers, by ascending record number (equal numbers in
    // index order); held side by side, so that the pass reads them front to back.
    struct Stelle {
        std::int32_t datennummer;
        std::uint32_t position;
    };
    Grosstabelle<Stelle> folge_;
};

// Hands the cards of the positions 0 to lauf.Lesbar() - 1 over in index order, with bounded
// memory: the positions are taken in windows of `proFenster`; for each window the data file is
// read front to back (`Dateilauf::Besuchen`), `behalten(position, karte, ablage)` appends what
// is kept of a card to `ablage`, and then `ausgeben(position, bytes)` gets those bytes, position
// by position. One window when all cards fit. `bytesJeKarte`, what a card's bytes come to at
// most (or about), is reserved per card of a window.
void InIndexfolge(
    Dateilauf& lauf, std::int64_t proFenster, std::size_t bytesJeKarte,
    const std::function<void(std::int32_t, const TKarte&, Grosstabelle<std::uint8_t>&)>& behalten,
    const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& ausgeben);

// The same with the data file read side by side (`Dateilauf::NebeneinanderBesuchen`):
// `behalten` is called for different parts at the same time, each with its part's `ablage`, and
// may change nothing else. `ausgeben` is called in index order on the calling thread.
void InIndexfolgeNebeneinander(
    Dateilauf& lauf, std::int64_t proFenster, std::size_t bytesJeKarte,
    const std::function<void(std::int32_t, const TKarte&, Grosstabelle<std::uint8_t>&)>& behalten,
    const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& ausgeben);

// The mark word of every card at the positions 0 to `letztePosition`, indexed by position, read
// in the order of the data file in parts side by side (for the passes that pick cards by their
// mark and then go through the index in its order). Throws the error that a pass in index
// order would meet (`KartenlesefehlerWerfen`) when a position cannot be read.
Grosstabelle<std::uint16_t> Markenwoerter(Satzdatei& index, Satzdatei& daten,
                                          std::int64_t letztePosition);

// Reproduces for a pass that reads with `Satzdatei::Lesen` directly (no explanation naming the
// card) the error at position `position`: the entry read raw, then its record. Throws the error
// of the first read that fails; when neither fails (the files changed meanwhile) the record's
// read behind the end is reported.
[[noreturn]] void RohenLesefehlerWerfen(Satzdatei& index, Satzdatei& daten, std::int64_t position);

// The same for a pass that reads through `EintragLesen` and `KartensatzLesen`.
[[noreturn]] void KartenlesefehlerWerfen(Satzdatei& index, Satzdatei& daten, std::int32_t position);

}  // namespace folian
