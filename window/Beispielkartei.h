// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sample card file for a user who starts the program from the desktop menu: on the first
// such start it is copied from the installed samples into a folder "Folian" of the user's
// documents folder, where the open dialog finds it; the settings remember that it was offered,
// so that a user who deletes it does not get it back.

#include <optional>
#include <string>

namespace folian {

// Copies BUECHER.KRT, BUECHER.IDX and BUECHER.TAG from `beispiele` into `ziel` (created with its
// parents when missing). Nothing is replaced: when a file of one of these names (in any case)
// is there already, nothing is copied. Returns the path of the copied data file; none when
// nothing was copied (the samples missing, the files there already, or a folder or file that
// cannot be written, in which case no half card file is left behind).
std::optional<std::string> BeispielkarteiKopieren(const std::string& beispiele,
                                                  const std::string& ziel);

// On the first start from the desktop menu: copies the sample card file into
// <documents folder>/Folian and notes in the settings (group "Start") that it was offered.
// Returns the copied data file, none on every later start or when nothing was copied.
std::optional<std::string> BeispielkarteiAnbieten(const std::string& beispiele);

}  // namespace folian
