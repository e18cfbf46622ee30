// Printing cards and lists, and the printer setup.
#include "TForm1.h"

namespace folian {

void TForm1::Karteikarte1Click() {}

void TForm1::AlleKartendrucken1Click() {}

void TForm1::alleMarkiertendrucken1Click() {}

void TForm1::ListeallerKarten2Click() {}

void TForm1::Listedermarkierten1Click() {}

void TForm1::Alleeines1Click() {}

void TForm1::Druckereinstellen1Click() {}

}  // namespace folian
