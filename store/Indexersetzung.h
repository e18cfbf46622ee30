#pragma once
// Crash-safe replacement of a card file's index and tag file.
//
// The new index is written into a scratch file beside the index ("<index>.neu"), the new tag
// value into one beside the tag file ("<tag>.neu"); both are flushed to the disk, then the
// index scratch file is renamed over the index and after it the tag scratch file over the tag
// file. A crash therefore leaves one of three states, which `ErsetzungVervollstaendigen`
// resolves on the next use of the card file:
//   - the index scratch file still exists: nothing was replaced yet; both scratch files are
//     removed and the old card file stands;
//   - only the tag scratch file exists: the new index is in place, its tag value is complete on
//     disk; the tag scratch file is renamed over the tag file and the new card file stands;
//   - no scratch file: nothing to do.

#include <cstdint>
#include <string>
#include <vector>

#include "Saetze.h"
#include "Satzdatei.h"

namespace folian {

std::string Ersatzname(const std::string& datei);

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
    void leeren();

    std::string indexdatei_;
    std::string tagdatei_;
    Satzdatei neu_;
    std::vector<std::uint8_t> puffer_;
    std::int64_t geschrieben_ = 0;
    std::int64_t anzahl_ = 0;
    bool vollendet_ = false;
};

// Writes a new tag file crash-safely (scratch file, flush, rename).
void TagdateiErsetzen(const std::string& tagdatei, std::int32_t tagWert);

// Completes or undoes a replacement that a crash interrupted (see above). True when it found
// something to do.
bool ErsetzungVervollstaendigen(const std::string& indexdatei, const std::string& tagdatei);

}  // namespace folian
