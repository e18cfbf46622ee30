// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/gui/Druckertextgeraet.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "output/Druckfehler.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

QString ausCp1252(std::string_view text) {
    QString s;
    s.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        // Every Windows-1252 character lies in the Basic Multilingual Plane.
        s.append(QChar(static_cast<char16_t>(ZeichenAusByte(static_cast<std::uint8_t>(c)))));
    }
    return s;
}

// The font families to try for a family name: the name itself, then its metric twin.
QStringList familien(std::string_view familie) {
    const QString name = QString::fromUtf8(familie.data(), static_cast<qsizetype>(familie.size()));
    QStringList liste{name};
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) {
        liste << QStringLiteral("Liberation Sans");
    } else if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) {
        liste << QStringLiteral("Liberation Serif");
    } else if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) {
        liste << QStringLiteral("Liberation Mono");
    }
    return liste;
}

std::string utf8(const QString& s) {
    return s.toUtf8().toStdString();
}

// The average character width as the classic font tables define it: the lower-case letters and
// the space weighted by their frequency in text. Newer fonts (Liberation Sans among them) store
// the plain average over all their glyphs instead, a third wider for the same letters, which
// would move every tab stop away from where Arial puts it.
qreal mittlereZeichenbreite(const QFontMetricsF& masse) {
    static constexpr int Gewichte[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                         56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
    qreal summe = 166 * masse.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i) {
        summe += Gewichte[i] * masse.horizontalAdvance(QLatin1Char(static_cast<char>('a' + i)));
    }
    return summe / 1000;
}

}  // namespace

// The lines and font changes of a job in an anonymous temporary file, to be read again from any
// line on: a line is 'Z', its length (4 bytes) and its bytes; a font is 'S', the length and the
// font's description (QFont::toString).
class Druckertextgeraet::Spule {
  public:
    struct Eintrag {
        std::string zeile;
        std::optional<QFont> schrift;
    };

    Spule() : datei_(std::tmpfile()) {
        if (!datei_) {
            throw Druckfehler("Für den Ausdruck kann keine Zwischendatei angelegt werden.");
        }
    }

    // Appends a line; returns where it starts.
    std::int64_t ZeileAnhaengen(std::string_view zeile) {
        const std::int64_t versatz = ende_;
        schreiben('Z', zeile);
        return versatz;
    }
    void SchriftAnhaengen(const QFont& schrift) {
        schreiben('S', schrift.toString().toStdString());
    }
    void Suchen(std::int64_t versatz) {
        if (std::fseek(datei_.get(), static_cast<long>(versatz), SEEK_SET) != 0) {
            throw Druckfehler("Die Zwischendatei des Ausdrucks kann nicht gelesen werden.");
        }
        schreibend_ = false;
    }
    // The next entry, none at the end.
    std::optional<Eintrag> Lesen() {
        char art = 0;
        std::uint32_t laenge = 0;
        if (std::fread(&art, 1, 1, datei_.get()) != 1) {
            return std::nullopt;
        }
        std::string text;
        if (std::fread(&laenge, sizeof laenge, 1, datei_.get()) != 1 ||
            (text.resize(laenge),
             laenge > 0 && std::fread(text.data(), 1, laenge, datei_.get()) != laenge)) {
            throw Druckfehler("Die Zwischendatei des Ausdrucks kann nicht gelesen werden.");
        }
        if (art == 'S') {
            QFont schrift;
            schrift.fromString(QString::fromStdString(text));
            return Eintrag{{}, schrift};
        }
        return Eintrag{std::move(text), std::nullopt};
    }

  private:
    void schreiben(char art, std::string_view text) {
        if (!schreibend_) {
            std::fseek(datei_.get(), 0, SEEK_END);
            schreibend_ = true;
        }
        const auto laenge = static_cast<std::uint32_t>(text.size());
        if (std::fwrite(&art, 1, 1, datei_.get()) != 1 ||
            std::fwrite(&laenge, sizeof laenge, 1, datei_.get()) != 1 ||
            std::fwrite(text.data(), 1, text.size(), datei_.get()) != text.size()) {
            throw Druckfehler(
                "Die Zwischendatei des Ausdrucks kann nicht geschrieben werden (ist der "
                "Datenträger voll?).");
        }
        ende_ +=
            1 + static_cast<std::int64_t>(sizeof laenge) + static_cast<std::int64_t>(text.size());
    }

    struct Schliesser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Schliesser> datei_;
    std::int64_t ende_ = 0;
    bool schreibend_ = true;
};

Druckertextgeraet::Druckertextgeraet(Druckerwahl& wahl) : wahl_(wahl) {}

Druckertextgeraet::~Druckertextgeraet() {
    Abbrechen();
}

void Druckertextgeraet::Oeffnen(std::string_view auftragsname) {
    if (offen_) {
        throw Druckfehler("Es läuft bereits ein Druckauftrag.");
    }
    QPrinter& drucker = wahl_.Drucker();
    pdfDatei_.reset();
    zielPdf_.clear();
    // A job that does not go to a printer writes a file of its own (Druckerwahl::Dateiziel).
    const std::optional<QString> ziel = wahl_.Dateiziel();
    keinDrucker_ = wahl_.GewaehlteDatei().isEmpty();
    umgeleitet_ = ziel.has_value();
    if (umgeleitet_) {
        altesFormat_ = drucker.outputFormat();
        alterDateiname_ = drucker.outputFileName();
        zielPdf_ = *ziel;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(zielPdf_);
    }
    // Page range, copies and their order as the printer setup chose them are laid out here,
    // by the pages this device makes; the printer itself is given one copy of every page.
    wunsch_ = {drucker.copyCount(), drucker.collateCopies(), drucker.pageOrder(),
               drucker.printRange(), drucker.pageRanges()};
    bereich_ = wunsch_.bereich == QPrinter::PageRange ? wunsch_.seiten : QPageRanges();
    kopien_ = std::max(1, wunsch_.kopien);
    umgekehrt_ = wunsch_.reihenfolge == QPrinter::LastPageFirst;
    drucker.setCopyCount(1);
    drucker.setPageOrder(QPrinter::FirstPageFirst);
    drucker.setPageRanges(QPageRanges());
    drucker.setPrintRange(QPrinter::AllPages);
    einstellungenGesetzt_ = true;
    drucker.setDocName(
        QString::fromUtf8(auftragsname.data(), static_cast<qsizetype>(auftragsname.size())));
    drucker.setCreator(QStringLiteral("Folian"));

    if (!maler_.begin(&drucker)) {
        const QString ziel = zielPdf_;
        const bool warUmgeleitet = umgeleitet_;
        druckerZuruecksetzen();
        if (warUmgeleitet && keinDrucker_) {
            throw Druckfehler(
                "Es ist kein Drucker eingerichtet, und die PDF-Datei \xE2\x80\x9E" + utf8(ziel) +
                "\xE2\x80\x9C konnte nicht angelegt werden. Bitte prüfen Sie, ob der Ordner "
                "vorhanden und beschreibbar ist.");
        }
        if (!ziel.isEmpty()) {
            throw Druckfehler("Der Ausdruck konnte nicht in die Datei \xE2\x80\x9E" + utf8(ziel) +
                              "\xE2\x80\x9C geschrieben werden.");
        }
        throw Druckfehler(
            "Der Druckauftrag konnte nicht gestartet werden. Bitte prüfen Sie den "
            "Drucker \xE2\x80\x9E" +
            utf8(drucker.printerName()) + "\xE2\x80\x9C und die Druckereinstellungen.");
    }
    offen_ = true;
    seiten_ = 1;
    seite_ = 1;
    ausgabe_ = false;
    y_ = 0;
    seitenanfaenge_.clear();
    spule_.reset();
    if (kopien_ > 1 || umgekehrt_) {
        // Every page is needed more than once or last first: the lines are kept in a spool file
        // and the pages drawn from it when the job ends.
        spule_ = std::make_unique<Spule>();
        seitenanfaenge_.push_back({0, 0, maler_.font()});
    }
    begonnen_ = !spule_ && zeichnetSeite(1);
    const QRectF flaeche = drucker.pageLayout().paintRectPixels(drucker.resolution());
    breite_ = flaeche.width();
    hoehe_ = flaeche.height();
    masse_.emplace(maler_.font(), &drucker);
    tabweite_ = 8 * mittlereZeichenbreite(*masse_);
}

void Druckertextgeraet::SchriftSetzen(std::string_view familie, int punkte) {
    QFont schrift;
    schrift.setFamilies(familien(familie));
    schrift.setPointSize(punkte);
    schrift.setStyle(QFont::StyleNormal);
    schrift.setWeight(QFont::Normal);
    schrift.setUnderline(false);
    if (spule_) {
        spule_->SchriftAnhaengen(schrift);
    }
    schriftAnwenden(schrift);
}

void Druckertextgeraet::schriftAnwenden(const QFont& schrift) {
    maler_.setFont(schrift);
    masse_.emplace(maler_.font(), &wahl_.Drucker());
    tabweite_ = 8 * mittlereZeichenbreite(*masse_);
}

bool Druckertextgeraet::zeichnetSeite(int seite) const {
    if (!bereich_.isEmpty() && !bereich_.contains(seite)) {
        return false;
    }
    // A spooled job draws only while it puts out one page (Schliessen).
    return !spule_ || ausgabe_;
}

bool Druckertextgeraet::platzFuerZeile(qsizetype stelle) {
    if (!(y_ > 0 && y_ + masse_->lineSpacing() > hoehe_)) {
        return true;
    }
    // The line (from `stelle` on) begins the next page.
    y_ = 0;
    if (ausgabe_) {
        return false;  // the page being put out is full
    }
    ++seite_;
    if (spule_) {
        seitenanfaenge_.push_back({zeilenversatz_, stelle, maler_.font()});
    } else if (zeichnetSeite(seite_)) {
        if (begonnen_) {
            neueDruckseite();
        }
        begonnen_ = true;
    }
    return true;
}

void Druckertextgeraet::neueDruckseite() {
    if (!wahl_.Drucker().newPage()) {
        throw Druckfehler("Der Drucker hat keine neue Seite angenommen.");
    }
    ++seiten_;
}

bool Druckertextgeraet::neueZeile(qsizetype stelle) {
    y_ += masse_->lineSpacing();
    return platzFuerZeile(stelle);
}

void Druckertextgeraet::zeichnen(const QString& text, qreal x) {
    if (zeichnetSeite(seite_)) {
        maler_.drawText(QPointF(x, y_ + masse_->ascent()), text);
    }
}

int Druckertextgeraet::passendeZeichen(const QString& text, qreal platz) const {
    // The longest beginning of `text` that fits into `platz`.
    int unten = 0;
    int oben = static_cast<int>(text.size());
    while (unten < oben) {
        const int mitte = (unten + oben + 1) / 2;
        if (masse_->horizontalAdvance(text.left(mitte)) <= platz) {
            unten = mitte;
        } else {
            oben = mitte - 1;
        }
    }
    return unten;
}

bool Druckertextgeraet::zeileLegen(const QString& text, qsizetype i) {
    if (!platzFuerZeile(i)) {
        return false;
    }
    qreal x = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('\t')) {
            const qreal stopp = (std::floor(x / tabweite_) + 1) * tabweite_;
            ++i;
            if (stopp > breite_ && x > 0) {
                if (!neueZeile(i)) {
                    return false;
                }
                x = 0;
            } else {
                x = stopp;
            }
            continue;
        }
        qsizetype ende = text.indexOf(QLatin1Char('\t'), i);
        if (ende < 0) {
            ende = text.size();
        }
        while (i < ende) {
            const QString stueck = text.mid(i, ende - i);
            const qreal weite = masse_->horizontalAdvance(stueck);
            if (x + weite <= breite_) {
                zeichnen(stueck, x);
                x += weite;
                i = ende;
                break;
            }
            int n = passendeZeichen(stueck, breite_ - x);
            if (n == 0 && x == 0) {
                n = 1;  // a line holds at least one character, however narrow the page
            }
            if (n > 0) {
                zeichnen(stueck.left(n), x);
            }
            i += n;
            if (!neueZeile(i)) {
                return false;
            }
            x = 0;
        }
    }
    y_ += masse_->lineSpacing();
    return true;
}

void Druckertextgeraet::Zeile(std::string_view cp1252) {
    if (!offen_) {
        throw Druckfehler("Es ist kein Druckauftrag geöffnet.");
    }
    if (!bereich_.isEmpty() && seite_ > bereich_.lastPage()) {
        return;  // behind the last page to print: nothing more to lay out
    }
    if (spule_) {
        zeilenversatz_ = spule_->ZeileAnhaengen(cp1252);
    }
    zeileLegen(ausCp1252(cp1252), 0);
}

std::vector<int> Druckertextgeraet::auszugebendeSeiten() const {
    const int gelegt = static_cast<int>(seitenanfaenge_.size());
    std::vector<int> seiten;
    for (int s = 1; s <= gelegt; ++s) {
        if (bereich_.isEmpty() || bereich_.contains(s)) {
            seiten.push_back(s);
        }
    }
    if (umgekehrt_) {
        std::reverse(seiten.begin(), seiten.end());
    }
    std::vector<int> folge;
    folge.reserve(seiten.size() * static_cast<std::size_t>(kopien_));
    if (wunsch_.sortiert) {
        for (int k = 0; k < kopien_; ++k) {
            folge.insert(folge.end(), seiten.begin(), seiten.end());
        }
    } else {
        for (const int s : seiten) {
            folge.insert(folge.end(), static_cast<std::size_t>(kopien_), s);
        }
    }
    return folge;
}

void Druckertextgeraet::seiteAusgeben(int seite) {
    const Seitenanfang& anfang = seitenanfaenge_[static_cast<std::size_t>(seite - 1)];
    schriftAnwenden(anfang.schrift);
    seite_ = seite;
    y_ = 0;
    ausgabe_ = true;
    spule_->Suchen(anfang.versatz);
    qsizetype stelle = anfang.stelle;
    for (;;) {
        const std::optional<Spule::Eintrag> eintrag = spule_->Lesen();
        if (!eintrag) {
            break;
        }
        if (eintrag->schrift) {
            schriftAnwenden(*eintrag->schrift);
            continue;
        }
        if (!zeileLegen(ausCp1252(eintrag->zeile), stelle)) {
            break;
        }
        stelle = 0;
    }
    ausgabe_ = false;
}

void Druckertextgeraet::Schliessen() {
    if (!offen_) {
        return;
    }
    const std::vector<int> folge = spule_ ? auszugebendeSeiten() : std::vector<int>();
    if (spule_ ? folge.empty() : !begonnen_) {
        const int gelegt = seite_;
        const QPageRanges bereich = bereich_;
        Abbrechen();
        throw Druckfehler("Der Ausdruck hat " + std::to_string(gelegt) +
                          (gelegt == 1 ? " Seite" : " Seiten") +
                          "; im eingestellten Seitenbereich " + utf8(bereich.toString()) +
                          " liegt keine davon. Es wurde nichts gedruckt.");
    }
    if (spule_) {
        for (std::size_t i = 0; i < folge.size(); ++i) {
            if (i > 0) {
                neueDruckseite();
            }
            seiteAusgeben(folge[i]);
        }
        spule_.reset();
    }
    offen_ = false;
    const bool ok = maler_.end();
    const QString ziel = zielPdf_;
    const bool warUmgeleitet = umgeleitet_;
    druckerZuruecksetzen();
    if (!ok || (!ziel.isEmpty() && !QFileInfo(ziel).isFile())) {
        if (!ziel.isEmpty()) {
            QFile::remove(ziel);
            throw Druckfehler("Der Ausdruck konnte nicht in die Datei \xE2\x80\x9E" + utf8(ziel) +
                              "\xE2\x80\x9C geschrieben werden.");
        }
        throw Druckfehler("Der Druckauftrag konnte nicht abgeschlossen werden.");
    }
    if (warUmgeleitet) {
        pdfDatei_ = ziel;
    }
}

void Druckertextgeraet::Abbrechen() noexcept {
    if (!offen_) {
        return;
    }
    offen_ = false;
    // Qt's PDF and CUPS engines cannot withdraw a job; where the printer can, it does.
    wahl_.Drucker().abort();
    maler_.end();
    if (!zielPdf_.isEmpty()) {
        QFile::remove(zielPdf_);
    }
    druckerZuruecksetzen();
}

void Druckertextgeraet::druckerZuruecksetzen() noexcept {
    spule_.reset();
    if (einstellungenGesetzt_) {
        // What the printer setup chose holds for the next job too.
        QPrinter& drucker = wahl_.Drucker();
        drucker.setCopyCount(wunsch_.kopien);
        drucker.setCollateCopies(wunsch_.sortiert);
        drucker.setPageOrder(wunsch_.reihenfolge);
        drucker.setPageRanges(wunsch_.seiten);
        drucker.setPrintRange(wunsch_.bereich);
        einstellungenGesetzt_ = false;
    }
    if (umgeleitet_) {
        QPrinter& drucker = wahl_.Drucker();
        drucker.setOutputFileName(alterDateiname_);
        drucker.setOutputFormat(altesFormat_);
        umgeleitet_ = false;
    }
}

std::optional<std::string> Druckertextgeraet::Hinweis() const {
    if (!pdfDatei_) {
        return std::nullopt;
    }
    return Druckerwahl::PdfHinweis(*pdfDatei_, keinDrucker_);
}

}  // namespace folian
