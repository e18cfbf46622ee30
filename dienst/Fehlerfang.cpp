// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Fehlerfang.h"

#include <QString>
#include <exception>

#include "dienst/Oberflaeche.h"
#include "store/DateiFehler.h"
#include "store/Meldefehler.h"

namespace folian {

namespace {

void melden(Oberflaeche& ui, const QString& text) noexcept {
    try {
        ui.NormalerCursor();
        ui.Fehlermeldung(text);
    } catch (...) {
        // The report itself failed; there is nobody left to tell.
    }
}

}  // namespace

void BefehlAusfuehren(Oberflaeche& ui, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const DateiFehler& fehler) {
        melden(ui, QString::fromStdString(fehler.Meldung()));
    } catch (const Meldefehler& fehler) {
        melden(ui, QString::fromUtf8(fehler.what()));
    } catch (const std::exception& fehler) {
        melden(ui, QStringLiteral("Interner Fehler: ") + QString::fromUtf8(fehler.what()));
    } catch (...) {
        melden(ui, QStringLiteral("Unbekannter interner Fehler."));
    }
}

}  // namespace folian
