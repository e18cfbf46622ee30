// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/gui/Importassistent.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWizardPage>
#include <algorithm>
#include <functional>

#include "austausch/Einfuhr.h"
#include "austausch/gui/Einfuhrlauf.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "einstellungen/Einstellungen.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Meldefehler.h"
#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

constexpr std::size_t Vorschaukarten = 20;
constexpr int Berichtzeilen = 10000;

// A page whose completeness and start its assistant says.
class Seite : public QWizardPage {
  public:
    using QWizardPage::QWizardPage;
    std::function<bool()> fertig;
    std::function<void()> beginnen;
    bool isComplete() const override { return fertig ? fertig() : true; }
    void initializePage() override {
        if (beginnen) {
            beginnen();
        }
    }
    void Geaendert() { emit completeChanged(); }
};

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* beschriftung(const QString& text, QWidget* fuer, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setBuddy(fuer);
    return l;
}

Kartendateien zielAusPfad(const std::string& pfad) {
    const std::string endung = pfad.size() >= 4 ? pfad.substr(pfad.size() - 4) : std::string{};
    std::string gross = endung;
    for (char& c : gross) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    return gross == ".KRT" ? NamenAusDatendatei(pfad) : NamenAusNeuemNamen(pfad);
}

Seite* seite(QWizard& w, int id) {
    return static_cast<Seite*>(w.page(id));
}

}  // namespace

Importassistent::Importassistent(Oberflaeche& ui, std::optional<Kartendateien> offen,
                                 QWidget* eltern)
    : QWizard(eltern), ui_(ui), offen_(std::move(offen)) {
    setObjectName(QStringLiteral("Importassistent"));
    setWindowTitle(QStringLiteral("Importieren"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnLastPage, true);
    setOption(QWizard::NoCancelButtonOnLastPage, false);
    setOption(QWizard::HaveHelpButton, true);
    connect(this, &QWizard::helpRequested, this, [this] { ui_.Hilfe(44); });
    quelleAufbauen();
    zielAufbauen();
    vorschauAufbauen();
    laufAufbauen();
    setStartId(Quellenseite);
    resize(760, 520);
}

Importassistent::~Importassistent() = default;

void Importassistent::quelleAufbauen() {
    auto* p = new Seite(this);
    p->setObjectName(QStringLiteral("QuelleSeite"));
    p->setTitle(QStringLiteral("Welche Datei soll importiert werden?"));
    p->setSubTitle(QStringLiteral(
        "Tellico, GCstar, Goodreads, LibraryThing, BibTeX, MARC 21, JSON Lines, CSV oder der "
        "ASCII-Export einer Kartei. Das Format wird am Inhalt erkannt."));
    Dateifeld = new QLineEdit(p);
    Dateifeld->setObjectName(QStringLiteral("Dateifeld"));
    Durchsuchen = new QPushButton(QStringLiteral("&Durchsuchen..."), p);
    Durchsuchen->setObjectName(QStringLiteral("Durchsuchen"));
    Formatwahl = new QComboBox(p);
    Formatwahl->setObjectName(QStringLiteral("Formatwahl"));
    Formatwahl->addItem(QStringLiteral("Aus dem Inhalt erkennen"), -1);
    for (const Formatangaben& f : Formate) {
        Formatwahl->addItem(utf8(f.titel), static_cast<int>(f.format));
    }
    Erkannt = new QLabel(p);
    Erkannt->setObjectName(QStringLiteral("Erkannt"));
    Erkannt->setWordWrap(true);
    Kodierungswahl = new QComboBox(p);
    Kodierungswahl->setObjectName(QStringLiteral("Kodierungswahl"));
    Kodierungswahl->addItem(QStringLiteral("Erkennen (UTF-8 oder Windows-1252)"));
    Kodierungswahl->addItem(QStringLiteral("UTF-8"));
    Kodierungswahl->addItem(QStringLiteral("Windows-1252"));

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(Dateifeld, 1);
    zeile->addWidget(Durchsuchen);
    auto* form = new QFormLayout(p);
    form->addRow(beschriftung(QStringLiteral("D&atei:"), Dateifeld, p), zeile);
    form->addRow(beschriftung(QStringLiteral("&Format:"), Formatwahl, p), Formatwahl);
    form->addRow(new QLabel(QStringLiteral("Erkannt:"), p), Erkannt);
    form->addRow(beschriftung(QStringLiteral("Zeichen&satz:"), Kodierungswahl, p), Kodierungswahl);

    const auto einst = EinstellungenOeffnen();
    einst->beginGroup(QStringLiteral("Austausch"));
    const int format = Formatwahl->findData(einst->value(QStringLiteral("Format"), -1).toInt());
    Formatwahl->setCurrentIndex(format < 0 ? 0 : format);
    einst->endGroup();

    connect(Dateifeld, &QLineEdit::textChanged, this, [this] { erkennen(); });
    connect(Formatwahl, &QComboBox::currentIndexChanged, this, [this] { erkennen(); });
    connect(Durchsuchen, &QPushButton::clicked, this, [this] {
        if (const auto datei = ui_.DateiOeffnen(Dateidialog::ImportQuelle)) {
            Dateifeld->setText(*datei);
        }
    });
    p->fertig = [this] { return GewaehltesFormat().has_value(); };
    setPage(Quellenseite, p);
    erkennen();
}

void Importassistent::erkennen() {
    erkannt_.reset();
    const std::string pfad = AlsDateiname(Dateifeld->text());
    if (pfad.empty()) {
        Erkannt->setText(QStringLiteral("(noch keine Datei gewählt)"));
    } else if (!Dateisystem::Existiert(pfad)) {
        Erkannt->setText(QStringLiteral("Die Datei gibt es nicht."));
    } else {
        try {
            const Erkennung e = FormatErkennen(pfad);
            erkannt_ = e.format;
            Erkannt->setText(e.format ? utf8(Angaben(*e.format).titel)
                                      : QStringLiteral("nicht erkannt: %1").arg(utf8(e.grund)));
        } catch (const DateiFehler& f) {
            Erkannt->setText(utf8(f.Meldung()));
        }
    }
    const std::optional<Format> f = GewaehltesFormat();
    const bool text =
        f && (*f == Format::Ascii || *f == Format::CsvUtf8 || *f == Format::Goodreads ||
              *f == Format::LibraryThing || *f == Format::Bibtex);
    Kodierungswahl->setEnabled(text);
    if (auto* s = seite(*this, Quellenseite)) {
        s->Geaendert();
    }
}

std::optional<Format> Importassistent::GewaehltesFormat() const {
    const std::string pfad = AlsDateiname(Dateifeld->text());
    if (pfad.empty() || !Dateisystem::Existiert(pfad)) {
        return std::nullopt;
    }
    const int wahl = Formatwahl->currentData().toInt();
    if (wahl >= 0) {
        return static_cast<Format>(wahl);
    }
    return erkannt_;
}

void Importassistent::zielAufbauen() {
    auto* p = new Seite(this);
    p->setObjectName(QStringLiteral("ZielSeite"));
    p->setTitle(QStringLiteral("Wohin sollen die Karten?"));
    p->setSubTitle(QStringLiteral("In eine neue Kartei oder in die geöffnete."));
    NeueKarteiWahl = new QRadioButton(QStringLiteral("In eine &neue Kartei:"), p);
    NeueKarteiWahl->setObjectName(QStringLiteral("NeueKarteiWahl"));
    Zielfeld = new QLineEdit(p);
    Zielfeld->setObjectName(QStringLiteral("Zielfeld"));
    ZielDurchsuchen = new QPushButton(QStringLiteral("Du&rchsuchen..."), p);
    ZielDurchsuchen->setObjectName(QStringLiteral("ZielDurchsuchen"));
    const bool mitKarten = offen_ && Dateisystem::Existiert(offen_->Tagdatei);
    HinzufuegenWahl = new QRadioButton(
        offen_ ? QStringLiteral("Zur geöffneten Kartei hinzu&fügen: %1")
                     .arg(AusDateiname(offen_->Datendatei))
               : QStringLiteral("Zur geöffneten Kartei hinzu&fügen (keine geöffnet)"),
        p);
    HinzufuegenWahl->setObjectName(QStringLiteral("HinzufuegenWahl"));
    HinzufuegenWahl->setEnabled(offen_.has_value());
    auto* dubletten = new QGroupBox(QStringLiteral("Karten, die die Kartei schon hat (gleiche "
                                                   "ISBN oder gleicher Titel und Autor)"),
                                    p);
    DublettenUeberspringen = new QRadioButton(QStringLiteral("&überspringen"), dubletten);
    DublettenUeberspringen->setObjectName(QStringLiteral("DublettenUeberspringen"));
    DublettenHinzufuegen = new QRadioButton(QStringLiteral("&trotzdem hinzufügen"), dubletten);
    DublettenHinzufuegen->setObjectName(QStringLiteral("DublettenHinzufuegen"));
    DublettenFragen = new QRadioButton(QStringLiteral("jeweils fr&agen"), dubletten);
    DublettenFragen->setObjectName(QStringLiteral("DublettenFragen"));
    auto* dublettenZeile = new QHBoxLayout(dubletten);
    dublettenZeile->addWidget(DublettenUeberspringen);
    dublettenZeile->addWidget(DublettenHinzufuegen);
    dublettenZeile->addWidget(DublettenFragen);
    dublettenZeile->addStretch(1);
    Teilweise = new QCheckBox(
        QStringLiteral("Sind Einträge unlesbar, die &lesbaren trotzdem übernehmen"), p);
    Teilweise->setObjectName(QStringLiteral("Teilweise"));
    Zielhinweis = new QLabel(p);
    Zielhinweis->setObjectName(QStringLiteral("Zielhinweis"));
    Zielhinweis->setWordWrap(true);

    auto* ziel = new QButtonGroup(p);
    ziel->addButton(NeueKarteiWahl);
    ziel->addButton(HinzufuegenWahl);
    auto* neu = new QHBoxLayout;
    neu->addWidget(NeueKarteiWahl);
    neu->addWidget(Zielfeld, 1);
    neu->addWidget(ZielDurchsuchen);
    auto* spalte = new QVBoxLayout(p);
    spalte->addLayout(neu);
    spalte->addWidget(HinzufuegenWahl);
    spalte->addWidget(dubletten);
    spalte->addWidget(Teilweise);
    spalte->addWidget(Zielhinweis);
    spalte->addStretch(1);

    const auto einst = EinstellungenOeffnen();
    einst->beginGroup(QStringLiteral("Austausch"));
    const QString dublettenwahl =
        einst->value(QStringLiteral("Dubletten"), QStringLiteral("ueberspringen")).toString();
    einst->endGroup();
    (dublettenwahl == QLatin1String("hinzufuegen") ? DublettenHinzufuegen
     : dublettenwahl == QLatin1String("fragen")    ? DublettenFragen
                                                   : DublettenUeberspringen)
        ->setChecked(true);
    (mitKarten ? HinzufuegenWahl : NeueKarteiWahl)->setChecked(true);

    const auto aktualisieren = [this, p, dubletten] {
        dubletten->setEnabled(HinzufuegenWahl->isChecked());
        Zielfeld->setEnabled(NeueKarteiWahl->isChecked());
        ZielDurchsuchen->setEnabled(NeueKarteiWahl->isChecked());
        Zielhinweis->clear();
        if (NeueKarteiWahl->isChecked() && !Zielfeld->text().isEmpty()) {
            const Kartendateien ziel = zielAusPfad(AlsDateiname(Zielfeld->text()));
            if (Dateisystem::Existiert(ziel.Datendatei) || Dateisystem::Existiert(ziel.Tagdatei)) {
                Zielhinweis->setText(
                    QStringLiteral("Die Kartei \"%1\" besteht schon; der Import legt nur neue "
                                   "Karteien an. Zu ihr hinzufügen lässt sich, wenn sie geöffnet "
                                   "ist.")
                        .arg(AusDateiname(ziel.Datendatei)));
            }
        }
        p->Geaendert();
    };
    connect(NeueKarteiWahl, &QRadioButton::toggled, this, aktualisieren);
    connect(Zielfeld, &QLineEdit::textChanged, this, aktualisieren);
    connect(ZielDurchsuchen, &QPushButton::clicked, this, [this] {
        if (const auto datei = ui_.DateiSichern(Dateidialog::SaveDialog1)) {
            Zielfeld->setText(*datei);
        }
    });
    p->fertig = [this] { return Zieldateien().has_value(); };
    p->beginnen = [this] {
        if (Zielfeld->text().isEmpty()) {
            // A proposal: the source's name without its extension, beside it.
            const QFileInfo quelle(Dateifeld->text());
            Zielfeld->setText(quelle.absolutePath() + QLatin1Char('/') + quelle.completeBaseName());
        }
    };
    aktualisieren();
    setPage(Zielseite, p);
}

std::optional<Kartendateien> Importassistent::Zieldateien() const {
    if (HinzufuegenWahl->isChecked() && offen_) {
        return offen_;
    }
    if (!NeueKarteiWahl->isChecked() || Zielfeld->text().isEmpty()) {
        return std::nullopt;
    }
    const Kartendateien ziel = zielAusPfad(AlsDateiname(Zielfeld->text()));
    if (Dateisystem::Existiert(ziel.Datendatei) || Dateisystem::Existiert(ziel.Tagdatei) ||
        Dateisystem::Existiert(ziel.Indexdatei)) {
        return std::nullopt;
    }
    return ziel;
}

void Importassistent::vorschauAufbauen() {
    auto* p = new Seite(this);
    p->setObjectName(QStringLiteral("VorschauSeite"));
    p->setTitle(QStringLiteral("So werden die ersten Karten gespeichert"));
    p->setSubTitle(QStringLiteral(
        "Was eine Karte nicht fassen kann, steht in der letzten Spalte: gekürzte Texte, "
        "umschriebene Zeichen, Angaben ohne Platz in der Bemerkung."));
    Vorschautabelle = new QTableWidget(p);
    Vorschautabelle->setObjectName(QStringLiteral("Vorschautabelle"));
    Vorschautabelle->setColumnCount(8);
    Vorschautabelle->setHorizontalHeaderLabels(
        {QStringLiteral("Stelle"), QStringLiteral("MatchCode"), QStringLiteral("Titel"),
         QStringLiteral("Autor(en)"), QStringLiteral("Jahr"), QStringLiteral("ISBN"),
         QStringLiteral("Bemerkung"), QStringLiteral("Verluste")});
    Vorschautabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Vorschautabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    Vorschautabelle->horizontalHeader()->setStretchLastSection(true);
    Vorschautabelle->setWordWrap(false);
    Vorschauhinweise = new QLabel(p);
    Vorschauhinweise->setObjectName(QStringLiteral("Vorschauhinweise"));
    Vorschauhinweise->setWordWrap(true);
    Vorschaudetail = new QLabel(p);
    Vorschaudetail->setObjectName(QStringLiteral("Vorschaudetail"));
    Vorschaudetail->setWordWrap(true);
    Vorschaudetail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* spalte = new QVBoxLayout(p);
    spalte->addWidget(beschriftung(QStringLiteral("&Karten:"), Vorschautabelle, p));
    spalte->addWidget(Vorschautabelle, 1);
    spalte->addWidget(Vorschaudetail);
    spalte->addWidget(Vorschauhinweise);
    // What the chosen card loses, in full (the table's columns show the beginning).
    connect(Vorschautabelle, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        const QTableWidgetItem* stelle = Vorschautabelle->item(zeile, 0);
        const QTableWidgetItem* verluste = Vorschautabelle->item(zeile, 7);
        Vorschaudetail->setText(stelle == nullptr || verluste == nullptr
                                    ? QString()
                                    : stelle->text() + QStringLiteral(": ") + verluste->text());
    });
    p->beginnen = [this] { vorschauFuellen(); };
    p->setButtonText(QWizard::NextButton, QStringLiteral("&Importieren"));
    setPage(Vorschauseite, p);
}

void Importassistent::vorschauFuellen() {
    Leseoptionen optionen;
    optionen.kodierung = static_cast<Textkodierung>(Kodierungswahl->currentIndex());
    std::vector<std::string> hinweise;
    std::vector<Vorschaukarte> karten;
    QString fehler;
    try {
        karten = austausch::Vorschau(AlsDateiname(Dateifeld->text()), *GewaehltesFormat(), optionen,
                                     Vorschaukarten, &hinweise);
    } catch (const DateiFehler& f) {
        fehler = utf8(f.Meldung());
    } catch (const Meldefehler& f) {
        fehler = utf8(f.what());
    }
    Vorschautabelle->setRowCount(static_cast<int>(karten.size()));
    for (int z = 0; z < static_cast<int>(karten.size()); ++z) {
        const Vorschaukarte& k = karten[static_cast<std::size_t>(z)];
        const auto setzen = [&](int spalte, const QString& text) {
            auto* zelle = new QTableWidgetItem(text);
            zelle->setToolTip(text);
            Vorschautabelle->setItem(z, spalte, zelle);
        };
        setzen(0, utf8(k.stelle));
        if (!k.fehler.empty()) {
            setzen(1, QStringLiteral("(unlesbar)"));
            setzen(7, utf8(k.fehler));
            continue;
        }
        const auto feld = [&](Feld f) { return ZuQString(k.karte.Text(f)); };
        setzen(1, feld(Feld::MatchCode));
        setzen(2, feld(Feld::Titel));
        setzen(3, feld(Feld::Autor));
        setzen(4, feld(Feld::Jahr));
        setzen(5, feld(Feld::ISBN));
        setzen(6, feld(Feld::Bemerkung).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")));
        QStringList verluste;
        for (const std::string& v : k.verluste) {
            verluste << utf8(v);
        }
        setzen(7, verluste.isEmpty() ? QStringLiteral("–") : verluste.join(QStringLiteral("; ")));
    }
    Vorschautabelle->resizeColumnsToContents();
    for (int spalte = 1; spalte < 7; ++spalte) {
        Vorschautabelle->setColumnWidth(spalte,
                                        std::min(Vorschautabelle->columnWidth(spalte), 160));
    }
    QStringList text;
    for (const std::string& h : hinweise) {
        text << utf8(h);
    }
    if (!fehler.isEmpty()) {
        text << fehler;
    }
    if (karten.empty() && fehler.isEmpty()) {
        text << QStringLiteral("Die Datei enthält keine Einträge.");
    }
    Vorschauhinweise->setText(text.join(QLatin1Char('\n')));
    Vorschaudetail->clear();
    if (!karten.empty()) {
        Vorschautabelle->setCurrentCell(0, 0);
    }
}

void Importassistent::laufAufbauen() {
    auto* p = new Seite(this);
    p->setObjectName(QStringLiteral("LaufSeite"));
    p->setTitle(QStringLiteral("Die Karten werden übernommen"));
    p->setSubTitle(
        QStringLiteral("Abbrechen lässt keine neue Kartei zurück und die geöffnete, "
                       "wie sie war. Der Bericht nennt jede Karte, die etwas verloren "
                       "hat, und zählt am Ende alles."));
    Laufstatus = new QLabel(p);
    Laufstatus->setObjectName(QStringLiteral("Laufstatus"));
    Laufstatus->setWordWrap(true);
    Fortschritt = new QProgressBar(p);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setRange(0, 1000);
    Bericht = new QPlainTextEdit(p);
    Bericht->setObjectName(QStringLiteral("Bericht"));
    Bericht->setReadOnly(true);
    Bericht->setLineWrapMode(QPlainTextEdit::NoWrap);
    Bericht->setMaximumBlockCount(Berichtzeilen);
    BerichtSpeichern = new QPushButton(QStringLiteral("Bericht s&peichern..."), p);
    BerichtSpeichern->setObjectName(QStringLiteral("BerichtSpeichern"));
    BerichtSpeichern->setEnabled(false);
    auto* spalte = new QVBoxLayout(p);
    spalte->addWidget(Laufstatus);
    spalte->addWidget(Fortschritt);
    spalte->addWidget(beschriftung(QStringLiteral("&Bericht:"), Bericht, p));
    spalte->addWidget(Bericht, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BerichtSpeichern);
    spalte->addLayout(knoepfe);
    connect(BerichtSpeichern, &QPushButton::clicked, this, [this] { berichtSpeichern(); });
    p->fertig = [this] { return lauf_ && lauf_->Fertig(); };
    p->beginnen = [this] { starten(); };
    p->setFinalPage(true);
    takt_ = new QTimer(this);
    takt_->setInterval(100);
    connect(takt_, &QTimer::timeout, this, [this] { abfragen(); });
    setPage(Laufseite, p);
}

void Importassistent::starten() {
    if (gestartet_) {
        return;
    }
    gestartet_ = true;
    einstellungenSichern();
    Einfuhrauftrag auftrag;
    auftrag.quelle = AlsDateiname(Dateifeld->text());
    auftrag.format = *GewaehltesFormat();
    auftrag.lesen.kodierung = static_cast<Textkodierung>(Kodierungswahl->currentIndex());
    auftrag.ziel = *Zieldateien();
    auftrag.hinzufuegen =
        HinzufuegenWahl->isChecked() && Dateisystem::Existiert(auftrag.ziel.Tagdatei);
    auftrag.teilweise = Teilweise->isChecked();
    auftrag.dubletten = DublettenHinzufuegen->isChecked() ? Dublettenwahl::Hinzufuegen
                        : DublettenFragen->isChecked()    ? Dublettenwahl::Fragen
                                                          : Dublettenwahl::Ueberspringen;
    neueKartei_ = !auftrag.hinzufuegen;
    Laufstatus->setText(QStringLiteral("Die Karten werden gelesen und gespeichert ..."));
    lauf_ = std::make_unique<Einfuhrlauf>(auftrag);
    geschrieben_.reset();
    ziel_ = auftrag.ziel;
    lauf_->Starten();
    takt_->start();
    button(QWizard::CancelButton)->setText(QStringLiteral("&Abbrechen"));
}

void Importassistent::abfragen() {
    if (!lauf_) {
        return;
    }
    for (const std::string& z : lauf_->NeueZeilen()) {
        Bericht->appendPlainText(utf8(z));
    }
    if (const auto frage = lauf_->OffeneFrage()) {
        lauf_->Antworten(ui_.Frage(utf8(*frage)));
    }
    const std::uint64_t groesse = lauf_->Groesse();
    if (groesse > 0) {
        Fortschritt->setValue(
            static_cast<int>(std::min<std::uint64_t>(1000, lauf_->Gelesen() * 1000 / groesse)));
    }
    if (!lauf_->Fertig()) {
        Laufstatus->setText(QStringLiteral("%1 Karten gelesen ...").arg(lauf_->Karten()));
        return;
    }
    takt_->stop();
    for (const std::string& z : lauf_->NeueZeilen()) {
        Bericht->appendPlainText(utf8(z));
    }
    const Einfuhrergebnis& e = lauf_->Ergebnis();
    Fortschritt->setValue(1000);
    if (lauf_->Fehler()) {
        Laufstatus->setText(
            QStringLiteral("Der Import ist mit einem Fehler abgebrochen; es ist "
                           "nichts geschrieben."));
    } else if (e.abgebrochen) {
        Laufstatus->setText(neueKartei_
                                ? QStringLiteral("Abgebrochen: es ist keine Kartei angelegt.")
                                : QStringLiteral("Abgebrochen: die Kartei ist unverändert."));
    } else if (!e.geschrieben) {
        Laufstatus->setText(QStringLiteral(
            "Einige Einträge sind unlesbar (siehe Bericht); es ist nichts geschrieben. Die "
            "lesbaren übernimmt der Import, wenn auf der vorigen Seite „die lesbaren trotzdem "
            "übernehmen“ gewählt ist."));
    } else {
        geschrieben_ = ziel_;
        Laufstatus->setText(QStringLiteral("%1 Karten importiert in %2.")
                                .arg(e.karten)
                                .arg(AusDateiname(ziel_.Datendatei)));
    }
    BerichtSpeichern->setEnabled(true);
    button(QWizard::CancelButton)->setEnabled(false);
    seite(*this, Laufseite)->Geaendert();
    button(QWizard::FinishButton)->setFocus();
}

bool Importassistent::WartetAufAntwort() const {
    return lauf_ && lauf_->OffeneFrage().has_value();
}

bool Importassistent::LaeuftNoch() const {
    return lauf_ && !lauf_->Fertig();
}

void Importassistent::AufEndeWarten() {
    while (LaeuftNoch() || (lauf_ && takt_->isActive())) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        abfragen();
    }
}

void Importassistent::berichtSpeichern() {
    const auto datei = ui_.DateiSichern(Dateidialog::ImportBericht);
    if (!datei || !lauf_) {
        return;
    }
    QString ziel = *datei;
    if (QFileInfo(ziel).suffix().isEmpty()) {
        ziel += QStringLiteral(".txt");
    }
    QFile::remove(ziel);
    if (!QFile::copy(QString::fromStdString(lauf_->Berichtsdatei()), ziel)) {
        ui_.Hinweis(
            QStringLiteral("Der Bericht lässt sich nicht unter \"%1\" speichern.").arg(ziel));
    }
}

void Importassistent::einstellungenSichern() const {
    const auto einst = EinstellungenOeffnen();
    einst->beginGroup(QStringLiteral("Austausch"));
    einst->setValue(QStringLiteral("Format"), Formatwahl->currentData().toInt());
    einst->setValue(QStringLiteral("Dubletten"),
                    DublettenHinzufuegen->isChecked() ? QStringLiteral("hinzufuegen")
                    : DublettenFragen->isChecked()    ? QStringLiteral("fragen")
                                                      : QStringLiteral("ueberspringen"));
    einst->endGroup();
}

void Importassistent::reject() {
    if (LaeuftNoch()) {
        // Escape and "Abbrechen" while the import runs stop it; the assistant stays to show
        // what became of it.
        lauf_->Abbrechen();
        Laufstatus->setText(QStringLiteral("Wird abgebrochen ..."));
        return;
    }
    QWizard::reject();
}

void Importassistent::done(int ergebnis) {
    if (LaeuftNoch()) {
        return;
    }
    QWizard::done(ergebnis);
}

}  // namespace folian::austausch
