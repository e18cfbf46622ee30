// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Fund.h"

#include <algorithm>

#include "nachschlagen/Kartentext.h"

namespace folian {

const QString* Fund::Text(Feld feld) const {
    for (const auto& [f, text] : felder) {
        if (f == feld) {
            return &text;
        }
    }
    return nullptr;
}

void Fund::Setzen(Feld feld, const QString& text) {
    const QString bereinigt = text.trimmed();
    auto it = std::find_if(felder.begin(), felder.end(),
                           [feld](const auto& paar) { return paar.first == feld; });
    if (bereinigt.isEmpty()) {
        if (it != felder.end()) {
            felder.erase(it);
        }
        return;
    }
    if (it != felder.end()) {
        it->second = bereinigt;
        return;
    }
    felder.emplace_back(feld, bereinigt);
    std::sort(felder.begin(), felder.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a.first) < static_cast<int>(b.first);
    });
}

Ergaenzung ErgaenzungBilden(const Fund& fund, const std::function<QString(Feld)>& formular) {
    Ergaenzung e;
    e.quelle = fund.quelle;
    e.herkunft = fund.herkunft;
    for (const auto& [feld, text] : fund.felder) {
        if (!formular(feld).trimmed().isEmpty()) {
            e.behalten.push_back(feld);
            continue;
        }
        Kartentext k = FuerKartenfeld(feld, text);
        if (k.text.isEmpty()) {
            continue;
        }
        e.uebernahmen.push_back(Uebernahme{feld, k.text, k.hinweis});
    }
    return e;
}

QString Feldbezeichnung(Feld feld) {
    switch (feld) {
        case Feld::MatchCode:
            return QStringLiteral("MatchCode");
        case Feld::Titel:
            return QStringLiteral("Titel");
        case Feld::Untertitel:
            return QStringLiteral("Untertitel");
        case Feld::Autor:
            return QStringLiteral("Autor(en)");
        case Feld::Verlag:
            return QStringLiteral("Verlag");
        case Feld::Reihe:
            return QStringLiteral("Reihe");
        case Feld::Sachgebiet:
            return QStringLiteral("Sachgebiet");
        case Feld::Band:
            return QStringLiteral("Band");
        case Feld::ISBN:
            return QStringLiteral("ISBN");
        case Feld::Jahr:
            return QStringLiteral("Jahr");
        case Feld::Auflage:
            return QStringLiteral("Auflage");
        case Feld::Seiten:
            return QStringLiteral("Seiten");
        case Feld::Preis:
            return QStringLiteral("Preis");
        case Feld::Standort:
            return QStringLiteral("Standort");
        case Feld::Gelvon:
            return QStringLiteral("Geliehen von");
        case Feld::Rueck:
            return QStringLiteral("Rückgabetermin");
        case Feld::Verlan:
            return QStringLiteral("Verliehen an");
        case Feld::Verlam:
            return QStringLiteral("Verliehen am");
        case Feld::Bemerkung:
            return QStringLiteral("Bemerkung");
    }
    return {};
}

}  // namespace folian
