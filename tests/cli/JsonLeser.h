// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small strict JSON reader for checking the tool's output: objects keep their keys in order,
// numbers are integers, strings are decoded to UTF-8. Anything that is not JSON throws
// std::runtime_error, raw control characters inside strings included.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace folian::test {

struct JsonWert {
    enum class Art { Null, Wahrheitswert, Zahl, Text, Feld, Objekt };
    Art art = Art::Null;
    bool wahr = false;
    std::int64_t zahl = 0;
    std::string text;
    std::vector<JsonWert> feld;
    std::vector<std::pair<std::string, JsonWert>> objekt;

    // The member of an object with this key; throws when there is none.
    const JsonWert& operator[](std::string_view schluessel) const;
};

JsonWert JsonLesen(std::string_view text);

}  // namespace folian::test
