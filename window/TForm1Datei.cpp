// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands of the card window (open a card file, name a new one, the directory viewer,
// end), the help contents and the column set of the list.
#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "store/Ordnerart.h"
#include "store/TKartei.h"
#include "window/Meldungen.h"
#include "window/TForm1.h"

namespace folian {

void TForm1::karteiOeffnen() {
    const auto datei = ui_.DateiOeffnen(Dateidialog::OpenDialog1);
    // The typing belongs to the card file open until now: it is asked about (and saved there)
    // once the user has chosen the other one.
    if (!datei || !UngesicherteEingabeKlaeren()) {
        return;
    }
    KarteiOeffnen(AlsDateiname(*datei));
}

void TForm1::KarteiOeffnen(const std::string& name) {
    kartei_.DateienSetzen(NamenAusDatendatei(name));
    TitelSetzen(name);
    kartei_.Position = 0;
    // Nothing of the card file shown before stays in the form: should the first card of this
    // one not be shown, its save or marking would otherwise write another card file's card here.
    FormularLeeren();
    Label21->setText(QStringLiteral("0/0"));
    ablageZeigen();
    kartei_.Vervollstaendigen();
    KarteAnzeigen();
    if (kartei_.Position < 0) {
        // An emptied card file: shown from the place before the first card, the form empties
        // instead of keeping a card of the card file shown before.
        KarteAnzeigen();
    }
    ausleihhinweisZeigen();
}

void TForm1::KarteiBeimStartOeffnen(const std::string& datendatei) {
    const std::string name = NamenAusDatendatei(datendatei).Datendatei;
    const QString anzeige = QDir::toNativeSeparators(AusDateiname(name));
    const QFileInfo info(AusDateiname(name));
    if (!info.exists()) {
        ui_.Hinweis(QStringLiteral("Die Kartei \u201E%1\u201C gibt es nicht.").arg(anzeige));
    } else if (!info.isFile()) {
        ui_.Hinweis(QStringLiteral("\u201E%1\u201C ist keine Datei.").arg(anzeige));
    } else if (!info.isWritable()) {
        ui_.Hinweis(QStringLiteral("Die Datei \u201E%1\u201C ist schreibgesch\u00FCtzt und "
                                   "wird nicht ge\u00F6ffnet.")
                        .arg(anzeige));
    } else {
        KarteiOeffnen(name);
    }
}

void TForm1::Auswhlen1Click() {
    karteiOeffnen();
}

void TForm1::BitBtn2Click() {
    karteiOeffnen();
}

void TForm1::neueDateiAnlegen() {
    if (!kartei_.Datendatei.empty() &&
        !ui_.Frage(QString::fromUtf8(Meldung::NeueKarteiStatt)
                       .arg(QFileInfo(AusDateiname(kartei_.Datendatei)).fileName()))) {
        return;
    }
    const auto datei = ui_.DateiSichern(Dateidialog::SaveDialog1);
    if (!datei || NeuerKarteinameAbgelehnt(AlsDateiname(*datei))) {
        // A file name with a dot (typed with an extension) is refused without a word.
        return;
    }
    if (!UngesicherteEingabeKlaeren()) {
        return;
    }
    const std::string name = AlsDateiname(*datei);
    kartei_.DateienSetzen(NamenAusNeuemNamen(name));
    TitelSetzen(name);
    ablageZeigen();
    kartei_.Vervollstaendigen();
    // Nothing of the card file shown before stays: the empty form of a new card, ready for the
    // first card (or for one more, when a card file of that name exists already).
    kartei_.Position = 0;
    const bool vorhanden = kartei_.TagdateiVorhanden();
    FormularLeeren();
    Label21->setText(QString::fromUtf8(Meldung::NeuerDatensatz));
    SicherungFreigeben(true);
    Statusmeldung(QString::fromUtf8(vorhanden ? Meldung::KarteiVorhanden : Meldung::NeueKartei));
    Eingabe(Feld::Titel)->setFocus(Qt::OtherFocusReason);
}

void TForm1::ablageZeigen() {
    const Ordnerart art = OrdnerartBestimmen(kartei_.Datendatei);
    const QString dateisystem = QString::fromStdString(DateisystemAnzeigename(art));
    const QString vorher = ablage_;
    ablage_ = art.geteilt ? QString::fromUtf8(Meldung::Ablagehinweis).arg(dateisystem) : QString();
    // A local card file leaves the line as it is, but for the note of a shared one before it.
    if (!ablage_.isEmpty() || Label1->text() == vorher) {
        Label1->setText(ablage_);
    }
    if (!art.schreiberSicherGetrennt && geteiltGewarnt_.insert(kartei_.Datendatei).second) {
        ui_.Hinweis(QString::fromUtf8(Meldung::GeteilterOrdner).arg(dateisystem));
    }
}

void TForm1::NeueDateianlegen1Click() {
    neueDateiAnlegen();
}

void TForm1::BitBtn1Click() {
    neueDateiAnlegen();
}

void TForm1::Verzeichnis1Click() {
    // Only for looking around: what is chosen is ignored.
    (void)ui_.DateiOeffnen(Dateidialog::OpenDialog2);
}

void TForm1::Inhalt1Click() {
    ui_.Hilfe(0);
}

int TForm1::Spaltensatz() const {
    for (std::size_t i = 0; i < spaltensaetze_.size(); ++i) {
        if (spaltensaetze_[i]->isChecked()) {
            return static_cast<int>(i + 1);
        }
    }
    return 1;
}

void TForm1::spaltensatzSetzen(int satz) {
    for (std::size_t i = 0; i < spaltensaetze_.size(); ++i) {
        spaltensaetze_[i]->setChecked(static_cast<int>(i + 1) == satz);
    }
}

void TForm1::MatchCodeTitelUntertitel1Click() {
    spaltensatzSetzen(1);
}
void TForm1::TitelUntertitelAutor1Click() {
    spaltensatzSetzen(2);
}
void TForm1::TitelAutorSachgebiet1Click() {
    spaltensatzSetzen(3);
}
void TForm1::TitelVerlagSachgebiet1Click() {
    spaltensatzSetzen(4);
}
void TForm1::TitelAutorVerlag1Click() {
    spaltensatzSetzen(5);
}

}  // namespace folian
