// The ASCII export with tab, comma or semicolon as field separator.
#include "TForm1.h"

namespace folian {

void TForm1::TABStopalsFeldtrennzeichen1Click() {}

void TForm1::KommaalsFeldtrennzeichen1Click() {}

void TForm1::SemikolonalsFeldtrennzeichen1Click() {}

}  // namespace folian
