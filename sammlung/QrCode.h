// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A QR code of a short text (an ISBN for a label), made by libqrencode: a square of dark and
// light modules, without the quiet zone around it (the label's white keeps four modules free).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace folian {

struct QrCode {
    int groesse = 0;                   // modules per side
    std::vector<std::uint8_t> dunkel;  // row by row, 1 for a dark module
    bool Dunkel(int x, int y) const {
        return dunkel[static_cast<std::size_t>(y * groesse + x)] != 0;
    }
};

// The code of `text` (UTF-8, error correction level M); none for an empty text or when it does
// not fit.
std::optional<QrCode> QrCodeAus(std::string_view text);

}  // namespace folian
