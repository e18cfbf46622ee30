#include "AngezeigteKarte.h"

#include <QLabel>
#include <algorithm>

#include "Kartenpruefung.h"
#include "Qttext.h"
#include "TForm1.h"
#include "TKartei.h"

namespace folian {

std::optional<QString> AngezeigteKarteLesen(TForm1& form, const char* nichtGeschehen) {
    TKartei& kartei = form.Kartei();
    // A missing file is reported as the read's own error (a card file that has been named but
    // holds no card yet has none of its files); everything else the check finds comes after.
    kartei.KarteLesen(kartei.Position);
    BeschaedigteKarteiAblehnen(kartei.Dateien());
    const QString gespeichert = ZuQString(kartei.Karte.Text(Feld::MatchCode));
    const QString angezeigt = form.Label14->text();
    if (gespeichert == angezeigt) {
        return std::nullopt;
    }
    const QString grund =
        angezeigt.isEmpty()
            ? QStringLiteral(
                  "Das Formular zeigt keine Karte dieser Kartei; an der Stelle %1 steht "
                  "die Karte \"%2\".")
                  .arg(static_cast<qint64>(kartei.Position) + 1)
                  .arg(gespeichert)
            : QStringLiteral(
                  "An der Stelle der angezeigten Karte \"%1\" steht inzwischen die "
                  "Karte \"%2\"; die Kartei ist von einem anderen Programm geändert "
                  "worden.")
                  .arg(angezeigt, gespeichert);
    return QStringLiteral("Achtung!\r\r") + grund + QLatin1Char(' ') +
           QString::fromUtf8(nichtGeschehen) +
           QStringLiteral(" Ihre Eingaben bleiben im Formular stehen.");
}

void FormularEinarbeiten(const TKarte& angezeigt, const TKarte& formular, TKarte& gespeichert) {
    if (std::ranges::equal(angezeigt.Bytes(), gespeichert.Bytes())) {
        gespeichert = formular;
        return;
    }
    for (const Feldbeschreibung& f : Kartenfelder) {
        if (f.feld != Feld::MatchCode && f.feld != Feld::Bemerkung &&
            formular.Text(f.feld) != angezeigt.Text(f.feld)) {
            gespeichert.TextSetzen(f.feld, formular.Text(f.feld));
        }
    }
    if ((formular.Markiert() == 1) != (angezeigt.Markiert() == 1)) {
        gespeichert.MarkiertSetzen(formular.Markiert());
    }
}

}  // namespace folian
