// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A model of a power cut. The file operations of a command are recorded (Dateisystem's record)
// and replayed: after every prefix of them, what the disk may hold is every choice of
//   - for each file whose data were written since its last flush: the old data or the new;
//   - of the directory operations (create, rename, erase) since the last flush of their
//     directory: any subset, applied in their order.
// What was flushed is kept. Each such state is a map from full file names to their bytes.

#include <map>
#include <string>
#include <vector>

#include "store/Stoerung.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian::test {

using Dateistand = std::map<std::string, Bytes>;

// Every distinct state the disk may be left in by a power cut during the recorded operations,
// starting from `anfang` (the files before the command, all on the disk).
std::vector<Dateistand> Stromausfallzustaende(const Dateistand& anfang,
                                              const std::vector<Protokolleintrag>& protokoll);

// The regular files of the directory `verzeichnis` with their bytes (full names).
Dateistand VerzeichnisLesen(const std::string& verzeichnis);
// Empties `verzeichnis` and writes `stand` into it.
void VerzeichnisSchreiben(const std::string& verzeichnis, const Dateistand& stand);

}  // namespace folian::test
