// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Indexliste.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

namespace folian {

void ListeneintragSchreiben(Textschreiber& liste, std::string_view matchCode,
                            std::int32_t datennummer) {
    // Both lines in one piece, built on the stack: the list of a large card file has hundreds
    // of thousands of entries.
    std::array<char, 256 + 2 + 12 + 2> zeilen;
    const std::size_t n = std::min(matchCode.size(), std::size_t{256});
    std::memcpy(zeilen.data(), matchCode.data(), n);
    char* p = zeilen.data() + n;
    *p++ = '\r';
    *p++ = '\n';
    p = std::to_chars(p, zeilen.data() + zeilen.size(), datennummer).ptr;
    *p++ = '\r';
    *p++ = '\n';
    liste.Schreiben(std::string_view(zeilen.data(), static_cast<std::size_t>(p - zeilen.data())));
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
