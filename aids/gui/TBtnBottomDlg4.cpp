// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/TBtnBottomDlg4.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

#include "aids/Textbausteine.h"
#include "dienst/Dialogteile.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"

namespace folian {

TBtnBottomDlg4::TBtnBottomDlg4(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("BtnBottomDlg4"));
    setWindowTitle(QStringLiteral("Textbausteine"));
    setFont(MsSansSerif(11, true));
    Clientgroesse(317, 271);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 8, 301, 217);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setFont(MsSansSerif(11, false));
    ListBox1->setUniformItemSizes(true);
    Zugang(*ListBox1, QStringLiteral("Textbausteine"),
           QStringLiteral("Der Textbaustein, der an das Eingabefeld angef\u00FCgt wird."));

    OKBtn =
        KnopfAnlegen(*this, "OKBtn", QStringLiteral("\u00DCbernehmen"), {58, 236, 83, 27}, true);
    CancelBtn = KnopfAnlegen(*this, "CancelBtn", QStringLiteral("Abbruch"), {148, 236, 77, 27});
    HelpBtn = KnopfAnlegen(*this, "HelpBtn", QStringLiteral("&Hilfe"), {232, 236, 77, 27});

    Knopfreihe(ListBox1, OKBtn, CancelBtn, HelpBtn);
    Verbinden(OKBtn, [this] { OKBtnClick(); });
    Verbinden(CancelBtn, [this] { CancelBtnClick(); });
    Verbinden(HelpBtn, [this] { HelpBtnClick(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, OKBtn, &QPushButton::click);
}

void TBtnBottomDlg4::ListeFuellen(const std::vector<std::string>& bausteine) {
    ListBox1->clear();
    const QFontMetrics masse(ListBox1->font());
    for (const std::string& baustein : bausteine) {
        auto* zeile = new QListWidgetItem(QString::fromStdString(baustein), ListBox1);
        // A line wider than the list shows itself whole as tooltip.
        if (masse.horizontalAdvance(zeile->text()) > ListBox1->viewport()->width()) {
            zeile->setToolTip(zeile->text());
        }
    }
    // The first entry is chosen, so that Enter takes it and the arrow keys move from it.
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
    }
}

void TBtnBottomDlg4::OKBtnClick() {
    const QList<QListWidgetItem*> gewaehlt = ListBox1->selectedItems();
    if (gewaehlt.isEmpty()) {
        Ui().Hinweis(QString::fromUtf8(KeinTextbausteinGewaehltMeldung));
        return;
    }
    Ui().ZwischenablageSchreiben(gewaehlt.front()->text());
    accept();
}

void TBtnBottomDlg4::CancelBtnClick() {
    reject();
}

void TBtnBottomDlg4::HelpBtnClick() {
    Ui().Hilfe(TextbausteinHilfeKontext);
}

void TBtnBottomDlg4::reject() {
    Ui().ZwischenablageSchreiben(QString());
    Dialogbasis::reject();
}

void TBtnBottomDlg4::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    // The arrow keys choose in the list; Enter there presses the default button "Übernehmen".
    ListBox1->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
