// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Qttext.h"

#include <QFile>

#include "store/Windows1252.h"

namespace folian {

// Converts text both ways between Windows-1252 bytes and Qt strings, with UTF-8 as the step
// between, while file names go separately through Qt's own file-name encoding.
QString ZuQString(std::string_view cp1252) {
    return QString::fromStdString(Cp1252NachUtf8(cp1252));
}

std::optional<std::string> AusQString(const QString& text) {
    Umwandlung u = Utf8NachCp1252(text.toStdString());
    if (!u.Ok()) {
        return std::nullopt;
    }
    return std::move(u.text);
}

std::string AlsDateiname(const QString& pfad) {
    return QFile::encodeName(pfad).toStdString();
}

QString AusDateiname(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

QValidator::State Cp1252Pruefer::validate(QString& eingabe, int& /*position*/) const {
    // Walks whole code points, not UTF-16 units, so a character above U+FFFF is looked up once and
    // not as two surrogates.
    for (const char32_t zeichen : eingabe.toStdU32String()) {
        if (!ByteAusZeichen(zeichen)) {
            return Invalid;
        }
    }
    return Acceptable;
}

}  // namespace folian
