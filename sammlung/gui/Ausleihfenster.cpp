// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/gui/Ausleihfenster.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"
#include "einstellungen/Einstellungen.h"
#include "output/gui/Druckertextgeraet.h"
#include "output/gui/Druckerwahl.h"
#include "sammlung/Ausleihfrist.h"
#include "sammlung/Ausleihlauf.h"
#include "sammlung/DeutscheOrdnung.h"
#include "sammlung/Mahnung.h"
#include "sammlung/Rueckgabekalender.h"

namespace folian {

namespace {

constexpr int PositionRolle = Qt::UserRole;     // index position; -1 for a person's heading
constexpr int SortierRolle = Qt::UserRole + 1;  // what a column sorts by
constexpr int HervorRolle = Qt::UserRole + 2;   // the row is overdue or long away
constexpr int Spalten = 5;

QString text(const std::string& cp1252) {
    return ZuQString(cp1252);
}

// "3 Wochen", "1 Tag".
QString dauer(std::int64_t tage) {
    if (tage >= 14) {
        return QStringLiteral("%1 Wochen").arg(tage / 7);
    }
    return tage == 1 ? QStringLiteral("1 Tag") : QStringLiteral("%1 Tagen").arg(tage);
}

QString zustand(const Ausleiheintrag& e, bool verliehen, const Datum& heute) {
    if (!e.datum) {
        return e.datumstext.find_first_not_of(' ') == std::string::npos
                   ? QStringLiteral("ohne Datum")
                   : QStringLiteral("kein Datum");
    }
    const std::int64_t tage = TageZwischen(*e.datum, heute);
    if (verliehen) {
        const QString seit = tage >= 14 ? QStringLiteral("%1 Wochen").arg(tage / 7)
                                        : (tage == 1 ? QStringLiteral("1 Tag")
                                                     : QStringLiteral("%1 Tage").arg(tage));
        return e.langeWeg ? QStringLiteral("lange weg, seit ") + seit
                          : QStringLiteral("seit ") + seit;
    }
    if (e.ueberfaellig) {
        return QStringLiteral("\u00FCberf\u00E4llig seit ") + dauer(tage);
    }
    if (tage == 0) {
        return QStringLiteral("heute zur\u00FCckgeben");
    }
    return -tage == 1 ? QStringLiteral("noch 1 Tag") : QStringLiteral("noch %1 Tage").arg(-tage);
}

QStandardItem* zelle(const QString& t) {
    auto* z = new QStandardItem(t);
    z->setEditable(false);
    z->setData(t, SortierRolle);
    return z;
}

Kartengitter* gitterAnlegen(QWidget* eltern, const char* name, const QString& zugang,
                            QStandardItemModel* modell) {
    Kartengitter* g = ZeilengitterAnlegen(eltern, name, zugang, modell);
    // The state column takes the width that is left.
    g->horizontalHeader()->setSectionResizeMode(Spalten - 1, QHeaderView::Stretch);
    g->setAccessibleDescription(
        QStringLiteral("Eingabetaste oder Doppelklick zeigen die Karte. "
                       "Ein Klick auf einen Spaltenkopf sortiert nach der "
                       "Spalte."));
    return g;
}

}  // namespace

Ausleihfenster::Ausleihfenster(Oberflaeche& ui, Druckerwahl& drucker, QWidget* eltern)
    : Dialogbasis(ui, eltern), drucker_(drucker) {
    setObjectName(QStringLiteral("Ausleihfenster"));
    setWindowTitle(QStringLiteral("Ausleihen"));
    setFont(Grundschrift());
    setSizeGripEnabled(true);
    resize(760, 480);
    setMinimumSize(560, 360);

    verliehenModell_ = new QStandardItemModel(0, Spalten, this);
    geliehenModell_ = new QStandardItemModel(0, Spalten, this);
    verliehenModell_->setSortRole(SortierRolle);
    geliehenModell_->setSortRole(SortierRolle);
    verliehenModell_->setHorizontalHeaderLabels(
        {QStringLiteral("Titel"), QStringLiteral("Autor"), QStringLiteral("Verliehen an"),
         QStringLiteral("Verliehen am"), QStringLiteral("Stand")});
    geliehenModell_->setHorizontalHeaderLabels(
        {QStringLiteral("Titel"), QStringLiteral("Autor"), QStringLiteral("Geliehen von"),
         QStringLiteral("R\u00FCckgabetermin"), QStringLiteral("Stand")});

    Reiter = new QTabWidget(this);
    Reiter->setObjectName(QStringLiteral("Reiter"));
    VerliehenGitter = gitterAnlegen(Reiter, "VerliehenGitter",
                                    QStringLiteral("Verliehene B\u00FCcher"), verliehenModell_);
    GeliehenGitter = gitterAnlegen(Reiter, "GeliehenGitter",
                                   QStringLiteral("Geliehene B\u00FCcher"), geliehenModell_);
    Reiter->addTab(VerliehenGitter, QStringLiteral("&Verliehen"));
    Reiter->addTab(GeliehenGitter, QStringLiteral("&Geliehen"));

    NachPerson = new QCheckBox(QStringLiteral("Nach &Person gruppieren"), this);
    NachPerson->setObjectName(QStringLiteral("NachPerson"));
    auto* wochenText = new QLabel(QStringLiteral("&Lange weg nach"), this);
    Wochen = new QSpinBox(this);
    Wochen->setObjectName(QStringLiteral("Wochen"));
    Wochen->setRange(1, 520);
    Wochen->setSuffix(QStringLiteral(" Wochen"));
    Wochen->setValue(LangeWegWochen());
    wochenText->setBuddy(Wochen);
    Zugang(*Wochen, QStringLiteral("Lange weg nach Wochen"),
           QStringLiteral("Nach so vielen Wochen gilt ein verliehenes Buch als lange weg."));
    Zusammenfassung = new QLabel(this);
    Zusammenfassung->setObjectName(QStringLiteral("Zusammenfassung"));
    Zusammenfassung->setTextFormat(Qt::PlainText);

    const auto knopf = [this](const char* name, const QString& t) {
        auto* k = new QPushButton(t, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        return k;
    };
    KarteZeigen = knopf("KarteZeigen", QStringLiteral("&Karte zeigen"));
    KarteZeigen->setDefault(true);
    Mahnbrief = knopf("Mahnbrief", QStringLiteral("&Erinnerung drucken..."));
    Mail = knopf("Mail", QStringLiteral("E-&Mail-Entwurf..."));
    Kalender = knopf("Kalender", QStringLiteral("&R\u00FCckgabetermine als Kalender..."));
    Schliessen = knopf("Schliessen", QStringLiteral("Schlie\u00DFen"));
    Hilfe = knopf("Hilfe", QStringLiteral("&Hilfe"));
    Mahnbrief->setToolTip(
        QStringLiteral("Druckt eine Erinnerung an die Person der gew\u00E4hlten Zeile."));
    Mail->setToolTip(
        QStringLiteral("\u00D6ffnet einen E-Mail-Entwurf an die Person der gew\u00E4hlten Zeile."));
    Kalender->setToolTip(QStringLiteral(
        "Speichert die R\u00FCckgabetermine der geliehenen B\u00FCcher als iCalendar-Datei."));

    auto* optionen = new QHBoxLayout;
    optionen->addWidget(NachPerson);
    optionen->addStretch(1);
    optionen->addWidget(wochenText);
    optionen->addWidget(Wochen);
    auto* aktionen = new QHBoxLayout;
    aktionen->addWidget(KarteZeigen);
    aktionen->addWidget(Mahnbrief);
    aktionen->addWidget(Mail);
    aktionen->addWidget(Kalender);
    aktionen->addStretch(1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(Zusammenfassung, 1);
    unten->addWidget(Schliessen);
    unten->addWidget(Hilfe);
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(Reiter, 1);
    ganz->addLayout(optionen);
    ganz->addLayout(aktionen);
    ganz->addLayout(unten);

    setTabOrder(Reiter, VerliehenGitter);
    setTabOrder(VerliehenGitter, GeliehenGitter);
    setTabOrder(GeliehenGitter, NachPerson);
    setTabOrder(NachPerson, Wochen);
    setTabOrder(Wochen, KarteZeigen);
    setTabOrder(KarteZeigen, Mahnbrief);
    setTabOrder(Mahnbrief, Mail);
    setTabOrder(Mail, Kalender);
    setTabOrder(Kalender, Schliessen);
    setTabOrder(Schliessen, Hilfe);
    EscapeKnopf(Schliessen);

    AdresseOeffnen = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    for (Kartengitter* g : {VerliehenGitter, GeliehenGitter}) {
        connect(g, &QAbstractItemView::doubleClicked, this, [this] { KarteZeigen->click(); });
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { knoepfeAnpassen(); });
    }
    connect(Reiter, &QTabWidget::currentChanged, this, [this] { knoepfeAnpassen(); });
    connect(NachPerson, &QCheckBox::toggled, this, [this] { tabellenFuellen(); });
    connect(Wochen, &QSpinBox::valueChanged, this, [this](int w) {
        LangeWegWochenSetzen(w);
        for (Ausleiheintrag& e : uebersicht_.verliehen) {
            e.langeWeg = IstLangeWeg(e.datum, uebersicht_.stichtag, w);
        }
        tabellenFuellen();
    });
    Verbinden(KarteZeigen, [this] { karteZeigen(); });
    Verbinden(Mahnbrief, [this] { mahnbriefDrucken(); });
    Verbinden(Mail, [this] { mailSchreiben(); });
    Verbinden(Kalender, [this] { kalenderSchreiben(); });
    Verbinden(Schliessen, [this] { reject(); });
    Verbinden(Hilfe, [this] { Ui().Hilfe(30); });
}

void Ausleihfenster::Fuellen(const Kartendateien& dateien, const Datum& stichtag) {
    Gewaehlt.reset();
    {
        Sanduhr sanduhr(Ui());
        uebersicht_ = AusleiheLesen(dateien, stichtag, LangeWegWochen());
    }
    {
        const QSignalBlocker sperre(Wochen);
        Wochen->setValue(LangeWegWochen());
    }
    tabellenFuellen();
}

void Ausleihfenster::tabellenFuellen() {
    tabelleFuellen(*verliehenModell_, uebersicht_.verliehen, true);
    tabelleFuellen(*geliehenModell_, uebersicht_.geliehen, false);
    std::int64_t langeWeg = 0;
    std::int64_t ueberfaellig = 0;
    for (const Ausleiheintrag& e : uebersicht_.verliehen) {
        langeWeg += e.langeWeg;
    }
    for (const Ausleiheintrag& e : uebersicht_.geliehen) {
        ueberfaellig += e.ueberfaellig;
    }
    Reiter->setTabText(0, QStringLiteral("&Verliehen (%1)").arg(uebersicht_.verliehen.size()));
    Reiter->setTabText(1, QStringLiteral("&Geliehen (%1)").arg(uebersicht_.geliehen.size()));
    Zusammenfassung->setText(QStringLiteral("%1 verliehen, davon %2 lange weg; %3 geliehen, "
                                            "davon %4 \u00FCberf\u00E4llig (Stand %5)")
                                 .arg(uebersicht_.verliehen.size())
                                 .arg(langeWeg)
                                 .arg(uebersicht_.geliehen.size())
                                 .arg(ueberfaellig)
                                 .arg(QString::fromStdString(DatumAlsText(uebersicht_.stichtag))));
    for (Kartengitter* g : {VerliehenGitter, GeliehenGitter}) {
        if (NachPerson->isChecked()) {
            g->setSortingEnabled(false);
            g->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        } else if (!g->isSortingEnabled()) {
            g->setSortingEnabled(true);
        }
        for (int s = 0; s < Spalten - 1; ++s) {
            g->resizeColumnToContents(s);
            g->setColumnWidth(s, std::min(g->columnWidth(s), 260));
        }
        if (g->model()->rowCount() > 0) {
            g->setCurrentIndex(g->model()->index(0, 0));
        }
    }
    knoepfeAnpassen();
}

void Ausleihfenster::tabelleFuellen(QStandardItemModel& modell,
                                    const std::vector<Ausleiheintrag>& liste, bool verliehen) {
    Kartengitter* gitter = verliehen ? VerliehenGitter : GeliehenGitter;
    gitter->clearSpans();
    modell.removeRows(0, modell.rowCount());
    // Rows go in as the overview orders them; a sort chosen by the user is applied afterwards.
    const bool sortiert = gitter->isSortingEnabled();
    gitter->setSortingEnabled(false);
    const QFont fett = [this] {
        QFont f = font();
        f.setBold(true);
        return f;
    }();
    const QIcon warnung = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const auto zeile = [&](const Ausleiheintrag& e) {
        QList<QStandardItem*> z{zelle(text(e.titel.empty() ? e.matchCode : e.titel)),
                                zelle(text(e.autor)), zelle(text(e.person)),
                                zelle(text(e.datumstext)),
                                zelle(zustand(e, verliehen, uebersicht_.stichtag))};
        z[0]->setData(e.position, PositionRolle);
        // Dates sort by their day, rows without one behind them.
        z[3]->setData(e.datum ? QVariant::fromValue<qlonglong>(TageZwischen({1, 1, 1}, *e.datum))
                              : QVariant::fromValue<qlonglong>(1LL << 40),
                      SortierRolle);
        z[4]->setData(z[3]->data(SortierRolle), SortierRolle);
        const bool hervor = verliehen ? e.langeWeg : e.ueberfaellig;
        for (QStandardItem* i : z) {
            i->setData(hervor, HervorRolle);
            if (hervor) {
                i->setFont(fett);
            }
        }
        if (hervor) {
            z[4]->setIcon(warnung);
        }
        modell.appendRow(z);
    };
    if (!NachPerson->isChecked()) {
        for (const Ausleiheintrag& e : liste) {
            zeile(e);
        }
        gitter->setSortingEnabled(sortiert);
        return;
    }
    // By person in German order, each person's books by date.
    std::map<std::string, std::vector<const Ausleiheintrag*>> personen;
    std::vector<QString> namen;
    std::vector<std::string> schluessel;
    for (const Ausleiheintrag& e : liste) {
        QString name = text(e.person).trimmed();
        std::string k = name.toCaseFolded().toStdString();
        if (!personen.count(k)) {
            namen.push_back(name);
            schluessel.push_back(k);
        }
        personen[k].push_back(&e);
    }
    for (const std::int32_t i : DeutschOrdnen(namen).folge) {
        const auto& buecher = personen[schluessel[static_cast<std::size_t>(i)]];
        auto* kopf = zelle(
            QStringLiteral("%1 \u2013 %2 %3")
                .arg(namen[static_cast<std::size_t>(i)])
                .arg(buecher.size())
                .arg(buecher.size() == 1 ? QStringLiteral("Buch") : QStringLiteral("B\u00FCcher")));
        kopf->setData(-1, PositionRolle);
        kopf->setData(QString::fromStdString(std::string(buecher.front()->person)),
                      Qt::UserRole + 3);
        kopf->setFont(fett);
        QList<QStandardItem*> kopfzeile{kopf};
        for (int s = 1; s < Spalten; ++s) {
            kopfzeile << zelle(QString());
        }
        modell.appendRow(kopfzeile);
        gitter->setSpan(modell.rowCount() - 1, 0, 1, Spalten);
        for (const Ausleiheintrag* e : buecher) {
            zeile(*e);
        }
    }
}

Kartengitter* Ausleihfenster::aktivesGitter() const {
    return Reiter->currentIndex() == 0 ? VerliehenGitter : GeliehenGitter;
}

std::optional<Ausleiheintrag> Ausleihfenster::AusgewaehlterEintrag() const {
    const QModelIndex i = aktivesGitter()->currentIndex();
    if (!i.isValid()) {
        return std::nullopt;
    }
    const int position = i.sibling(i.row(), 0).data(PositionRolle).toInt();
    const auto& liste = Reiter->currentIndex() == 0 ? uebersicht_.verliehen : uebersicht_.geliehen;
    for (const Ausleiheintrag& e : liste) {
        if (e.position == position) {
            return e;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Ausleihfenster::AusgewaehltePerson() const {
    if (Reiter->currentIndex() != 0) {
        return std::nullopt;
    }
    const QModelIndex i = VerliehenGitter->currentIndex();
    if (!i.isValid()) {
        return std::nullopt;
    }
    const QModelIndex erste = i.sibling(i.row(), 0);
    if (erste.data(PositionRolle).toInt() < 0) {
        return erste.data(Qt::UserRole + 3).toString().toStdString();
    }
    if (const auto e = AusgewaehlterEintrag()) {
        return e->person;
    }
    return std::nullopt;
}

void Ausleihfenster::knoepfeAnpassen() {
    KarteZeigen->setEnabled(AusgewaehlterEintrag().has_value());
    const bool person = AusgewaehltePerson().has_value();
    Mahnbrief->setEnabled(person);
    Mail->setEnabled(person);
    Kalender->setEnabled(!uebersicht_.geliehen.empty());
}

void Ausleihfenster::karteZeigen() {
    if (const auto e = AusgewaehlterEintrag()) {
        Gewaehlt = e->position;
        accept();
    }
}

void Ausleihfenster::mahnbriefDrucken() {
    const auto person = AusgewaehltePerson();
    if (!person) {
        return;
    }
    const std::vector<Ausleiheintrag> buecher = BuecherBei(uebersicht_, *person);
    Druckertextgeraet geraet(drucker_);
    {
        Sanduhr sanduhr(Ui());
        DruckeMahnbrief(*person, buecher, uebersicht_.stichtag, geraet);
    }
    if (const auto hinweis = geraet.Hinweis()) {
        Ui().Hinweis(QString::fromStdString(*hinweis));
    }
}

void Ausleihfenster::mailSchreiben() {
    const auto person = AusgewaehltePerson();
    if (!person) {
        return;
    }
    const QUrl link = QUrl::fromEncoded(
        QByteArray::fromStdString(MailtoLink(*person, BuecherBei(uebersicht_, *person))));
    if (!AdresseOeffnen(link)) {
        Ui().Hinweis(
            QStringLiteral("Das E-Mail-Programm lie\u00DF sich nicht \u00F6ffnen. "
                           "Ist ein E-Mail-Programm eingerichtet?"));
    }
}

void Ausleihfenster::kalenderSchreiben() {
    const auto datei = Ui().DateiSichern(Dateidialog::Kalenderexport);
    if (!datei) {
        return;
    }
    QString name = *datei;
    if (!name.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive)) {
        name += QStringLiteral(".ics");
    }
    const Kalenderinhalt kalender = RueckgabekalenderErstellen(uebersicht_, JetztUtc());
    {
        Sanduhr sanduhr(Ui());
        RueckgabekalenderSchreiben(AlsDateiname(name), kalender);
    }
    QString hinweis =
        QStringLiteral("%1 %2 in der Datei\r\r%3\r\rgespeichert.")
            .arg(kalender.termine)
            .arg(kalender.termine == 1 ? QStringLiteral("R\u00FCckgabetermin wurde")
                                       : QStringLiteral("R\u00FCckgabetermine wurden"))
            .arg(name);
    if (kalender.ohneDatum > 0) {
        hinweis += QStringLiteral("\r\r%1 geliehene %2 keinen lesbaren R\u00FCckgabetermin.")
                       .arg(kalender.ohneDatum)
                       .arg(kalender.ohneDatum == 1 ? QStringLiteral("Karte hat")
                                                    : QStringLiteral("Karten haben"));
    }
    Ui().Hinweis(hinweis);
}

}  // namespace folian
