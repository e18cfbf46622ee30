// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/search/gui/Suchfenster.h"

#include <QRadioButton>

namespace folian::test {

Marken Standardmarken() {
    Marken m;
    for (int p = 0; p < SuchkarteiAnzahl; ++p) {
        m.push_back(SuchkarteiMarke(p));
    }
    return m;
}

Bytes AlsBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

void Suchfenster::KarteiOeffnen(const Marken& marken, std::int32_t position) {
    datei = SuchkarteiSchreiben(ort.Datei("BUECHER"), marken);
    index_ = DateiLesen(datei.idx());
    tag_ = DateiLesen(datei.tag());
    Oeffnen(datei);
    if (position != 0) {
        kartei.Position = position;
        Form().KarteAnzeigen();
    }
    ASSERT_EQ(Angezeigt(), position + 1);
}

void Suchfenster::Suchwortdialog(const QString& titel,
                                 std::function<void(TBtnBottomDlg1&)> schritt) {
    ui.ErwarteDialog(QStringLiteral("BtnBottomDlg1"),
                     [titel, schritt = std::move(schritt)](QDialog& d) {
                         auto* dialog = dynamic_cast<TBtnBottomDlg1*>(&d);
                         ASSERT_NE(dialog, nullptr);
                         EXPECT_EQ(dialog->windowTitle(), titel);
                         EXPECT_EQ(dialog->Edit1->text(), QString());
                         // Typing goes into the search word at once.
                         EXPECT_EQ(dialog->focusWidget(), dialog->Edit1);
                         schritt(*dialog);
                     });
}

void Suchfenster::SuchwortEingeben(const QString& titel, const QString& wort) {
    Suchwortdialog(titel, [wort](TBtnBottomDlg1& d) {
        Tippen(*d.Edit1, wort);
        d.OKBtn->click();
    });
}

void Suchfenster::Markierdialog(std::function<void(TBtnBottomDlg8&)> schritt) {
    ui.ErwarteDialog(QStringLiteral("BtnBottomDlg8"), [schritt = std::move(schritt)](QDialog& d) {
        auto* dialog = dynamic_cast<TBtnBottomDlg8*>(&d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->focusWidget(), dialog->OKBtn);
        schritt(*dialog);
    });
}

void Suchfenster::AktionWaehlen(int knopf) {
    Markierdialog([knopf](TBtnBottomDlg8& d) {
        QRadioButton* knoepfe[] = {d.RadioButton1, d.RadioButton2, d.RadioButton3};
        knoepfe[knopf - 1]->click();
        d.OKBtn->click();
    });
}

void Suchfenster::Treffer(bool weiter) {
    ui.ErwarteFrage(QStringLiteral("Wollen Sie weitersuchen?"), weiter);
}

void Suchfenster::KeineWeitereKarte() {
    ui.ErwarteHinweis(QStringLiteral("Keine (weitere) Karte gefunden!"));
}

void Suchfenster::ErwarteMarken(const Marken& marken) {
    EXPECT_EQ(Daten(), SuchkarteiDaten(marken));
    EXPECT_EQ(DateiLesen(datei.idx()), index_);
    EXPECT_EQ(DateiLesen(datei.tag()), tag_);
}

int Suchfenster::Angezeigt() {
    return Status().section(QLatin1Char('/'), 0, 0).toInt();
}

}  // namespace folian::test
