// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Kartenquelle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <limits>

#include "search/Isbn.h"
#include "search/Kartendurchgang.h"
#include "store/DateiFehler.h"
#include "store/Dateinamen.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

QString ausKarte(std::string_view text) {
    return QString::fromStdString(Cp1252NachUtf8(text));
}

bool istKartei(const QFileInfo& info) {
    return info.isFile() && info.suffix().compare(QStringLiteral("krt"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList KarteienDerListe(const QStringList& eintraege) {
    QStringList karteien;
    const auto aufnehmen = [&karteien](const QFileInfo& info) {
        const QString pfad = info.absoluteFilePath();
        if (!karteien.contains(pfad)) {
            karteien << pfad;
        }
    };
    for (const QString& eintrag : eintraege) {
        const QFileInfo info(eintrag);
        if (info.isDir()) {
            const QFileInfoList inhalt =
                QDir(eintrag).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
            for (const QFileInfo& datei : inhalt) {
                if (istKartei(datei)) {
                    aufnehmen(datei);
                }
            }
        } else if (istKartei(info)) {
            aufnehmen(info);
        }
    }
    return karteien;
}

std::optional<Fund> InKarteienSuchen(const QStringList& eintraege, const std::string& isbn13,
                                     const QString& ausser, QStringList& meldungen) {
    const QString ohne = ausser.isEmpty() ? QString() : QFileInfo(ausser).canonicalFilePath();
    for (const QString& pfad : KarteienDerListe(eintraege)) {
        if (!ohne.isEmpty() && QFileInfo(pfad).canonicalFilePath() == ohne) {
            continue;
        }
        try {
            const Kartendateien dateien = NamenAusDatendatei(QFile::encodeName(pfad).toStdString());
            std::vector<std::int32_t> erste;
            std::vector<TKarte> karten;
            AlleKartenBesuchen(
                dateien,
                [&](unsigned teile) {
                    erste.assign(teile, std::numeric_limits<std::int32_t>::max());
                    karten.resize(teile);
                },
                [&](unsigned teil, std::int32_t position, const TKarte& karte) {
                    if (position >= erste[teil] || karte.Text(Feld::ISBN).empty()) {
                        return;
                    }
                    const auto isbn = Isbn13(karte.Text(Feld::ISBN));
                    if (isbn && *isbn == isbn13) {
                        erste[teil] = position;
                        karten[teil] = karte;
                    }
                });
            std::size_t bester = erste.size();
            for (std::size_t t = 0; t < erste.size(); ++t) {
                if (erste[t] != std::numeric_limits<std::int32_t>::max() &&
                    (bester == erste.size() || erste[t] < erste[bester])) {
                    bester = t;
                }
            }
            if (bester == erste.size()) {
                continue;
            }
            const TKarte& karte = karten[bester];
            Fund fund;
            fund.quelle = QStringLiteral("Kartei");
            fund.herkunft = QStringLiteral("%1, Karte %2 (MatchCode \"%3\")")
                                .arg(QDir::toNativeSeparators(pfad))
                                .arg(erste[bester] + 1)
                                .arg(ausKarte(karte.Text(Feld::MatchCode)));
            for (const Feld feld : Buchfelder) {
                fund.Setzen(feld, ausKarte(karte.Text(feld)));
            }
            return fund;
        } catch (const DateiFehler& fehler) {
            meldungen << QStringLiteral("Die Kartei %1 wurde übergangen: %2")
                             .arg(QDir::toNativeSeparators(pfad),
                                  QString::fromStdString(fehler.Meldung()).simplified());
        }
    }
    return std::nullopt;
}

}  // namespace folian
