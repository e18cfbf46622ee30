// SPDX-License-Identifier: GPL-3.0-or-later
// The marking commands: mark and unmark the current card, the moves to the next and previous
// marked card, the three bulk commands and the six marks by search.
//
// In the new-card state the form holds a card that is not stored yet, so marking or unmarking
// "the current card" means that typed card: the commands only check or uncheck CheckBox1, and
// the save stores the new card with that mark. The stored card at Position, which the window
// does not show then, stays untouched.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "search/MarkierteKarte.h"
#include "search/Markierung.h"
#include "search/Suchbefehle.h"
#include "search/Uebergabedatei.h"
#include "search/gui/TBtnBottomDlg1.h"
#include "search/gui/TBtnBottomDlg8.h"
#include "store/Einarbeitung.h"
#include "store/Kartensperre.h"
#include "store/TKartei.h"
#include "window/AngezeigteKarte.h"
#include "window/Kartenwache.h"
#include "window/TForm1.h"

namespace folian {

namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The card fields that have an edit in the window.
constexpr std::array<Feld, 17> Fensterfelder{
    Feld::Titel,    Feld::Untertitel, Feld::Autor, Feld::Verlag,  Feld::Reihe,  Feld::Sachgebiet,
    Feld::Band,     Feld::ISBN,       Feld::Jahr,  Feld::Auflage, Feld::Seiten, Feld::Preis,
    Feld::Standort, Feld::Gelvon,     Feld::Rueck, Feld::Verlan,  Feld::Verlam,
};

using Fenstertexte = std::vector<std::pair<Feld, std::string>>;

// The seventeen edits and the MatchCode label as Windows-1252 bytes; none (after telling the
// user) when one holds a character that Windows-1252 cannot hold, which the edits' validators
// keep out.
std::optional<Fenstertexte> fenstertexte(TForm1& form) {
    Fenstertexte texte;
    auto nehmen = [&](Feld feld, const QString& inhalt) {
        auto bytes = AusQString(inhalt);
        if (!bytes) {
            form.Ui().Hinweis(
                QStringLiteral("Das Feld \"%1\" enthält ein Zeichen, das eine Karte nicht "
                               "aufnehmen kann. Die Karte wird nicht markiert.")
                    .arg(text(Beschreibung(feld).name)));
            return false;
        }
        texte.emplace_back(feld, std::move(*bytes));
        return true;
    };
    for (const Feld feld : Fensterfelder) {
        if (!nehmen(feld, form.Eingabe(feld)->text())) {
            return std::nullopt;
        }
    }
    if (!nehmen(Feld::MatchCode, form.Label14->text())) {
        return std::nullopt;
    }
    return texte;
}

// What speaks against writing into the card at Position (the caller holds the lock): an empty
// index, or another card at the place of the card on display; none when the card may be written.
std::optional<QString> schreibeinwand(TForm1& form, const char* nichtGeschehen) {
    if (IndexLeer(form.Kartei())) {
        return QString::fromUtf8(KeineKarteMeldung);
    }
    return AngezeigteKarteLesen(form, nichtGeschehen);
}

void alleAendern(TForm1& form, std::string_view frage, Massenmarkierung art) {
    if (form.KeineDatei() || form.NochKeineKarte()) {
        return;
    }
    // The pass shows the current card afresh: unsaved typing is asked about once the command
    // is confirmed.
    if (!form.Ui().Frage(text(frage)) || !form.UngesicherteEingabeKlaeren()) {
        return;
    }
    AlleMarkierungenAendern(form.Kartei(), art);
    form.KarteAnzeigen();
}

void nachSuchwortMarkieren(TForm1& form, const Suchbefehl& befehl) {
    if (form.KeineDatei() || form.NochKeineKarte()) {
        return;
    }
    form.Ui().ZeigeModal(form.Fenster().BtnBottomDlg8);
    // The dialog's Abbruch has erased the hand-over file: then there is nothing to do.
    const std::optional<Markieraktion> aktion = MarkieraktionAbholen();
    if (!aktion) {
        return;
    }
    const std::string wort = form.Fenster().BtnBottomDlg1.SuchwortErfragen(text(befehl.titel));
    if (wort.empty() || !form.UngesicherteEingabeKlaeren()) {
        return;
    }
    NachSuchwortMarkieren(form.Kartei(), Suchwort(befehl.feld, wort), *aktion);
    form.KarteAnzeigen();
}

// The move to the next or previous marked card. Unsaved typing is asked about only when there is
// such a card to show; a save may change the card file (a new card), so the move is made again
// from the card the save leaves current.
void markierteZeigen(TForm1& form, std::optional<std::int32_t> (*suchen)(TKartei&)) {
    if (form.KeineDatei() || form.NochKeineKarte()) {
        return;
    }
    TKartei& kartei = form.Kartei();
    if (form.UngesicherteEingabe()) {
        const std::int32_t vorher = kartei.Position;
        const bool gefunden = suchen(kartei).has_value();
        kartei.Position = vorher;
        if (gefunden && !form.UngesicherteEingabeKlaeren()) {
            return;
        }
    }
    if (suchen(kartei)) {
        form.KarteAnzeigen();
    } else {
        form.Ui().Hinweis(text(Suchmeldungen::KeineWeitereMarkierte));
    }
}

}  // namespace

void TForm1::MarkiereKarte1Click() {
    if (KeineDatei()) {
        return;
    }
    if (NeuerDatensatz()) {
        CheckBox1->setChecked(true);
        return;
    }
    const std::optional<Fenstertexte> texte = fenstertexte(*this);
    if (!texte) {
        return;
    }
    // The form goes into the card: from the check that it is the card on display to the write
    // no other program may change the card file. No message box is open while the lock is held.
    std::optional<Kartensperre> sperre(std::in_place, kartei_.Datendatei);
    if (const auto einwand = schreibeinwand(*this, "Die Karte wird nicht markiert.")) {
        sperre.reset();
        ui_.Hinweis(*einwand);
        return;
    }
    KarteMarkieren(kartei_, [this, &texte](TKarte& karte) {
        TKarte formular = karte;
        for (const auto& [feld, inhalt] : *texte) {
            formular.TextSetzen(feld, inhalt);
        }
        FormularEinarbeiten(AngezeigteKarte, formular, karte);
    });
    AngezeigteKarteGeschrieben(*this);
    CheckBox1->setChecked(true);
}

void TForm1::Kartenichtmarkieren1Click() {
    if (KeineDatei()) {
        return;
    }
    if (!NeuerDatensatz()) {
        std::optional<Kartensperre> sperre(std::in_place, kartei_.Datendatei);
        if (const auto einwand = schreibeinwand(*this, "Die Markierung bleibt.")) {
            sperre.reset();
            ui_.Hinweis(*einwand);
            return;
        }
        KarteNichtMarkieren(kartei_);
        AngezeigteKarteGeschrieben(*this);
    }
    CheckBox1->setChecked(false);
}

void TForm1::Nchstemarkierte1Click() {
    markierteZeigen(*this, &NaechsteMarkierte);
}

void TForm1::Vorherigemarkierte1Click() {
    markierteZeigen(*this, &VorherigeMarkierte);
}

void TForm1::Alle1Click() {
    alleAendern(*this, Suchmeldungen::AlleAufhebenFrage, Massenmarkierung::AlleAufheben);
}

void TForm1::AlleKarten1Click() {
    alleAendern(*this, Suchmeldungen::AlleMarkierenFrage, Massenmarkierung::AlleMarkieren);
}

void TForm1::Markierungeninvertieren1Click() {
    alleAendern(*this, Suchmeldungen::InvertierenFrage, Massenmarkierung::AlleInvertieren);
}

void TForm1::nachMatchCodemarkieren1Click() {
    nachSuchwortMarkieren(*this, Markierbefehle::MatchCode);
}

void TForm1::nach1Click() {
    nachSuchwortMarkieren(*this, Markierbefehle::Titel);
}

void TForm1::nachAutormarkieren1Click() {
    nachSuchwortMarkieren(*this, Markierbefehle::Autor);
}

void TForm1::nachSachgebietmarkieren1Click() {
    nachSuchwortMarkieren(*this, Markierbefehle::Sachgebiet);
}

void TForm1::nachBandmarkierten1Click() {
    nachSuchwortMarkieren(*this, Markierbefehle::Band);
}

void TForm1::nachBemerkungmarkieren1Click() {
    nachSuchwortMarkieren(*this, Markierbefehle::Bemerkung);
}

}  // namespace folian
