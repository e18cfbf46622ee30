// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Kartenleser.h"

#include <algorithm>
#include <string>

#include "store/DateiFehler.h"
#include "store/Dateilauf.h"
#include "store/TKartei.h"

namespace folian::cli {

Kartenleser::Kartenleser(const Kartendateien& dateien) : dateien_(dateien), sperre_(dateien_) {
    // The data file first: a card file that is not there at all is reported by the name given.
    daten_.emplace(dateien_.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    TKartei kartei;
    kartei.DateienSetzen(dateien_);
    kartei.TagLesen();
    kartei.IndexgroessePruefen();
    anzahl_ = static_cast<std::int64_t>(kartei.TagWert) + 1;
    index_.emplace(dateien_.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
}

void Kartenleser::VerweisePruefen(std::int64_t von, std::int64_t bis) {
    const std::int64_t saetze = daten_->Anzahl();
    for (std::int64_t p = von; p < bis; ++p) {
        const std::int32_t d = Eintrag(p).Datennummer();
        if (d < 0 || static_cast<std::int64_t>(d) >= saetze) {
            throw DateiFehler(Fehlercode::LesenNachDateiende, dateien_.Datendatei,
                              "Die Karte an Position " + std::to_string(p + 1) +
                                  " verweist auf Datensatz " + std::to_string(d) +
                                  ", die Datendatei enthält " + std::to_string(saetze) +
                                  " Datensätze. Bitte prüfen Sie die Kartei mit \"kartei "
                                  "pruefen\".");
        }
    }
}

const TIndexEintrag& Kartenleser::Eintrag(std::int64_t p) {
    index_->Lesen(p, eintrag_.Bytes());
    return eintrag_;
}

const TKarte& Kartenleser::Karte(std::int64_t p) {
    daten_->Lesen(Eintrag(p).Datennummer(), karte_.Bytes());
    return karte_;
}

namespace {
// The bytes of the cards held at once by `AlleAufbereitet`.
constexpr std::size_t AufbereitetHoechstens = 128 << 20;
}  // namespace

void Kartenleser::AlleInDatenfolge(const std::function<void(std::int32_t, const TKarte&)>& sehen) {
    Dateilauf lauf(*index_, *daten_, anzahl_ - 1);
    lauf.Besuchen(0, lauf.Lesbar(), [&](std::int32_t p, TKarte& karte) {
        sehen(p, karte);
        return false;
    });
    if (lauf.Fehlerhaft()) {
        KartenlesefehlerWerfen(*index_, *daten_, static_cast<std::int32_t>(lauf.Lesbar()));
    }
}

void Kartenleser::AlleAufbereitet(
    std::size_t bytesJeKarte, const std::function<void(const TKarte&, std::string&)>& aufbereiten,
    const std::function<void(std::string_view)>& ausgeben) {
    Dateilauf lauf(*index_, *daten_, anzahl_ - 1);
    const auto proFenster =
        static_cast<std::int64_t>(AufbereitetHoechstens / std::max<std::size_t>(1, bytesJeKarte));
    InIndexfolgeNebeneinander(
        lauf, proFenster, bytesJeKarte,
        [&](std::int32_t, const TKarte& karte, Grosstabelle<std::uint8_t>& ablage) {
            thread_local std::string text;
            text.clear();
            aufbereiten(karte, text);
            ablage.insert(ablage.end(), text.begin(), text.end());
        },
        [&](std::int32_t, std::span<const std::uint8_t> bytes) {
            ausgeben(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        });
    if (lauf.Fehlerhaft()) {
        KartenlesefehlerWerfen(*index_, *daten_, static_cast<std::int32_t>(lauf.Lesbar()));
    }
}

}  // namespace folian::cli
