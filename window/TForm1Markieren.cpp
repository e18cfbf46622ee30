// The marking commands and the moves to the next and previous marked card.
#include "TForm1.h"

namespace folian {

void TForm1::MarkiereKarte1Click() {}

void TForm1::Kartenichtmarkieren1Click() {}

void TForm1::nachMatchCodemarkieren1Click() {}

void TForm1::nach1Click() {}

void TForm1::nachAutormarkieren1Click() {}

void TForm1::nachSachgebietmarkieren1Click() {}

void TForm1::nachBandmarkierten1Click() {}

void TForm1::nachBemerkungmarkieren1Click() {}

void TForm1::Alle1Click() {}

void TForm1::AlleKarten1Click() {}

void TForm1::Markierungeninvertieren1Click() {}

void TForm1::Nchstemarkierte1Click() {}

void TForm1::Vorherigemarkierte1Click() {}

}  // namespace folian
