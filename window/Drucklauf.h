// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One print command's job on a new printer text device of the run's printer selection, with the
// hourglass until the job has been handed to the printer; afterwards, with the normal cursor, the
// information box tells where a PDF file went (no printer installed, or a PDF file chosen in the
// printer setup).

#include <functional>

#include "output/Zeilengeraet.h"
#include "store/Dateinamen.h"

namespace folian {

class TForm1;

void TextDrucken(TForm1& fenster,
                 const std::function<void(const Kartendateien&, Zeilengeraet&)>& druck);

}  // namespace folian
