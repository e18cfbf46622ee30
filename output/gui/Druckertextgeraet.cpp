#include "Druckertextgeraet.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QStringList>
#include <cmath>

#include "Druckfehler.h"
#include "Windows1252.h"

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
    y_ = 0;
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
    maler_.setFont(schrift);
    masse_.emplace(maler_.font(), &wahl_.Drucker());
    tabweite_ = 8 * mittlereZeichenbreite(*masse_);
}

void Druckertextgeraet::platzFuerZeile() {
    if (y_ > 0 && y_ + masse_->lineSpacing() > hoehe_) {
        if (!wahl_.Drucker().newPage()) {
            throw Druckfehler("Der Drucker hat keine neue Seite angenommen.");
        }
        ++seiten_;
        y_ = 0;
    }
}

void Druckertextgeraet::neueZeile() {
    y_ += masse_->lineSpacing();
    platzFuerZeile();
}

void Druckertextgeraet::zeichnen(const QString& text, qreal x) {
    maler_.drawText(QPointF(x, y_ + masse_->ascent()), text);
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

void Druckertextgeraet::Zeile(std::string_view cp1252) {
    if (!offen_) {
        throw Druckfehler("Es ist kein Druckauftrag geöffnet.");
    }
    const QString text = ausCp1252(cp1252);
    platzFuerZeile();
    qreal x = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('\t')) {
            const qreal stopp = (std::floor(x / tabweite_) + 1) * tabweite_;
            if (stopp > breite_ && x > 0) {
                neueZeile();
                x = 0;
            } else {
                x = stopp;
            }
            ++i;
            continue;
        }
        qsizetype ende = text.indexOf(QLatin1Char('\t'), i);
        if (ende < 0) {
            ende = text.size();
        }
        QString stueck = text.mid(i, ende - i);
        i = ende;
        while (!stueck.isEmpty()) {
            const qreal weite = masse_->horizontalAdvance(stueck);
            if (x + weite <= breite_) {
                zeichnen(stueck, x);
                x += weite;
                break;
            }
            int n = passendeZeichen(stueck, breite_ - x);
            if (n == 0 && x == 0) {
                n = 1;  // a line holds at least one character, however narrow the page
            }
            if (n > 0) {
                zeichnen(stueck.left(n), x);
            }
            stueck.remove(0, n);
            neueZeile();
            x = 0;
        }
    }
    y_ += masse_->lineSpacing();
}

void Druckertextgeraet::Schliessen() {
    if (!offen_) {
        return;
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
    const std::string ort = "Der Ausdruck wurde als PDF-Datei gespeichert:\r\r" + utf8(*pdfDatei_);
    return keinDrucker_ ? "Es ist kein Drucker eingerichtet. " + ort : ort;
}

}  // namespace folian
