// The search commands: by exact MatchCode, by a part of one field, in the whole card.
#include "TForm1.h"

namespace folian {

void TForm1::nachexaktemMatchCode1Click() {}

void TForm1::nachInhaltimMatchCode1Click() {}

void TForm1::nachTitelsuchen1Click() {}

void TForm1::nachAutorsuchen1Click() {}

void TForm1::nachSachgebiet1Click() {}

void TForm1::nachBandsuchen1Click() {}

void TForm1::nachVerlagsuchen1Click() {}

void TForm1::nachBemerkungsuchen1Click() {}

void TForm1::ingesamterKartesuchen1Click() {}

void TForm1::BitBtn4Click() {}

}  // namespace folian
