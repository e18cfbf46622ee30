// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/gui/Statistikfenster.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dienst/Fehlerfang.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"
#include "einstellungen/Einstellungen.h"
#include "sammlung/Ausleihfrist.h"
#include "sammlung/DeutscheOrdnung.h"
#include "sammlung/gui/Balkenbild.h"

namespace folian {

namespace {

constexpr int SortierRolle = Qt::UserRole + 1;
constexpr int PositionRolle = Qt::UserRole;
// The bars the chart shows at most: the largest groups (every decade).
constexpr std::size_t BalkenHoechstens = 12;
const QString WaehrungSchluessel = QStringLiteral("Statistik/OhneWaehrung");

QString zahl(std::int64_t n) {
    return QLocale(QLocale::German, QLocale::Germany).toString(static_cast<qlonglong>(n));
}

QString euro(std::int64_t cent) {
    return QString::fromStdString(EuroText(cent));
}

QString gruppenname(const Statistikgruppe& g) {
    switch (g.art) {
        case Statistikgruppe::Art::OhneAngabe:
            return QStringLiteral("(ohne Angabe)");
        case Statistikgruppe::Art::KeinJahr:
            return QStringLiteral("(kein Jahr)");
        case Statistikgruppe::Art::Text:
            break;
    }
    return ZuQString(g.text);
}

QStandardItem* zelle(const QString& text, const QVariant& sortierung) {
    auto* z = new QStandardItem(text);
    z->setEditable(false);
    z->setData(sortierung, SortierRolle);
    return z;
}

}  // namespace

Statistikfenster::Statistikfenster(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("Statistikfenster"));
    setWindowTitle(QStringLiteral("Statistik und Wert"));
    setFont(Grundschrift());
    setSizeGripEnabled(true);
    resize(820, 560);
    setMinimumSize(600, 420);

    Zahlen = new QLabel(this);
    Zahlen->setObjectName(QStringLiteral("Zahlen"));
    Zahlen->setTextFormat(Qt::PlainText);
    Zahlen->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Zahlen->setFocusPolicy(Qt::StrongFocus);
    Zugang(*Zahlen, QStringLiteral("Zahlen der Kartei"));

    auto* nachText = new QLabel(QStringLiteral("Gez\u00E4hlt &nach:"), this);
    Gruppierung = new QComboBox(this);
    Gruppierung->setObjectName(QStringLiteral("Gruppierung"));
    for (const folian::Gruppierung& g : StandardGruppierungen()) {
        Gruppierung->addItem(QString::fromStdString(Gruppierungsname(g)));
    }
    nachText->setBuddy(Gruppierung);
    Zugang(*Gruppierung, QStringLiteral("Gez\u00E4hlt nach"));
    Zugang(*Gruppierung->view(), QStringLiteral("Felder"));
    auto* waehrungText =
        new QLabel(QStringLiteral("Preise ohne &W\u00E4hrung z\u00E4hlen als:"), this);
    OhneWaehrung = new QComboBox(this);
    OhneWaehrung->setObjectName(QStringLiteral("OhneWaehrung"));
    OhneWaehrung->addItems({QStringLiteral("Euro"), QStringLiteral("DM")});
    OhneWaehrung->setCurrentIndex(
        EinstellungenOeffnen()->value(WaehrungSchluessel).toString() == QStringLiteral("DM") ? 1
                                                                                             : 0);
    waehrungText->setBuddy(OhneWaehrung);
    Zugang(*OhneWaehrung, QStringLiteral("Preise ohne W\u00E4hrung z\u00E4hlen als"));
    Zugang(*OhneWaehrung->view(), QStringLiteral("W\u00E4hrungen"));

    gruppenModell_ = new QStandardItemModel(0, 3, this);
    gruppenModell_->setSortRole(SortierRolle);
    gruppenModell_->setHorizontalHeaderLabels(
        {QStringLiteral("Gruppe"), QStringLiteral("Karten"), QStringLiteral("Wert")});
    unlesbarModell_ = new QStandardItemModel(0, 3, this);
    unlesbarModell_->setSortRole(SortierRolle);
    unlesbarModell_->setHorizontalHeaderLabels(
        {QStringLiteral("Position"), QStringLiteral("MatchCode"), QStringLiteral("Preis")});

    Reiter = new QTabWidget(this);
    Reiter->setObjectName(QStringLiteral("Reiter"));
    auto* teiler = new QSplitter(Qt::Horizontal, Reiter);
    Gruppengitter =
        ZeilengitterAnlegen(teiler, "Gruppengitter", QStringLiteral("Gruppen"), gruppenModell_);
    Bild = new Balkenbild(teiler);
    teiler->addWidget(Gruppengitter);
    teiler->addWidget(Bild);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);
    Unlesbargitter = ZeilengitterAnlegen(Reiter, "Unlesbargitter",
                                         QStringLiteral("Unlesbare Preise"), unlesbarModell_);
    Reiter->addTab(teiler, QStringLiteral("&Gruppen"));
    Reiter->addTab(Unlesbargitter, QStringLiteral("&Unlesbare Preise"));

    KarteZeigen = new QPushButton(QStringLiteral("&Karte zeigen"), this);
    KarteZeigen->setObjectName(QStringLiteral("KarteZeigen"));
    KarteZeigen->setDefault(true);
    Schliessen = new QPushButton(QStringLiteral("Schlie\u00DFen"), this);
    Schliessen->setObjectName(QStringLiteral("Schliessen"));
    Schliessen->setAutoDefault(false);
    Hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    Hilfe->setObjectName(QStringLiteral("Hilfe"));
    Hilfe->setAutoDefault(false);

    auto* wahl = new QHBoxLayout;
    wahl->addWidget(nachText);
    wahl->addWidget(Gruppierung);
    wahl->addStretch(1);
    wahl->addWidget(waehrungText);
    wahl->addWidget(OhneWaehrung);
    auto* unten = new QHBoxLayout;
    unten->addWidget(KarteZeigen);
    unten->addStretch(1);
    unten->addWidget(Schliessen);
    unten->addWidget(Hilfe);
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(Zahlen);
    ganz->addLayout(wahl);
    ganz->addWidget(Reiter, 1);
    ganz->addLayout(unten);
    setTabOrder(Zahlen, Gruppierung);
    setTabOrder(Gruppierung, OhneWaehrung);
    setTabOrder(OhneWaehrung, Reiter);
    setTabOrder(Reiter, Gruppengitter);
    setTabOrder(Gruppengitter, Unlesbargitter);
    setTabOrder(Unlesbargitter, KarteZeigen);
    setTabOrder(KarteZeigen, Schliessen);
    setTabOrder(Schliessen, Hilfe);
    EscapeKnopf(Schliessen);

    connect(Gruppierung, &QComboBox::currentIndexChanged, this, [this] { gruppenZeigen(); });
    connect(OhneWaehrung, &QComboBox::currentIndexChanged, this, [this](int i) {
        EinstellungenOeffnen()->setValue(WaehrungSchluessel,
                                         i == 1 ? QStringLiteral("DM") : QStringLiteral("EUR"));
        BefehlAusfuehren(Ui(), [this] { ermitteln(); });
    });
    connect(Reiter, &QTabWidget::currentChanged, this,
            [this](int r) { KarteZeigen->setEnabled(r == 1 && unlesbarModell_->rowCount() > 0); });
    connect(Unlesbargitter, &QAbstractItemView::doubleClicked, this,
            [this] { KarteZeigen->click(); });
    Verbinden(KarteZeigen, [this] { karteZeigen(); });
    Verbinden(Schliessen, [this] { reject(); });
    Verbinden(Hilfe, [this] { Ui().Hilfe(31); });
}

void Statistikfenster::Fuellen(const Kartendateien& dateien, const Datum& stichtag) {
    dateien_ = dateien;
    stichtag_ = stichtag;
    Gewaehlt.reset();
    ermitteln();
}

void Statistikfenster::ermitteln() {
    Statistikwahl wahl;
    wahl.stichtag = stichtag_;
    wahl.langeWegWochen = LangeWegWochen();
    wahl.ohneAngabe = OhneWaehrung->currentIndex() == 1 ? Waehrung::DM : Waehrung::Euro;
    {
        Sanduhr sanduhr(Ui());
        Statistik neu = StatistikErmitteln(dateien_, wahl);
        GruppenDeutschOrdnen(neu);
        statistik_ = std::move(neu);
    }
    const Statistik& s = statistik_;
    QString wert = euro(s.wert.InEuroCent()) +
                   QStringLiteral(" aus %1 %2")
                       .arg(zahl(s.mitPreis))
                       .arg(s.mitPreis == 1 ? QStringLiteral("Preis") : QStringLiteral("Preisen"));
    if (s.inDm > 0) {
        wert += QStringLiteral("; %1 in DM, zu 1,95583 DM je Euro umgerechnet").arg(zahl(s.inDm));
    }
    if (s.ohneWaehrung > 0) {
        wert +=
            QStringLiteral("; %1 ohne W\u00E4hrung, als %2 gez\u00E4hlt")
                .arg(zahl(s.ohneWaehrung))
                .arg(s.ohneAngabe == Waehrung::DM ? QStringLiteral("DM") : QStringLiteral("Euro"));
    }
    Zahlen->setText(
        QStringLiteral("Karten: %1    Markiert: %2\n"
                       "Verliehen: %3 (lange weg: %4)    Geliehen: %5 (\u00FCberf\u00E4llig: %6)\n"
                       "Wert: %7\n"
                       "Ohne Preis: %8    Unlesbare Preise: %9")
            .arg(zahl(s.karten), zahl(s.markiert), zahl(s.verliehen), zahl(s.langeWeg),
                 zahl(s.geliehen), zahl(s.ueberfaellig), wert, zahl(s.ohnePreis),
                 zahl(static_cast<std::int64_t>(s.unlesbar.size()))));
    unlesbarModell_->removeRows(0, unlesbarModell_->rowCount());
    for (const UnlesbarerPreis& u : s.unlesbar) {
        QList<QStandardItem*> z{zelle(QString::number(u.position + 1), u.position + 1),
                                zelle(ZuQString(u.matchCode), ZuQString(u.matchCode)),
                                zelle(ZuQString(u.preis), ZuQString(u.preis))};
        z[0]->setData(u.position, PositionRolle);
        unlesbarModell_->appendRow(z);
    }
    Reiter->setTabText(1, QStringLiteral("&Unlesbare Preise (%1)").arg(s.unlesbar.size()));
    if (unlesbarModell_->rowCount() > 0) {
        Unlesbargitter->setCurrentIndex(unlesbarModell_->index(0, 0));
    }
    KarteZeigen->setEnabled(Reiter->currentIndex() == 1 && unlesbarModell_->rowCount() > 0);
    gruppenZeigen();
    Gruppengitter->setFocus(Qt::OtherFocusReason);
}

void Statistikfenster::gruppenZeigen() {
    const auto i = static_cast<std::size_t>(std::max(0, Gruppierung->currentIndex()));
    gruppenModell_->removeRows(0, gruppenModell_->rowCount());
    if (i >= statistik_.gruppen.size()) {
        Bild->Setzen({});
        return;
    }
    const auto& [gruppierung, gruppen] = statistik_.gruppen[i];
    gruppenModell_->setHorizontalHeaderLabels(
        {QString::fromStdString(Gruppierungsname(gruppierung)), QStringLiteral("Karten"),
         QStringLiteral("Wert")});
    const bool sortiert = Gruppengitter->isSortingEnabled();
    Gruppengitter->setSortingEnabled(false);
    // The group column sorts as shown (the order made here); counts and values by number.
    std::vector<std::pair<QString, std::int64_t>> balken;
    for (std::size_t r = 0; r < gruppen.size(); ++r) {
        const Statistikgruppe& g = gruppen[r];
        const QString name = gruppenname(g);
        gruppenModell_->appendRow(
            {zelle(name, static_cast<qlonglong>(r)),
             zelle(zahl(g.karten), static_cast<qlonglong>(g.karten)),
             zelle(euro(g.wert.InEuroCent()), static_cast<qlonglong>(g.wert.InEuroCent()))});
        if (gruppierung.jahrzehnt || balken.size() < BalkenHoechstens) {
            balken.emplace_back(name, g.karten);
        }
    }
    Gruppengitter->setSortingEnabled(sortiert);
    Gruppengitter->resizeColumnToContents(1);
    Gruppengitter->setColumnWidth(0, std::min(Gruppengitter->columnWidth(0), 320));
    Bild->Setzen(std::move(balken));
}

void Statistikfenster::karteZeigen() {
    const QModelIndex i = Unlesbargitter->currentIndex();
    if (Reiter->currentIndex() != 1 || !i.isValid()) {
        return;
    }
    Gewaehlt = i.sibling(i.row(), 0).data(PositionRolle).toInt();
    accept();
}

}  // namespace folian
