#pragma once
// The shared lock of a card file for a reader that must see its three files as they stood at
// one moment (a listing of the data file against the index, a backup): taken after a
// replacement that a crash interrupted has been completed or undone, so that the reader finds
// no replacement half done, and held for the reader's lifetime (RAII).

#include <optional>

#include "Dateinamen.h"
#include "Kartensperre.h"

namespace folian {

// Whether scratch files of a replacement lie beside the card file (Indexersetzung.h).
bool ErsetzungUnterbrochen(const Kartendateien& dateien);

class Lesesperre {
  public:
    // Takes the shared lock (waiting for a writer as `Kartensperre::Art::Lesen` does). When it
    // then finds what a crash left of a replacement, it lets go, completes or undoes the
    // replacement and takes the lock again (a few times, then it goes on and leaves the
    // leftovers to the reader's own checks).
    explicit Lesesperre(const Kartendateien& dateien);

  private:
    std::optional<Kartensperre> sperre_;
};

}  // namespace folian
