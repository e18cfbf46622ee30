// SPDX-License-Identifier: GPL-3.0-or-later
// The collection seen whole: the lending overview, the statistics and value, labels, the shelf
// list and the insurance inventory; and the quiet note about overdue borrowed books when a card
// file is opened.
//
// Their windows are made when first needed, as children of the card window, and kept.
#include <QCryptographicHash>
#include <QDate>
#include <QLabel>

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "einstellungen/Einstellungen.h"
#include "output/gui/Druckerwahl.h"
#include "sammlung/Ausleihlauf.h"
#include "sammlung/Regalliste.h"
#include "sammlung/gui/Ausleihfenster.h"
#include "sammlung/gui/Etikettendialog.h"
#include "sammlung/gui/Statistikfenster.h"
#include "store/TKartei.h"
#include "window/Drucklauf.h"
#include "window/Kartenwache.h"
#include "window/TForm1.h"

namespace folian {

namespace {

// The window of type F, made on first use.
template <class F, class... Argumente>
F& fenster(TForm1& form, const char* name, Argumente&... argumente) {
    if (auto* da = form.findChild<F*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) {
        return *da;
    }
    return *new F(form.Ui(), argumente..., &form);
}

// The settings key of the day the note was last shown for a card file.
QString hinweisschluessel(const std::string& datendatei) {
    return QStringLiteral("Ausleihe/Hinweis/") +
           QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(datendatei),
                                                        QCryptographicHash::Sha1)
                                   .toHex());
}

}  // namespace

// Makes the card at `position` current when it is one of the card file's (the card file may
// have changed while a window was open).
void TForm1::karteZeigen(std::int32_t position) {
    // The chosen card replaces the form: typing in it is asked about first.
    if (!UngesicherteEingabeKlaeren()) {
        return;
    }
    kartei_.TagLesen();
    if (position < 0 || position > kartei_.TagWert) {
        return;
    }
    kartei_.Position = position;
    KarteAnzeigen();
}

void TForm1::Ausleihen1Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    auto& f = fenster<Ausleihfenster>(*this, "Ausleihfenster", Fenster().Druckerwahl);
    f.Fuellen(kartei_.Dateien(), HeutigesDatum());
    ui_.ZeigeModal(f);
    if (f.Gewaehlt) {
        karteZeigen(*f.Gewaehlt);
    }
}

void TForm1::Statistik1Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    auto& f = fenster<Statistikfenster>(*this, "Statistikfenster");
    f.Fuellen(kartei_.Dateien(), HeutigesDatum());
    ui_.ZeigeModal(f);
    if (f.Gewaehlt) {
        karteZeigen(*f.Gewaehlt);
    }
}

void TForm1::Etiketten1Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    auto& dialog = fenster<Etikettendialog>(*this, "Etikettendialog");
    dialog.Vorbereiten();
    ui_.ZeigeModal(dialog);
    if (!dialog.Gewaehlt) {
        return;
    }
    const Etikettenwahl wahl = *dialog.Gewaehlt;
    std::optional<std::string> hinweis;
    {
        Sanduhr sanduhr(ui_);
        const std::vector<Etikettinhalt> etiketten =
            EtikettenLesen(kartei_.Dateien(), wahl.nurMarkierte);
        if (!etiketten.empty()) {
            Seitendruck druck(Fenster().Druckerwahl, QStringLiteral("Folian - Etiketten"));
            DruckeEtiketten(etiketten, wahl, druck);
            druck.Schliessen();
            hinweis = druck.Hinweis();
        } else {
            hinweis = wahl.nurMarkierte
                          ? "Es ist keine Karte markiert; es wurde kein Etikett gedruckt."
                          : "Die Kartei enthält keine Karte; es wurde kein Etikett gedruckt.";
        }
    }
    if (hinweis) {
        ui_.Hinweis(QString::fromStdString(*hinweis));
    }
}

void TForm1::Regalliste1Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    const std::string name = AusDateiname(kartei_.Datendatei).toStdString();
    TextDrucken(*this, [&](const Kartendateien& dateien, Zeilengeraet& geraet) {
        DruckeRegalliste(dateien, name, HeutigesDatum(), geraet);
    });
}

void TForm1::Versicherungsinventar1Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    const std::string name = AusDateiname(kartei_.Datendatei).toStdString();
    const Waehrung ohneAngabe =
        EinstellungenOeffnen()->value(QStringLiteral("Statistik/OhneWaehrung")).toString() ==
                QStringLiteral("DM")
            ? Waehrung::DM
            : Waehrung::Euro;
    TextDrucken(*this, [&](const Kartendateien& dateien, Zeilengeraet& geraet) {
        DruckeVersicherungsinventar(dateien, name, HeutigesDatum(), ohneAngabe, geraet);
    });
}

void TForm1::ausleihhinweisZeigen() {
    // Once a day per card file, and only for a card file that has files.
    if (!kartei_.TagdateiVorhanden()) {
        return;
    }
    auto einstellungen = EinstellungenOeffnen();
    const QString schluessel = hinweisschluessel(kartei_.Datendatei);
    const QString heute = QDate::currentDate().toString(Qt::ISODate);
    if (einstellungen->value(schluessel).toString() == heute) {
        return;
    }
    const std::int64_t ueberfaellig = UeberfaelligeZaehlen(kartei_.Dateien(), HeutigesDatum());
    einstellungen->setValue(schluessel, heute);
    if (ueberfaellig == 0) {
        return;
    }
    Label1->setText(ueberfaellig == 1
                        ? QStringLiteral("1 geliehenes Buch ist \u00FCberf\u00E4llig "
                                         "(Suchen > Ausleihübersicht, F7).")
                        : QStringLiteral("%1 geliehene B\u00FCcher sind \u00FCberf\u00E4llig "
                                         "(Suchen > Ausleihübersicht, F7).")
                              .arg(ueberfaellig));
}

}  // namespace folian
