// Duplicating the current card, changing its MatchCode, and copying the current or the marked cards
// into a new card file.
#include "TForm1.h"

namespace folian {

void TForm1::Duplizieren1Click() {}

void TForm1::Exportieren2Click() {}

void TForm1::MarkierteKarteninDatei1Click() {}

void TForm1::MatchCodendern1Click() {}

}  // namespace folian
