// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/jsonl/Jsonl.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "austausch/jsonl/Jsonlfelder.h"
#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

constexpr std::size_t Zeilengrenze = 1 << 20;
constexpr std::size_t Stueckgroesse = 256 * 1024;

const Jsonlfeld* feldZu(std::string_view schluessel) {
    for (const Jsonlfeld& f : Jsonlfelder) {
        if (f.schluessel == schluessel) {
            return &f;
        }
    }
    return nullptr;
}

std::string alsText(const QJsonValue& wert) {
    switch (wert.type()) {
        case QJsonValue::String:
            return wert.toString().toStdString();
        case QJsonValue::Bool:
            return wert.toBool() ? "1" : "0";
        case QJsonValue::Double: {
            const double d = wert.toDouble();
            if (d == static_cast<double>(static_cast<long long>(d))) {
                return std::to_string(static_cast<long long>(d));
            }
            return QString::number(d).toStdString();
        }
        case QJsonValue::Array:
        case QJsonValue::Object: {
            const QJsonDocument d =
                wert.isArray() ? QJsonDocument(wert.toArray()) : QJsonDocument(wert.toObject());
            return d.toJson(QJsonDocument::Compact).toStdString();
        }
        default:
            return {};
    }
}

}  // namespace

JsonlQuelle::JsonlQuelle(const std::string& datei) : datei_(datei) {}

bool JsonlQuelle::zeileLesen(std::string& zeile) {
    for (;;) {
        const std::size_t lf = puffer_.find('\n', pos_);
        if (lf != std::string::npos || ende_) {
            const std::size_t bis = lf == std::string::npos ? puffer_.size() : lf;
            if (lf == std::string::npos && pos_ >= puffer_.size()) {
                return false;
            }
            zeile.assign(puffer_, pos_, bis - pos_);
            gelesen_ += bis - pos_ + 1;
            pos_ = lf == std::string::npos ? puffer_.size() : lf + 1;
            ++zeile_;
            return true;
        }
        if (puffer_.size() - pos_ > Zeilengrenze) {
            // A line longer than any card: skipped up to its end, reported as unreadable.
            zeile = std::string(1, '\0');
            puffer_.erase(0, puffer_.size());
            pos_ = 0;
            for (;;) {
                std::string stueck(Stueckgroesse, '\0');
                const std::size_t n = datei_.Lesen(stueck.data(), stueck.size());
                if (n == 0) {
                    ende_ = true;
                    break;
                }
                stueck.resize(n);
                const std::size_t e = stueck.find('\n');
                if (e != std::string::npos) {
                    puffer_ = stueck.substr(e + 1);
                    break;
                }
            }
            ++zeile_;
            return true;
        }
        puffer_.erase(0, pos_);
        pos_ = 0;
        const std::size_t alt = puffer_.size();
        puffer_.resize(alt + Stueckgroesse);
        const std::size_t n = datei_.Lesen(puffer_.data() + alt, Stueckgroesse);
        puffer_.resize(alt + n);
        ende_ = n == 0;
    }
}

bool JsonlQuelle::Naechster(Quellsatz& satz) {
    for (;;) {
        if (!zeileLesen(text_)) {
            return false;
        }
        std::string_view zeile = Getrimmt(text_);
        if (zeile_ == 1 && zeile.starts_with("\xEF\xBB\xBF")) {
            zeile = Getrimmt(zeile.substr(3));
        }
        // The array of `zeigen --json`: its brackets, and the commas between the objects.
        if (zeile.starts_with('[')) {
            zeile = Getrimmt(zeile.substr(1));
        }
        if (zeile.ends_with(']') && !zeile.ends_with("\"]")) {
            zeile = Getrimmt(zeile.substr(0, zeile.size() - 1));
        }
        if (zeile.ends_with(',')) {
            zeile.remove_suffix(1);
        }
        if (zeile.empty()) {
            continue;
        }
        satz.Leeren();
        satz.stelle = "Zeile " + std::to_string(zeile_);
        if (text_.size() == 1 && text_[0] == '\0') {
            satz.fehler = "Die Zeile ist länger als 1 MiB und wird nicht gelesen.";
            return true;
        }
        QJsonParseError fehler;
        const QJsonDocument dokument = QJsonDocument::fromJson(
            QByteArray::fromRawData(zeile.data(), static_cast<qsizetype>(zeile.size())), &fehler);
        if (fehler.error != QJsonParseError::NoError) {
            satz.fehler = "Die Zeile ist kein gültiges JSON (" +
                          fehler.errorString().toStdString() + " bei Zeichen " +
                          std::to_string(fehler.offset + 1) + ").";
            return true;
        }
        if (!dokument.isObject()) {
            satz.fehler = "Die Zeile ist kein JSON-Objekt mit den Feldern einer Karte.";
            return true;
        }
        const QJsonObject objekt = dokument.object();
        // In the order of the table, then the keys it does not know.
        for (const Jsonlfeld& f : Jsonlfelder) {
            const auto w = objekt.constFind(QString::fromUtf8(
                f.schluessel.data(), static_cast<qsizetype>(f.schluessel.size())));
            if (w == objekt.constEnd()) {
                continue;
            }
            if (f.ziel.art == Zielart::Kartenfeld && f.ziel.feld == Feld::MatchCode) {
                satz.matchCodeVorhanden = true;
            }
            satz.Hinzufuegen(f.schluessel, alsText(*w), f.ziel);
        }
        for (auto w = objekt.constBegin(); w != objekt.constEnd(); ++w) {
            const std::string schluessel = w.key().toStdString();
            if (feldZu(schluessel) == nullptr) {
                satz.Hinzufuegen(schluessel, Getrimmt(alsText(*w)), Zusatzzeile, schluessel);
            }
        }
        return true;
    }
}

JsonlSchreiber::JsonlSchreiber(const std::string& ziel) : datei_(ziel, true) {}

void JsonlSchreiber::Karte(const TKarte& karte, std::int64_t) {
    zeile_.clear();
    zeile_ += '{';
    for (const Jsonlfeld& f : Jsonlfelder) {
        if (f.ziel.art == Zielart::Weglassen) {
            continue;
        }
        if (zeile_.size() > 1) {
            zeile_ += ", ";
        }
        zeile_ += '"';
        zeile_ += f.schluessel;
        zeile_ += "\": ";
        if (f.ziel.art == Zielart::Markiert) {
            zeile_ += std::to_string(karte.Markiert());
            continue;
        }
        zeile_ += '"';
        for (const char c : karte.Text(f.ziel.feld)) {
            const auto b = static_cast<unsigned char>(c);
            switch (b) {
                case '"':
                    zeile_ += "\\\"";
                    break;
                case '\\':
                    zeile_ += "\\\\";
                    break;
                case '\n':
                    zeile_ += "\\n";
                    break;
                case '\r':
                    zeile_ += "\\r";
                    break;
                case '\t':
                    zeile_ += "\\t";
                    break;
                default:
                    if (b < 0x20) {
                        static constexpr char Hex[] = "0123456789abcdef";
                        zeile_ += "\\u00";
                        zeile_ += Hex[b >> 4];
                        zeile_ += Hex[b & 15];
                    } else if (b < 0x80) {
                        zeile_ += c;
                    } else {
                        zeile_ += ZeichenAlsUtf8(ZeichenAusByte(b));
                    }
            }
        }
        zeile_ += '"';
    }
    zeile_ += "}\n";
    datei_.Schreiben(zeile_);
}

void JsonlSchreiber::Abschliessen() {
    datei_.Schliessen();
}

}  // namespace folian::austausch
