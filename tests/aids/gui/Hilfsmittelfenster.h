// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of the editing-aids tests: the card window as at start (Fenstertest), plus the
// steps and files these tests share.

#include <QDialog>
#include <functional>
#include <string>

#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {

// The no-file guard's message, as the user reads it.
inline const QString KeineDateiMeldung = QStringLiteral(
    "Achtung!\r\rEs befindet sich noch keine Datei im Speicher. Bitte neu anlegen oder eine "
    "vorhandene Datei \u00F6ffnen.");

class Hilfsmitteltest : public Fenstertest {
  public:
    // The next dialog `objektname` as its class; `schritt` gets it and closes it.
    template <class T>
    void ImDialog(const char* objektname, std::function<void(T&)> schritt) {
        ui.ErwarteDialog(QString::fromLatin1(objektname),
                         [schritt = std::move(schritt)](QDialog& d) {
                             auto* dialog = dynamic_cast<T*>(&d);
                             ASSERT_NE(dialog, nullptr);
                             schritt(*dialog);
                         });
    }

    // Writes a file of the working directory with exactly these bytes.
    void DateiAnlegen(const std::string& name, const std::string& bytes);

    // The record of data number `nummer` within the bytes of a data file.
    static Bytes Satz(const Bytes& datendatei, std::size_t nummer);
    // The data file with record `nummer` replaced.
    static Bytes SatzErsetzt(Bytes datendatei, std::size_t nummer, const Bytes& satz);
};

}  // namespace folian::test
