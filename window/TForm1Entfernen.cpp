// Removing cards (the current one, the marked ones), restoring the card removed last, and erasing a
// card file.
#include "TForm1.h"

namespace folian {

void TForm1::Lschen2Click() {}

void TForm1::BitBtn6Click() {}

void TForm1::Wiederherstellen1Click() {}

void TForm1::Lsche1Click() {}

void TForm1::Lschen1Click() {}

}  // namespace folian
