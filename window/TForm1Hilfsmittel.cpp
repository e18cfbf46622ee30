// The editing aids and information dialogs: text modules, special characters, the remark, the
// calendar, the file information and the about box.
#include "TForm1.h"

namespace folian {

void TForm1::Textbausteine1Click() {}

void TForm1::Sonderzeichen1Click() {}

void TForm1::Bemerkung1Click() {}

void TForm1::Kalender1Click() {}

void TForm1::Info1Click() {}

void TForm1::ber1Click() {}

}  // namespace folian
