// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Dateinamen.h"

#include <string_view>

#include "store/Dateisystem.h"
#include "store/Namenssuche.h"

namespace folian {

namespace {

// Every name of a card file formed here from its data file passes through this choice, so one
// setting of `mehrdeutig` governs all three lookups.
std::string finden(const std::string& name, Mehrdeutig mehrdeutig) {
    return mehrdeutig == Mehrdeutig::Ablehnen ? VorhandenerName(name)
                                              : VorhandenerNameOderGegeben(name);
}

}  // namespace

Kartendateien NamenAusDatendatei(const std::string& datendatei, Mehrdeutig mehrdeutig) {
    const std::string daten = finden(datendatei, mehrdeutig);
    // Without the length test, a name of three characters would make `size() - 4` wrap round, and
    // `substr` would keep the whole name.
    const std::string basis = daten.size() >= 4 ? daten.substr(0, daten.size() - 4) : std::string{};
    return {daten, finden(basis + ".IDX", mehrdeutig), finden(basis + ".TAG", mehrdeutig)};
}

Kartendateien NamenAusNeuemNamen(const std::string& name) {
    const std::string daten = VorhandenerName(name + ".KRT");
    // If the data file was found, the other two names must follow its spelling rather than the one
    // typed in `name`.
    if (Dateisystem::Existiert(daten)) {
        return NamenAusDatendatei(daten);
    }
    return {daten, VorhandenerName(name + ".IDX"), VorhandenerName(name + ".TAG")};
}

bool NeuerKarteinameAbgelehnt(const std::string& pfad) {
    const std::size_t schraegstrich = pfad.rfind('/');
    // "/a.b/neu" leaves "neu", which is accepted; "/a.b/" leaves nothing and is refused.
    const std::string_view name =
        std::string_view(pfad).substr(schraegstrich == std::string::npos ? 0 : schraegstrich + 1);
    return name.empty() || name.find('.') != std::string_view::npos;
}

std::string AsciiGross(std::string text) {
    for (char& c : text) {
        // Bytes of multi-byte UTF-8 letters lie outside this range, so they stay whole.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace folian
