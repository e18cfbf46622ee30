// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MatchCode order of the index: unsigned bytes compared one by one, a shorter prefix first,
// no case folding and no locale.

#include <algorithm>
#include <cstring>
#include <string_view>

namespace folian {

inline int MatchCodeVergleich(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    if (n > 0) {
        const int c = std::memcmp(a.data(), b.data(), n);  // memcmp compares unsigned bytes
        if (c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

inline bool MatchCodeGroesser(std::string_view a, std::string_view b) {
    return MatchCodeVergleich(a, b) > 0;
}

}  // namespace folian
