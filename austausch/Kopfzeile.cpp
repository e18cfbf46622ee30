// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Kopfzeile.h"

#include <QString>
#include <QStringDecoder>

#include "output/AsciiEinlesen.h"
#include "store/Windows1252.h"

namespace folian::austausch {

std::string TextanfangAlsUtf8(std::string_view roh) {
    if (roh.starts_with("\xEF\xBB\xBF")) {
        return std::string(roh.substr(3));
    }
    if (roh.starts_with("\xFF\xFE") || roh.starts_with("\xFE\xFF")) {
        QStringDecoder dekodierer(roh.starts_with("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                              : QStringDecoder::Utf16BE);
        const QString text = dekodierer.decode(
            QByteArrayView(roh.data() + 2, static_cast<qsizetype>(roh.size() - 2)));
        return text.toStdString();
    }
    // The beginning may end inside a character: the decoder keeps that one as its state.
    QStringDecoder pruefer(QStringDecoder::Utf8);
    const QString text =
        pruefer.decode(QByteArrayView(roh.data(), static_cast<qsizetype>(roh.size())));
    if (!pruefer.hasError()) {
        return std::string(roh);
    }
    return Cp1252NachUtf8(roh);
}

std::vector<std::string> KopfzeileZerlegen(std::string_view text) {
    const std::size_t ende = text.find_first_of("\r\n");
    const std::string_view zeile = text.substr(0, ende);
    const char trenner = TrennerErkennen(zeile).value_or('\t');
    std::vector<std::string> namen;
    std::string name;
    bool inAnfuehrung = false;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        const char c = zeile[i];
        if (inAnfuehrung) {
            if (c == '"' && i + 1 < zeile.size() && zeile[i + 1] == '"') {
                name += '"';
                ++i;
            } else if (c == '"') {
                inAnfuehrung = false;
            } else {
                name += c;
            }
        } else if (c == '"' && name.empty()) {
            inAnfuehrung = true;
        } else if (c == trenner) {
            namen.push_back(std::move(name));
            name.clear();
        } else {
            name += c;
        }
    }
    if (!zeile.empty()) {
        namen.push_back(std::move(name));
    }
    return namen;
}

}  // namespace folian::austausch
