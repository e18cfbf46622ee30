// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/gui/Nachschlageeinstellungsdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dienst/Zugang.h"

namespace folian {

Nachschlageeinstellungsdialog::Nachschlageeinstellungsdialog(
    Oberflaeche& ui, QWidget* eltern, const Nachschlageeinstellungen& einstellungen)
    : Dialogbasis(ui, eltern), vorher_(einstellungen) {
    setObjectName(QStringLiteral("Nachschlageeinstellungsdialog"));
    setWindowTitle(QStringLiteral("Einstellungen für das Nachschlagen"));
    const auto feld = [this](const char* name, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto kasten = [this](const char* name, const QString& text, bool an) {
        auto* k = new QCheckBox(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setChecked(an);
        return k;
    };
    const auto knopf = [this](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        return k;
    };

    auto* erklaerung = new QLabel(
        QStringLiteral("Das Nachschlagen (F9) füllt die leeren Felder einer Karte aus ihrer "
                       "ISBN. Gefragt wird der Reihe nach; die erste Quelle, die das Buch "
                       "kennt, zählt."),
        this);
    erklaerung->setWordWrap(true);

    KartenBenutzen = kasten("KartenBenutzen", QStringLiteral("1. Andere &Karteien durchsuchen:"),
                            einstellungen.kartenBenutzen);
    Karteien = new QListWidget(this);
    Karteien->setObjectName(QStringLiteral("Karteien"));
    Karteien->addItems(einstellungen.karteien);
    Karteien->setMinimumHeight(90);
    Zugang(*Karteien, QStringLiteral("Andere Karteien"),
           QStringLiteral("Karteien und Ordner mit Karteien, in denen nach der ISBN gesucht "
                          "wird."));
    KarteiBtn = knopf("KarteiBtn", QStringLiteral("Kartei &hinzufügen..."));
    OrdnerBtn = knopf("OrdnerBtn", QStringLiteral("&Ordner hinzufügen..."));
    EntfernenBtn = knopf("EntfernenBtn", QStringLiteral("&Entfernen"));

    KatalogBenutzen = kasten("KatalogBenutzen", QStringLiteral("2. Lokalen Kata&log benutzen:"),
                             einstellungen.katalogBenutzen);
    Katalog = feld("Katalog", einstellungen.Katalogdatei());
    Zugang(*Katalog, QStringLiteral("Datei des Katalogs"),
           QStringLiteral("Aufgebaut wird der Katalog mit: kartei katalog DATEI.mrc"));
    auto* katalogHinweis =
        new QLabel(QStringLiteral("Aufbauen aus MARC-21-Dateien: kartei katalog DATEI..."), this);

    Online = kasten("Online",
                    QStringLiteral("3. &Online-Dienste fragen (verbindet sich mit dem "
                                   "Internet)"),
                    einstellungen.online);
    DnbBenutzen = kasten("DnbBenutzen", QStringLiteral("Deutsche &Nationalbibliothek (SRU):"),
                         einstellungen.dnbBenutzen);
    DnbAdresse = feld("DnbAdresse", einstellungen.dnbAdresse);
    Zugang(*DnbAdresse, QStringLiteral("Adresse der Deutschen Nationalbibliothek"));
    OpenLibraryBenutzen = kasten("OpenLibraryBenutzen", QStringLiteral("O&pen Library:"),
                                 einstellungen.openLibraryBenutzen);
    OpenLibraryAdresse = feld("OpenLibraryAdresse", einstellungen.openLibraryAdresse);
    Zugang(*OpenLibraryAdresse, QStringLiteral("Adresse von Open Library"));
    Zeitlimit = new QSpinBox(this);
    Zeitlimit->setObjectName(QStringLiteral("Zeitlimit"));
    Zeitlimit->setRange(1, 120);
    Zeitlimit->setSuffix(QStringLiteral(" s"));
    Zeitlimit->setValue(einstellungen.zeitlimitSekunden);
    auto* zeitBeschriftung = new QLabel(QStringLiteral("&Zeitlimit je Anfrage:"), this);
    zeitBeschriftung->setBuddy(Zeitlimit);

    OKBtn = knopf("OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    CancelBtn = knopf("CancelBtn", QStringLiteral("Abbruch"));

    auto* karteiKnoepfe = new QVBoxLayout;
    karteiKnoepfe->addWidget(KarteiBtn);
    karteiKnoepfe->addWidget(OrdnerBtn);
    karteiKnoepfe->addWidget(EntfernenBtn);
    karteiKnoepfe->addStretch(1);
    auto* karteiZeile = new QHBoxLayout;
    karteiZeile->addWidget(Karteien, 1);
    karteiZeile->addLayout(karteiKnoepfe);
    auto* online = new QFormLayout;
    online->addRow(DnbBenutzen, DnbAdresse);
    online->addRow(OpenLibraryBenutzen, OpenLibraryAdresse);
    online->addRow(zeitBeschriftung, Zeitlimit);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(erklaerung);
    ganz->addWidget(KartenBenutzen);
    ganz->addLayout(karteiZeile);
    ganz->addWidget(KatalogBenutzen);
    ganz->addWidget(Katalog);
    ganz->addWidget(katalogHinweis);
    ganz->addWidget(Online);
    ganz->addLayout(online);
    ganz->addLayout(knoepfe);
    setMinimumWidth(560);

    QWidget* folge[] = {
        KartenBenutzen, Karteien, KarteiBtn,   OrdnerBtn,  EntfernenBtn,        KatalogBenutzen,
        Katalog,        Online,   DnbBenutzen, DnbAdresse, OpenLibraryBenutzen, OpenLibraryAdresse,
        Zeitlimit,      OKBtn,    CancelBtn};
    for (std::size_t i = 1; i < std::size(folge); ++i) {
        setTabOrder(folge[i - 1], folge[i]);
    }
    EscapeKnopf(CancelBtn);

    KarteiWaehlen = [this]() -> std::optional<QString> {
        const QString d =
            QFileDialog::getOpenFileName(this, QStringLiteral("Kartei wählen"), QDir::homePath(),
                                         QStringLiteral("Bücherdatenbanken (*.KRT *.krt)"), nullptr,
                                         QFileDialog::DontUseNativeDialog);
        return d.isEmpty() ? std::nullopt : std::optional<QString>(d);
    };
    OrdnerWaehlen = [this]() -> std::optional<QString> {
        const QString d = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Ordner mit Karteien wählen"), QDir::homePath(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        return d.isEmpty() ? std::nullopt : std::optional<QString>(d);
    };
    const auto hinzufuegen = [this](const std::optional<QString>& pfad) {
        if (pfad && Karteien->findItems(*pfad, Qt::MatchExactly).isEmpty()) {
            Karteien->addItem(*pfad);
            Karteien->setCurrentRow(Karteien->count() - 1);
        }
        freigaben();
    };
    Verbinden(KarteiBtn, [this, hinzufuegen] { hinzufuegen(KarteiWaehlen()); });
    Verbinden(OrdnerBtn, [this, hinzufuegen] { hinzufuegen(OrdnerWaehlen()); });
    Verbinden(EntfernenBtn, [this] {
        delete Karteien->takeItem(Karteien->currentRow());
        freigaben();
    });
    Verbinden(OKBtn, [this] {
        NachschlageeinstellungenSchreiben(Einstellungen());
        gespeichert_ = true;
        accept();
    });
    Verbinden(CancelBtn, [this] { reject(); });
    for (QCheckBox* k :
         {KartenBenutzen, KatalogBenutzen, Online, DnbBenutzen, OpenLibraryBenutzen}) {
        connect(k, &QCheckBox::toggled, this, [this] { freigaben(); });
    }
    connect(Karteien, &QListWidget::currentRowChanged, this, [this] { freigaben(); });
    freigaben();
}

void Nachschlageeinstellungsdialog::freigaben() {
    Karteien->setEnabled(KartenBenutzen->isChecked());
    KarteiBtn->setEnabled(KartenBenutzen->isChecked());
    OrdnerBtn->setEnabled(KartenBenutzen->isChecked());
    EntfernenBtn->setEnabled(KartenBenutzen->isChecked() && Karteien->currentRow() >= 0);
    Katalog->setEnabled(KatalogBenutzen->isChecked());
    const bool online = Online->isChecked();
    DnbBenutzen->setEnabled(online);
    OpenLibraryBenutzen->setEnabled(online);
    DnbAdresse->setEnabled(online && DnbBenutzen->isChecked());
    OpenLibraryAdresse->setEnabled(online && OpenLibraryBenutzen->isChecked());
    Zeitlimit->setEnabled(online);
}

Nachschlageeinstellungen Nachschlageeinstellungsdialog::Einstellungen() const {
    Nachschlageeinstellungen e = vorher_;
    e.kartenBenutzen = KartenBenutzen->isChecked();
    e.karteien.clear();
    for (int i = 0; i < Karteien->count(); ++i) {
        e.karteien << Karteien->item(i)->text();
    }
    e.katalogBenutzen = KatalogBenutzen->isChecked();
    const QString katalog = Katalog->text().trimmed();
    // The default stays unwritten, so it follows XDG_DATA_HOME.
    e.katalog = katalog == KatalogStandardpfad() ? QString() : katalog;
    e.online = Online->isChecked();
    e.dnbBenutzen = DnbBenutzen->isChecked();
    e.dnbAdresse = DnbAdresse->text().trimmed();
    e.openLibraryBenutzen = OpenLibraryBenutzen->isChecked();
    e.openLibraryAdresse = OpenLibraryAdresse->text().trimmed();
    e.zeitlimitSekunden = Zeitlimit->value();
    return e;
}

}  // namespace folian
