// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/gui/TBtnBottomDlg5.h"

#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include "dienst/Dialogteile.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"
#include "output/Listenuebergabe.h"
#include "output/Listenzeilen.h"
#include "store/Dateinamen.h"

namespace folian {

namespace {

constexpr int Spaltenbreite = 300;
constexpr int Zeilenhoehe = 20;

}  // namespace

TBtnBottomDlg5::TBtnBottomDlg5(Oberflaeche& ui, QWidget* eltern)
    : Dialogbasis(ui, eltern), modell_(this) {
    setObjectName(QStringLiteral("BtnBottomDlg5"));
    setWindowTitle(QStringLiteral("Listenausgabe"));
    setFont(MsSansSerif(11, true));
    Clientgroesse(560, 409);

    Bevel1 = RahmenAnlegen(*this, "Bevel1", QFrame::Box, {8, 8, 544, 353});

    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(16, 16, 528, 337);
    StringGrid1->setModel(&modell_);
    Zugang(*StringGrid1, QStringLiteral("Liste aller Karten"),
           QStringLiteral("Die gew\u00E4hlte Zeile wird nach OK als aktuelle Karte angezeigt."));
    StringGrid1->setShowGrid(true);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setWordWrap(false);
    StringGrid1->setCornerButtonEnabled(false);
    StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(Zeilenhoehe);
    QHeaderView* kopf = StringGrid1->horizontalHeader();
    kopf->setSectionResizeMode(QHeaderView::Fixed);
    kopf->setDefaultSectionSize(Spaltenbreite);
    kopf->setSectionsClickable(false);
    kopf->setSectionsMovable(false);
    kopf->setHighlightSections(false);
    kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kopf->setFixedHeight(Zeilenhoehe + 2);

    CancelBtn = KnopfAnlegen(*this, "CancelBtn", QStringLiteral("OK"), {391, 370, 77, 27}, true);
    HelpBtn = KnopfAnlegen(*this, "HelpBtn", QStringLiteral("&Hilfe"), {475, 370, 77, 27});

    setTabOrder(StringGrid1, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);

    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& jetzt) { aktuelleZelleGeaendert(jetzt); });
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) {
            CancelBtn->click();
        }
    });
    Verbinden(CancelBtn, [this] { CancelBtnClick(); });
    Verbinden(HelpBtn, [this] { HelpBtnClick(); });

    FormCreate();
}

void TBtnBottomDlg5::FormCreate() {
    Auswahl = -1;
}

void TBtnBottomDlg5::DateinamenSetzen(const std::string& datendatei, const std::string& indexdatei,
                                      const std::string& tagdatei) {
    Datendatei = datendatei.substr(0, 255);
    Indexdatei = indexdatei.substr(0, 255);
    Tagdatei = tagdatei.substr(0, 255);
}

void TBtnBottomDlg5::SpaltenwahlSetzen(int nummer) {
    Spaltenwahl = nummer;
}

void TBtnBottomDlg5::KopfSetzen(int spalte, const QString& text) {
    modell_.KopfSetzen(spalte, text);
}

void TBtnBottomDlg5::ListeFuellen() {
    {
        Sanduhr sanduhr(Ui());
        Listenmodell::Zeilen zeilen =
            ListentexteLesen({Datendatei, Indexdatei, Tagdatei}, Spaltenwahl);
        zelleSetzen_ = true;
        modell_.ZeilenSetzen(std::move(zeilen));
        // The row selected last stays the current cell, so that OK without a click hands back
        // what the grid shows as selected.
        if (Auswahl >= 0 && Auswahl < modell_.rowCount()) {
            const QModelIndex zelle = modell_.index(Auswahl, 0);
            StringGrid1->selectionModel()->setCurrentIndex(zelle,
                                                           QItemSelectionModel::ClearAndSelect);
            StringGrid1->scrollTo(zelle, QAbstractItemView::PositionAtCenter);
        } else {
            StringGrid1->selectionModel()->clear();
            StringGrid1->scrollToTop();
        }
        zelleSetzen_ = false;
    }
}

void TBtnBottomDlg5::aktuelleZelleGeaendert(const QModelIndex& jetzt) {
    if (zelleSetzen_ || !jetzt.isValid()) {
        return;
    }
    StringGrid1SelectCell(jetzt.column(), jetzt.row() + 1);
}

void TBtnBottomDlg5::StringGrid1SelectCell(int /*spalte*/, int zeile) {
    Auswahl = zeile - 1;
}

void TBtnBottomDlg5::CancelBtnClick() {
    AuswahlUebergeben(Auswahl);
    accept();
}

void TBtnBottomDlg5::HelpBtnClick() {
    Ui().Hilfe(15);
}

int TBtnBottomDlg5::Zeilenanzahl() const {
    return modell_.rowCount() + 1;
}

QString TBtnBottomDlg5::Zelle(int spalte, int zeile) const {
    if (zeile == 0) {
        return modell_.headerData(spalte, Qt::Horizontal).toString();
    }
    return ZuQString(modell_.Text(zeile - 1, spalte));
}

void TBtnBottomDlg5::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    if (StringGrid1->currentIndex().isValid()) {
        StringGrid1->setFocus(Qt::OtherFocusReason);
    } else {
        CancelBtn->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace folian
