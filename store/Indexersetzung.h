// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Crash-safe replacement of a card file's files: the index and the tag file together, or the
// data file and the index together.
//
// Index and tag (every command that adds or removes cards). The new index is written into a
// scratch file beside the index ("<index>.neu"), the new tag value into one beside the tag file
// ("<tag>.neu"); both are flushed to the disk, then the index scratch file is renamed over the
// index and after it the tag scratch file over the tag file. A crash therefore leaves one of
// three states, which `ErsetzungVervollstaendigen` resolves on the next use of the card file:
//   - the index scratch file still exists: nothing was replaced yet; both scratch files are
//     removed and the old card file stands;
//   - only the tag scratch file exists: the new index is in place, its tag value is complete on
//     disk; the tag scratch file is renamed over the tag file and the new card file stands;
//   - no scratch file: nothing to do.
//
// Data file and index (the compaction, which gives every record a new number; the tag value
// stays and its file is not touched). Record numbers mean nothing without the index that goes
// with them, so the two new files must stand together or not at all:
//   1. the new data file is written into "<base>.KRT.neu" and the new index into "<index>.neu"
//      (<base> is the index's name without ".IDX", so the scratch file of "ROMANE.KRT" is
//      "ROMANE.KRT.neu"); both are flushed, then the directory;
//   2. the commit mark "<base>.neu.gilt" is created, holding the data file's name (without its
//      folder) and a line feed, flushed, then the directory: from here on the new card file
//      counts;
//   3. the data scratch file is renamed over the data file, then the index scratch file over
//      the index, and the directory is flushed;
//   4. the commit mark is removed.
// `ErsetzungVervollstaendigen` resolves what a crash left:
//   - a complete commit mark: the scratch files that are still there are renamed in the order
//     of step 3 (the data file first), the directory is flushed and the mark removed: the new
//     card file stands. A data scratch file without its index scratch file cannot occur after a
//     complete mark and is refused as damage (nothing is changed);
//   - an incomplete commit mark (a crash while it was written: no line feed at its end, or a
//     text that names no data file of this card file): while the data scratch file exists
//     nothing was renamed yet, so the mark is removed first and then the scratch files as
//     below. With neither scratch file the mark is removed alone; with only the index scratch
//     file there is no telling which data file stands, and the mark is refused as damage;
//   - no commit mark but a data scratch file: the compaction had not reached its point of no
//     return; the data scratch file is removed, then the index scratch file, and the old card
//     file stands;
//   - otherwise the rules for index and tag above.
// Because the data file is renamed before the index, every moment in which the new data file
// stands beside the old index has the index scratch file beside it, which `KarteiPruefen`
// reports as an interrupted replacement.
//
// A replacement that fails before its point of no return removes its scratch files: the commit
// mark first, and only when that succeeded the data scratch file, then the index scratch file,
// so that what is left is always one of the states above. One that fails after the point of no
// return leaves everything to the next `ErsetzungVervollstaendigen`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/Dateinamen.h"
#include "store/Kartensperre.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"
#include "store/Satzschreiber.h"

namespace folian {

// The scratch file that replaces `datei` (index or tag file): "<datei>.neu".
std::string Ersatzname(const std::string& datei);
// The scratch file of the new data file, named after the card file's index:
// "<base>.KRT.neu".
std::string Datenersatzname(const std::string& indexdatei);
// The commit mark of a replacement of data file and index: "<base>.neu.gilt".
std::string Ersetzungsmarke(const std::string& indexdatei);

class Indexersetzung {
  public:
    Indexersetzung(std::string indexdatei, std::string tagdatei);
    ~Indexersetzung();
    Indexersetzung(const Indexersetzung&) = delete;
    Indexersetzung& operator=(const Indexersetzung&) = delete;

    // Appends one entry to the new index.
    void Eintrag(const TIndexEintrag& eintrag);
    std::int64_t Anzahl() const { return anzahl_; }

    // Puts the new index and the tag value `tagWert` in place.
    void Vollenden(std::int32_t tagWert);
    // Whether the new index has taken the index's name (also when `Vollenden` failed after
    // that, leaving the tag to the next `ErsetzungVervollstaendigen`).
    bool IndexErsetzt() const { return vollendet_; }

  private:
    std::string indexdatei_;
    std::string tagdatei_;
    Satzschreiber neu_;
    std::int64_t anzahl_ = 0;
    bool vollendet_ = false;
};

// Replaces the data file and the index of a card file together (the protocol above). The
// caller holds the card file's lock and hands in the new records and entries in order.
class Karteiersetzung {
  public:
    // Creates the two scratch files. The data file's name must form the index's name by the
    // rule of `NamenAusDatendatei` (but for the case of its letters), so that the commit mark
    // can name it; otherwise "Ungültiger Dateiname".
    explicit Karteiersetzung(Kartendateien dateien);
    ~Karteiersetzung();
    Karteiersetzung(const Karteiersetzung&) = delete;
    Karteiersetzung& operator=(const Karteiersetzung&) = delete;

    // Appends one record to the new data file and one entry to the new index.
    void Datensatz(const TKarte& karte);
    void Eintrag(const TIndexEintrag& eintrag);

    // Puts both new files in place.
    void Vollenden();

  private:
    Kartendateien dateien_;
    std::string datenNeu_;
    std::string indexNeu_;
    std::string marke_;
    std::optional<Satzschreiber> daten_;
    std::optional<Satzschreiber> index_;
    bool markeBegonnen_ = false;
    // The commit mark stands (also when `Vollenden` failed after that: the next
    // `ErsetzungVervollstaendigen` then finishes the replacement).
    bool festgeschrieben_ = false;
};

// Completes or undoes a replacement that a crash interrupted (either protocol, see above). True
// when it found something to do. It acts only when it can take the card file's lock: while
// another program holds it, the scratch files are that program's work in progress. The lock is
// the one of the data file, as every writer takes it; without a data file's name (tests) the
// index's name gives it, which is the same lock only where the two names share their spelling.
bool ErsetzungVervollstaendigen(const Kartendateien& dateien);
bool ErsetzungVervollstaendigen(const std::string& indexdatei, const std::string& tagdatei,
                                const std::string& datendatei = {});

// Whether scratch files of an interrupted replacement lie beside the card file.
bool ErsetzungLiegtVor(const std::string& indexdatei, const std::string& tagdatei);

// Holds a card file for reading, from before the first read to after the last: completes or
// rolls back an interrupted replacement first, then takes the card file's lock shared, so that
// no writer replaces a file while it is read and a reader sees one consistent card file. Where
// the replacement cannot be resolved (a folder the reader may not write, a writer that keeps
// the lock), the reader is refused (Fehlercode::KarteiBeschaedigt with an explanation, or
// KarteiGesperrt) instead of reading a data file and an index from two different moments. A
// card file in a write-protected folder without such remains is read without a lock.
class Lesesperre {
  public:
    explicit Lesesperre(const Kartendateien& dateien);
    Lesesperre(const Lesesperre&) = delete;
    Lesesperre& operator=(const Lesesperre&) = delete;

  private:
    std::optional<Kartensperre> sperre_;
};

// Whether `dateien` is a card file whose creation (its first card, or an import) was interrupted
// before its index stood: a data file of whole records without index and tag file and without
// scratch files of a replacement. Such a data file holds no committed card; the next creation
// may overwrite or remove it. A data file that is not whole records, or one beside an index,
// is never taken for one.
bool AngefangeneAnlage(const Kartendateien& dateien);

}  // namespace folian
