// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help file "folian.hlp": an HTML document with one anchor per context number
// (<a name="kontext16">). It is looked up in the working directory first, then in the
// program's installed data directory (share/folian beside the program's bin directory; in the
// build tree the build copies it to the same place).

#include <QString>

namespace folian {

inline constexpr const char* Hilfedateiname = "folian.hlp";

// The installed data directory of the running program.
QString Datenverzeichnis();

// The help file's full path; empty when there is none.
QString HilfedateiFinden();

// The anchor of a context number: "kontext16".
QString Hilfeanker(int kontext);

}  // namespace folian
