// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/QrCode.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace folian {

std::optional<QrCode> QrCodeAus(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::string zeichen(text);
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString8bit(zeichen.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code) {
        return std::nullopt;
    }
    QrCode q;
    q.groesse = code->width;
    q.dunkel.resize(static_cast<std::size_t>(q.groesse) * static_cast<std::size_t>(q.groesse));
    for (std::size_t i = 0; i < q.dunkel.size(); ++i) {
        // The lowest bit of each byte is the module's colour.
        q.dunkel[i] = code->data[i] & 1U;
    }
    return q;
}

}  // namespace folian
