// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/gui/TBtnBottomDlg5.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dienst/Dialogteile.h"
#include "dienst/Fehlerfang.h"
#include "dienst/Gitter.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"
#include "einstellungen/Einstellungen.h"
#include "output/Listenuebergabe.h"
#include "output/Listenzeilen.h"
#include "output/Spaltensaetze.h"
#include "sammlung/Ausleihfrist.h"
#include "store/Dateinamen.h"

namespace folian {

namespace {

constexpr int Zeilenhoehe = 20;
constexpr int Breite = 560;
constexpr int Hoehe = 409;

// The key of the columns chosen for column set `satz`.
QString spaltenschluessel(int satz) {
    return QStringLiteral("Liste/Spalten%1").arg(satz);
}

std::vector<Listenspalte> satzspalten(int satz) {
    std::vector<Listenspalte> spalten;
    for (const Feld f : SpaltensatzZu(satz).felder) {
        spalten.push_back(Feldspalte(f));
    }
    return spalten;
}

// How much of the width a column wants beside the others: by the length its texts can have.
int gewicht(const Listenspalte& s) {
    switch (s.art) {
        case Spaltenart::Markierung:
            return 8;
        case Spaltenart::Ausleihe:
            return 40;
        case Spaltenart::Feld:
            break;
    }
    return std::clamp(static_cast<int>(Beschreibung(s.feld).maximum), 6, 40);
}

}  // namespace

TBtnBottomDlg5::TBtnBottomDlg5(Oberflaeche& ui, QWidget* eltern)
    : Dialogbasis(ui, eltern), modell_(this) {
    setObjectName(QStringLiteral("BtnBottomDlg5"));
    setWindowTitle(QStringLiteral("Listenausgabe"));
    setFont(MsSansSerif(11, true));
    // The default size is the smallest; the window grows with its columns.
    setMinimumSize(Breite, Hoehe);
    resize(Breite, Hoehe);
    setSizeGripEnabled(true);

    auto* filterText = new QLabel(QStringLiteral("&Filter:"), this);
    Filterfeld = new QLineEdit(this);
    Filterfeld->setObjectName(QStringLiteral("Filterfeld"));
    Filterfeld->setPlaceholderText(QStringLiteral("W\u00F6rter aus den Spalten"));
    Filterfeld->setValidator(nullptr);
    filterText->setBuddy(Filterfeld);
    Zugang(*Filterfeld, QStringLiteral("Filter"),
           QStringLiteral("Zeigt nur die Karten, die jedes eingegebene Wort in einer ihrer "
                          "Spalten enthalten; Gro\u00DF- und Kleinschreibung und Umlaute "
                          "z\u00E4hlen nicht."));

    auto* sortierText = new QLabel(QStringLiteral("Sortiert &nach:"), this);
    Sortierwahl = new QComboBox(this);
    Sortierwahl->setObjectName(QStringLiteral("Sortierwahl"));
    Sortierwahl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    sortierText->setBuddy(Sortierwahl);
    Zugang(*Sortierwahl, QStringLiteral("Sortiert nach"),
           QStringLiteral("Die Spalte, nach der die Liste in deutscher Ordnung sortiert ist."));
    Zugang(*Sortierwahl->view(), QStringLiteral("Sortierungen"));

    Spaltenknopf = new QPushButton(QStringLiteral("&Spalten"), this);
    Spaltenknopf->setObjectName(QStringLiteral("Spaltenknopf"));
    Spaltenknopf->setAutoDefault(false);
    Zugang(*Spaltenknopf, QStringLiteral("Spalten"),
           QStringLiteral("W\u00E4hlt die Spalten der Liste."));
    spaltenmenue_ = new QMenu(Spaltenknopf);
    spaltenmenue_->setObjectName(QStringLiteral("Spaltenmenue"));
    Spaltenknopf->setMenu(spaltenmenue_);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);

    StringGrid1 = new Kartengitter(Bevel1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(&modell_);
    Zugang(*StringGrid1, QStringLiteral("Liste aller Karten"),
           QStringLiteral("Die gew\u00E4hlte Zeile wird nach OK als aktuelle Karte angezeigt. "
                          "Ein Klick auf einen Spaltenkopf sortiert nach der Spalte."));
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
    kopf->setSectionResizeMode(QHeaderView::Interactive);
    kopf->setStretchLastSection(true);
    kopf->setSectionsClickable(true);
    kopf->setSortIndicatorShown(true);
    kopf->setSortIndicator(-1, Qt::AscendingOrder);
    kopf->setSectionsMovable(false);
    kopf->setHighlightSections(false);
    kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kopf->setMinimumSectionSize(24);
    kopf->setContextMenuPolicy(Qt::CustomContextMenu);

    Zeilenzahl = new QLabel(this);
    Zeilenzahl->setObjectName(QStringLiteral("Zeilenzahl"));
    Zeilenzahl->setTextFormat(Qt::PlainText);

    CancelBtn = KnopfAnlegen(*this, "CancelBtn", QStringLiteral("OK"), {391, 370, 77, 27}, true);
    HelpBtn = KnopfAnlegen(*this, "HelpBtn", QStringLiteral("&Hilfe"), {475, 370, 77, 27});
    CancelBtn->setMinimumSize(77, 27);
    HelpBtn->setMinimumSize(77, 27);

    auto* oben = new QHBoxLayout;
    oben->addWidget(filterText);
    oben->addWidget(Filterfeld, 1);
    oben->addSpacing(6);
    oben->addWidget(sortierText);
    oben->addWidget(Sortierwahl);
    oben->addWidget(Spaltenknopf);
    auto* rahmen = new QVBoxLayout(Bevel1);
    rahmen->setContentsMargins(7, 7, 7, 7);
    rahmen->addWidget(StringGrid1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(Zeilenzahl, 1);
    unten->addWidget(CancelBtn);
    unten->addWidget(HelpBtn);
    auto* ganz = new QVBoxLayout(this);
    ganz->setContentsMargins(8, 8, 8, 12);
    ganz->setSpacing(8);
    ganz->addLayout(oben);
    ganz->addWidget(Bevel1, 1);
    ganz->addLayout(unten);

    setTabOrder(Filterfeld, Sortierwahl);
    setTabOrder(Sortierwahl, Spaltenknopf);
    setTabOrder(Spaltenknopf, StringGrid1);
    setTabOrder(StringGrid1, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);

    Filterfeld->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    connect(Filterfeld, &QLineEdit::textChanged, this, [this] { filterGeaendert(); });
    connect(kopf, &QHeaderView::sectionClicked, this, [this](int s) { kopfGeklickt(s); });
    connect(kopf, &QHeaderView::customContextMenuRequested, this, [this](const QPoint& p) {
        spaltenmenue_->popup(StringGrid1->horizontalHeader()->mapToGlobal(p));
    });
    connect(kopf, &QHeaderView::sectionResized, this, [this] {
        if (!breitenVerteilen_) {
            breitenVomBenutzer_ = true;
        }
    });
    connect(Sortierwahl, &QComboBox::activated, this, [this](int e) { sortierwahlGeaendert(e); });
    connect(spaltenmenue_, &QMenu::aboutToShow, this, [this] { spaltenmenueFuellen(); });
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
    SpaltenwahlSetzen(1);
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
    std::vector<Listenspalte> spalten;
    for (const QString& name :
         EinstellungenOeffnen()->value(spaltenschluessel(nummer)).toStringList()) {
        const auto s = SpalteAusName(name.toStdString());
        if (s && std::find(spalten.begin(), spalten.end(), *s) == spalten.end()) {
            spalten.push_back(*s);
        }
    }
    spalten_ = spalten.empty() ? satzspalten(nummer) : std::move(spalten);
    sortierungZeigen();
}

void TBtnBottomDlg5::SpaltenSetzen(std::vector<Listenspalte> spalten) {
    if (spalten.empty()) {
        return;
    }
    spalten_ = std::move(spalten);
    QStringList namen;
    for (const Listenspalte& s : spalten_) {
        namen << QString::fromStdString(Spaltenname(s));
    }
    if (spalten_ == satzspalten(Spaltenwahl)) {
        EinstellungenOeffnen()->remove(spaltenschluessel(Spaltenwahl));
    } else {
        EinstellungenOeffnen()->setValue(spaltenschluessel(Spaltenwahl), namen);
    }
    breitenVomBenutzer_ = false;
    if (gefuellt_) {
        ListeFuellen();
    } else {
        sortierungZeigen();
    }
}

Ausleihregel TBtnBottomDlg5::ausleihregel() const {
    return {stichtag_ ? *stichtag_ : HeutigesDatum(), LangeWegWochen()};
}

void TBtnBottomDlg5::ListeFuellen() {
    {
        Sanduhr sanduhr(Ui());
        Listenfelder felder =
            ListenfelderLesen({Datendatei, Indexdatei, Tagdatei}, BenoetigteFelder(spalten_));
        zelleSetzen_ = true;
        modell_.ZeilenSetzen(std::move(felder), spalten_, ausleihregel());
        gefuellt_ = true;
        // The row selected last stays the current cell, so that OK without a click hands back
        // what the grid shows as selected.
        zeileWaehlen(Auswahl, false);
        zelleSetzen_ = false;
    }
    sortierungZeigen();
    zeilenzahlZeigen();
    spaltenbreitenVerteilen();
}

void TBtnBottomDlg5::zeileWaehlen(std::int32_t position, bool ersteSonst) {
    std::optional<int> zeile = position >= 0 ? modell_.ZeileVon(position) : std::nullopt;
    if (!zeile && ersteSonst && modell_.rowCount() > 0) {
        zeile = 0;
    }
    if (zeile) {
        const int spalte = std::max(0, StringGrid1->currentIndex().column());
        const QModelIndex zelle =
            modell_.index(*zeile, std::min(spalte, modell_.columnCount() - 1));
        StringGrid1->selectionModel()->setCurrentIndex(zelle, QItemSelectionModel::ClearAndSelect);
        StringGrid1->scrollTo(zelle, QAbstractItemView::PositionAtCenter);
    } else {
        StringGrid1->selectionModel()->clear();
        StringGrid1->scrollToTop();
    }
}

void TBtnBottomDlg5::aktuelleZelleGeaendert(const QModelIndex& jetzt) {
    if (zelleSetzen_ || !jetzt.isValid()) {
        return;
    }
    StringGrid1SelectCell(jetzt.column(), jetzt.row() + 1);
}

void TBtnBottomDlg5::StringGrid1SelectCell(int /*spalte*/, int zeile) {
    // The grid's row stands for the card at an index position, whatever the sort and filter.
    Auswahl = zeile >= 1 && zeile <= modell_.rowCount() ? modell_.Position(zeile - 1) : zeile - 1;
}

void TBtnBottomDlg5::filterGeaendert() {
    const std::int32_t vorher = Auswahl;
    modell_.Filtern(Filterfeld->text());
    if (!gefuellt_) {
        return;
    }
    // The current card stays current while it is shown; otherwise the first row shown becomes
    // the choice, so that Enter takes what the filter found.
    zeileWaehlen(vorher, true);
    if (!StringGrid1->currentIndex().isValid()) {
        Auswahl = -1;
    } else if (modell_.Position(StringGrid1->currentIndex().row()) != vorher) {
        Auswahl = modell_.Position(StringGrid1->currentIndex().row());
    }
    zeilenzahlZeigen();
}

void TBtnBottomDlg5::Sortieren(std::optional<int> spalte, bool absteigend) {
    {
        Sanduhr sanduhr(Ui());
        zelleSetzen_ = true;
        modell_.Sortieren(spalte, absteigend);
        zeileWaehlen(Auswahl, false);
        zelleSetzen_ = false;
    }
    sortierungZeigen();
}

void TBtnBottomDlg5::kopfGeklickt(int spalte) {
    const auto jetzt = modell_.Sortierspalte();
    if (!jetzt || *jetzt != spalte) {
        Sortieren(spalte, false);
    } else if (!modell_.Absteigend()) {
        Sortieren(spalte, true);
    } else {
        Sortieren(std::nullopt, false);
    }
}

void TBtnBottomDlg5::sortierungZeigen() {
    const QSignalBlocker sperre(Sortierwahl);
    Sortierwahl->clear();
    Sortierwahl->addItem(QStringLiteral("Indexfolge"));
    const std::vector<Listenspalte>& spalten = gefuellt_ ? modell_.Spalten() : spalten_;
    for (const Listenspalte& s : spalten) {
        Sortierwahl->addItem(Spaltenkopf(s) + QStringLiteral(" aufsteigend"));
        Sortierwahl->addItem(Spaltenkopf(s) + QStringLiteral(" absteigend"));
    }
    // The header's arrow shows the same sort.
    const auto s = modell_.Sortierspalte();
    Sortierwahl->setCurrentIndex(s ? 1 + 2 * *s + (modell_.Absteigend() ? 1 : 0) : 0);
    StringGrid1->horizontalHeader()->setSortIndicator(
        s ? *s : -1, modell_.Absteigend() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TBtnBottomDlg5::sortierwahlGeaendert(int eintrag) {
    if (eintrag <= 0) {
        Sortieren(std::nullopt, false);
    } else {
        Sortieren((eintrag - 1) / 2, (eintrag - 1) % 2 == 1);
    }
}

void TBtnBottomDlg5::spaltenmenueFuellen() {
    spaltenmenue_->clear();
    for (const Listenspalte& s : AlleListenspalten()) {
        QAction* a = spaltenmenue_->addAction(Spaltenkopf(s));
        a->setObjectName(QStringLiteral("Spalte") + QString::fromStdString(Spaltenname(s)));
        a->setCheckable(true);
        const bool gezeigt = std::find(spalten_.begin(), spalten_.end(), s) != spalten_.end();
        a->setChecked(gezeigt);
        // The last column cannot go.
        a->setEnabled(!(gezeigt && spalten_.size() == 1));
        connect(a, &QAction::toggled, this, [this, s](bool an) {
            std::vector<Listenspalte> neu = spalten_;
            if (an) {
                neu.push_back(s);
            } else {
                neu.erase(std::remove(neu.begin(), neu.end(), s), neu.end());
            }
            BefehlAusfuehren(Ui(), [this, neu] { SpaltenSetzen(neu); });
        });
    }
    spaltenmenue_->addSeparator();
    QAction* zurueck = spaltenmenue_->addAction(QStringLiteral("Spalten der &Listenanzeige"));
    zurueck->setObjectName(QStringLiteral("SpaltenZuruecksetzen"));
    connect(zurueck, &QAction::triggered, this, [this] {
        BefehlAusfuehren(Ui(), [this] { SpaltenSetzen(satzspalten(Spaltenwahl)); });
    });
}

void TBtnBottomDlg5::zeilenzahlZeigen() {
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    const std::int64_t alle = modell_.Gesamtzahl();
    const int gezeigt = modell_.rowCount();
    const QString karten = alle == 1 ? QStringLiteral("Karte") : QStringLiteral("Karten");
    if (gezeigt == alle) {
        Zeilenzahl->setText(deutsch.toString(static_cast<qlonglong>(alle)) + u' ' + karten);
    } else {
        Zeilenzahl->setText(deutsch.toString(gezeigt) + QStringLiteral(" von ") +
                            deutsch.toString(static_cast<qlonglong>(alle)) + u' ' + karten);
    }
}

void TBtnBottomDlg5::spaltenbreitenVerteilen() {
    if (breitenVomBenutzer_ || modell_.columnCount() == 0) {
        return;
    }
    breitenVerteilen_ = true;
    QHeaderView* kopf = StringGrid1->horizontalHeader();
    const int platz = StringGrid1->viewport()->width();
    int summe = 0;
    for (const Listenspalte& s : modell_.Spalten()) {
        summe += gewicht(s);
    }
    const QFontMetrics masse(kopf->font());
    int rest = platz;
    const int n = modell_.columnCount();
    for (int i = 0; i < n; ++i) {
        const Listenspalte& s = modell_.Spalten()[static_cast<std::size_t>(i)];
        // Room for the header text and the sort arrow at least.
        const int mindestens = masse.horizontalAdvance(Spaltenkopf(s)) + 28;
        const int breite = i + 1 < n ? std::max(mindestens, platz * gewicht(s) / summe)
                                     : std::max(mindestens, rest);
        kopf->resizeSection(i, breite);
        rest -= breite;
    }
    breitenVerteilen_ = false;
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
    spaltenbreitenVerteilen();
    if (StringGrid1->currentIndex().isValid()) {
        StringGrid1->setFocus(Qt::OtherFocusReason);
    } else {
        Filterfeld->setFocus(Qt::OtherFocusReason);
        Filterfeld->selectAll();
    }
}

void TBtnBottomDlg5::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        // As the close box: no choice is handed back.
        ereignis->accept();
        reject();
        return;
    }
    Dialogbasis::keyPressEvent(ereignis);
}

bool TBtnBottomDlg5::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == Filterfeld && ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if ((taste->key() == Qt::Key_Down || taste->key() == Qt::Key_PageDown) &&
            modell_.rowCount() > 0) {
            if (!StringGrid1->currentIndex().isValid()) {
                zeileWaehlen(-1, true);
            }
            StringGrid1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    if (objekt == StringGrid1->viewport() && ereignis->type() == QEvent::Resize) {
        spaltenbreitenVerteilen();
    }
    return Dialogbasis::eventFilter(objekt, ereignis);
}

}  // namespace folian
