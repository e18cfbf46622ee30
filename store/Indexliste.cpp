#include "Indexliste.h"

#include <string>

namespace folian {

void ListeneintragSchreiben(Textschreiber& liste, std::string_view matchCode,
                            std::int32_t datennummer) {
    liste.Zeile(matchCode);
    liste.Zeile(std::to_string(datennummer));
}

bool ListeneintragLesen(Zeilenleser& liste, TIndexEintrag& eintrag) {
    if (liste.Ende()) {
        return false;
    }
    const std::string matchCode = liste.Zeile(TIndexEintrag::MatchCodeMaximum);
    const std::string nummer = liste.Zeile(255);
    eintrag.MatchCodeSetzen(matchCode);
    eintrag.DatennummerSetzen(ZahlAusText(nummer).value_or(0));
    return true;
}

}  // namespace folian
