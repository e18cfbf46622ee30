// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/AngezeigteKarte.h"

#include <QLabel>

#include "dienst/Qttext.h"
#include "store/Kartenidentitaet.h"
#include "store/Kartenpruefung.h"
#include "store/TKartei.h"
#include "window/TForm1.h"

namespace folian {

std::optional<QString> AngezeigteKarteLesen(TForm1& form, const char* nichtGeschehen) {
    TKartei& kartei = form.Kartei();
    // A missing file is reported as the read's own error (a card file that has been named but
    // holds no card yet has none of its files); everything else the check finds comes after.
    kartei.TagLesen();
    const bool stelleBelegt = kartei.Position >= 0 && kartei.Position <= kartei.TagWert;
    if (stelleBelegt) {
        kartei.KarteLesen(kartei.Position);
    }
    BeschaedigteKarteiAblehnen(kartei.Dateien());
    QString grund;
    if (!form.AngezeigteIdentitaet) {
        grund = QStringLiteral("Das Formular zeigt keine Karte dieser Kartei.");
        if (stelleBelegt) {
            grund = QStringLiteral(
                        "Das Formular zeigt keine Karte dieser Kartei; an der Stelle %1 steht "
                        "die Karte \"%2\".")
                        .arg(static_cast<qint64>(kartei.Position) + 1)
                        .arg(ZuQString(kartei.Karte.Text(Feld::MatchCode)));
        }
    } else if (KarteWiederfinden(kartei, *form.AngezeigteIdentitaet)) {
        // Another program may have moved the card or changed the number of cards.
        form.Label21->setText(QStringLiteral("%1/%2")
                                  .arg(static_cast<qint64>(kartei.Position) + 1)
                                  .arg(static_cast<qint64>(kartei.TagWert) + 1));
        return std::nullopt;
    } else {
        grund = QStringLiteral(
                    "Die angezeigte Karte \"%1\" ist in der Kartei nicht mehr zu finden; ein "
                    "anderes Programm hat sie gelöscht oder die Kartei umgebaut.")
                    .arg(ZuQString(form.AngezeigteIdentitaet->karte.Text(Feld::MatchCode)));
    }
    return QStringLiteral("Achtung!\r\r") + grund + QLatin1Char(' ') +
           QString::fromUtf8(nichtGeschehen) +
           QStringLiteral(" Ihre Eingaben bleiben im Formular stehen.");
}

void AngezeigteKarteGeschrieben(TForm1& form) {
    form.AngezeigteIdentitaet = IdentitaetDerKarte(form.Kartei());
}

}  // namespace folian
