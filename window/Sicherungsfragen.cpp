// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Sicherungsfragen.h"

#include <QLineEdit>

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "search/Dubletten.h"
#include "search/Isbn.h"
#include "store/TKartei.h"
#include "window/Rueckfrage.h"
#include "window/TForm1.h"

namespace folian {

namespace {

// The cards named in the question; the rest are counted.
constexpr std::size_t GenannteDubletten = 5;

QString grund(const Dublettengrund& g) {
    if (g.isbn && g.titelUndAutor) {
        return QStringLiteral("gleiche ISBN, gleicher Titel und Autor");
    }
    return g.isbn ? QStringLiteral("gleiche ISBN") : QStringLiteral("gleicher Titel und Autor");
}

}  // namespace

bool IsbnBestaetigt(TForm1& form, std::string_view bisher) {
    QLineEdit* feld = form.Eingabe(Feld::ISBN);
    const auto isbn = AusQString(feld->text());
    if (!isbn || *isbn == bisher) {
        return true;
    }
    const Isbnbefund befund = IsbnPruefen(*isbn);
    if (!IsbnFragwuerdig(befund)) {
        return true;
    }
    const QString text =
        QStringLiteral(
            "Die ISBN \"%1\" scheint falsch zu sein: %2\r\rSoll die Karte trotzdem "
            "gespeichert werden?")
            .arg(feld->text(), QString::fromStdString(IsbnMangel(befund)));
    if (Nachfragen(form.Ui(), &form, QStringLiteral("Isbnfrage"), text,
                   QStringLiteral("Trotzdem &speichern"), QStringLiteral("&Zurück zum Feld"))) {
        return true;
    }
    feld->setFocus();
    feld->selectAll();
    return false;
}

bool DubletteBestaetigt(TForm1& form, const TKarte& karte, Dublettenanlass anlass) {
    std::vector<Dublette> funde;
    {
        const Sanduhr warten(form.Ui());
        funde = DublettenSuchen(form.Kartei().Dateien(), karte);
    }
    if (funde.empty()) {
        return true;
    }
    QString liste;
    for (std::size_t i = 0; i < funde.size() && i < GenannteDubletten; ++i) {
        liste += QStringLiteral("\rPosition %1, MatchCode \"%2\" (%3)")
                     .arg(funde[i].nummer + 1)
                     .arg(ZuQString(funde[i].matchCode), grund(funde[i].grund));
    }
    if (funde.size() > GenannteDubletten) {
        liste += QStringLiteral("\r… und %1 weitere").arg(funde.size() - GenannteDubletten);
    }
    struct Worte {
        const char* einleitung;
        const char* frage;
        const char* weiter;
        const char* zurueck;
    };
    static constexpr Worte JeAnlass[] = {
        {"Diese Karte ist wohl schon in der Kartei:", "Soll sie trotzdem gespeichert werden?",
         "Trotzdem &speichern", "&Nicht speichern"},
        {"Die Kopie beschreibt dasselbe Buch wie:", "Soll die Karte trotzdem dupliziert werden?",
         "Trotzdem &duplizieren", "&Nicht duplizieren"},
        {"Die gelöschte Karte ist wohl wieder in der Kartei:",
         "Soll sie trotzdem wiederhergestellt werden?", "Trotzdem &wiederherstellen",
         "&Nicht wiederherstellen"},
    };
    const Worte& w = JeAnlass[static_cast<int>(anlass)];
    return Nachfragen(form.Ui(), &form, QStringLiteral("Dublettenfrage"),
                      QString::fromUtf8(w.einleitung) + liste + QStringLiteral("\r\r") +
                          QString::fromUtf8(w.frage),
                      QString::fromUtf8(w.weiter), QString::fromUtf8(w.zurueck));
}

}  // namespace folian
