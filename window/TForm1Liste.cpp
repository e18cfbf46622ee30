// The list of all cards.
#include "TForm1.h"

namespace folian {

void TForm1::ListeallerKarten1Click() {}

}  // namespace folian
