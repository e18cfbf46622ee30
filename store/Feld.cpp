// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Feld.h"

namespace folian {

// Names are compared byte for byte, so "titel" or an empty name yields no field.
std::optional<Feld> FeldAusName(std::string_view name) {
    for (const auto& f : Kartenfelder) {
        if (f.name == name) {
            return f.feld;
        }
    }
    return std::nullopt;
}

}  // namespace folian
