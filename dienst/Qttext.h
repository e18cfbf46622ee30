// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edge between the card texts (Windows-1252 bytes) and Qt's strings.

#include <QString>
#include <QValidator>
#include <optional>
#include <string>
#include <string_view>

namespace folian {

// Windows-1252 bytes as a Qt string.
QString ZuQString(std::string_view cp1252);

// A Qt string as Windows-1252 bytes; none when it holds a character Windows-1252 cannot hold.
std::optional<std::string> AusQString(const QString& text);

// File names: the card store keeps them as the bytes the operating system takes (UTF-8 here);
// the dialogs and captions show them as Qt strings.
std::string AlsDateiname(const QString& pfad);
QString AusDateiname(const std::string& name);

// Refuses every input that holds a character Windows-1252 cannot hold, so that such a
// character never reaches a card: typing or pasting it leaves the edit unchanged. Used by every
// edit whose text is stored or searched.
class Cp1252Pruefer : public QValidator {
  public:
    explicit Cp1252Pruefer(QObject* eltern = nullptr) : QValidator(eltern) {}
    State validate(QString& eingabe, int& position) const override;
};

}  // namespace folian
