// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: what an online service answers the lookup. The first byte chooses the reader:
// even, Open Library's edition and author records (JSON); odd, the German National Library's
// SRU answer (MARC21-xml). Whatever comes, a found book has only texts, and an answer that gives
// no book says why or finds nothing.

#include <QByteArray>
#include <cstdint>

#include "fuzz/Fuzzhilfe.h"
#include "nachschlagen/Dnb.h"
#include "nachschlagen/Fund.h"
#include "nachschlagen/OpenLibrary.h"

using namespace folian;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    if (anzahl == 0) {
        return 0;
    }
    const QByteArray antwort(reinterpret_cast<const char*>(daten + 1),
                             static_cast<qsizetype>(anzahl - 1));
    QString fehler;
    std::optional<Fund> fund;
    if (daten[0] % 2 == 0) {
        QStringList autoren;
        fund = OpenLibraryEdition(antwort, autoren, fehler);
        for (const QString& a : autoren) {
            if (!a.startsWith(QStringLiteral("/authors/OL")) || a.contains(QLatin1Char('?'))) {
                fuzz::Verletzt("ein Autorenschlüssel, der anderswohin führen könnte");
            }
        }
        OpenLibraryAutorname(antwort);
        if (!fund && fehler.isEmpty()) {
            fuzz::Verletzt("keine Edition und kein Grund");
        }
    } else {
        fund = DnbAntwortLesen(antwort, "9783161484100", fehler);
    }
    if (fund) {
        // What the form would get: each text fit for its field.
        const Ergaenzung e = ErgaenzungBilden(*fund, [](Feld) { return QString(); });
        for (const Uebernahme& u : e.uebernahmen) {
            if (u.wert.size() > static_cast<qsizetype>(Beschreibung(u.feld).maximum) ||
                u.wert.contains(QLatin1Char('\n'))) {
                fuzz::Verletzt("ein Text passt nicht in sein Feld");
            }
        }
    }
    return 0;
}
