// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Sammelzugang.h"

#include <fcntl.h>

#include <algorithm>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Grossspeicher.h"
#include "store/Indexersetzung.h"
#include "store/Indexliste.h"
#include "store/Kartenpruefung.h"
#include "store/Kartenzugriff.h"
#include "store/MatchCode.h"
#include "store/Pruefvermerk.h"
#include "store/Satzschreiber.h"
#include "store/TKartei.h"
#include "store/Textdatei.h"

namespace folian {

Sammelzugang::Sammelzugang(Kartendateien dateien)
    : dateien_(std::move(dateien)), sperre_(dateien_.Datendatei) {
    TKartei kartei;
    kartei.DateienSetzen(dateien_);
    kartei.Vervollstaendigen();
    // Everything that could refuse the card file before anything is written, as when one card
    // is added (TKartei::KarteHinzufuegen).
    kartei.TagLesen();
    kartei.IndexgroessePruefen();
    if (!AlsGesundVermerkt(dateien_)) {
        BeschaedigteKarteiAblehnen(dateien_);
    }
    tagWert_ = kartei.TagWert;
    daten_.emplace(dateien_.Datendatei, TKarte::Groesse, Oeffnungsart::Schreiben);
    alteBytes_ = daten_->Bytegroesse();
    // Behind every record, a partial one at the end included.
    erster_ = (alteBytes_ + static_cast<std::int64_t>(TKarte::Groesse) - 1) /
              static_cast<std::int64_t>(TKarte::Groesse);
    blockAnfang_ = erster_;
    block_.reserve(KartenProBlock * TKarte::Groesse);
}

Sammelzugang::~Sammelzugang() {
    if (!fertig_) {
        zuruecknehmen();
    }
}

void Sammelzugang::zuruecknehmen() noexcept {
    daten_.reset();
    // Nothing refers to the new records: cut them off again.
    const int fd = Dateisystem::Oeffnen(dateien_.Datendatei, O_WRONLY);
    if (fd >= 0) {
        Dateisystem::Kuerzen(fd, alteBytes_);
        Dateisystem::Synchronisieren(fd);
        Dateisystem::Schliessen(fd);
    }
}

void Sammelzugang::blockSchreiben() {
    if (block_.empty()) {
        return;
    }
    daten_->SchreibenMehrere(blockAnfang_, block_);
    blockAnfang_ += static_cast<std::int64_t>(block_.size() / TKarte::Groesse);
    block_.clear();
}

void Sammelzugang::Karte(const TKarte& karte) {
    const std::int64_t nummer = erster_ + anzahl_;
    if (nummer > static_cast<std::int64_t>(INT32_MAX) ||
        VorhandeneKarten() + anzahl_ >= static_cast<std::int64_t>(INT32_MAX)) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt, dateien_.Datendatei,
                          "Eine Kartei fasst höchstens " + std::to_string(INT32_MAX) + " Karten.");
    }
    const auto i = static_cast<std::size_t>(anzahl_);
    if (i % EintraegeJeBlock == 0) {
        eintraege_.push_back(std::make_unique<Eintragsblock>());
    }
    TIndexEintrag& e = (*eintraege_.back())[i % EintraegeJeBlock];
    e.MatchCodeSetzen(karte.Text(Feld::MatchCode));
    e.DatennummerSetzen(static_cast<std::int32_t>(nummer));
    const auto bytes = karte.Bytes();
    block_.insert(block_.end(), bytes.begin(), bytes.end());
    if (block_.size() >= KartenProBlock * TKarte::Groesse) {
        blockSchreiben();
    }
    ++anzahl_;
}

void Sammelzugang::Abschliessen() {
    blockSchreiben();
    daten_->Synchronisieren();
    daten_->Schliessen();
    daten_.reset();

    // The new entries sorted by MatchCode, equal ones in their order of arrival.
    const auto n = static_cast<std::size_t>(anzahl_);
    Grosstabelle<std::uint32_t> folge(n);
    for (std::size_t i = 0; i < n; ++i) {
        folge[i] = static_cast<std::uint32_t>(i);
    }
    std::stable_sort(folge.data(), folge.data() + n, [this](std::uint32_t a, std::uint32_t b) {
        return MatchCodeGroesser(eintrag(b).MatchCode(), eintrag(a).MatchCode());
    });

    // One pass: each new entry in front of the first old entry whose MatchCode is greater.
    Satzdatei index(dateien_.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Indexersetzung neu(dateien_.Indexdatei, dateien_.Tagdatei);
    const bool mitListe = VorhandeneKarten() + anzahl_ >= 2;
    std::optional<Textschreiber> liste;
    if (mitListe) {
        LoeschenFallsVorhanden(std::string(IndexlistenName));
        liste.emplace(std::string(IndexlistenName));
    }
    Datennummernbereich nummern;
    const auto aufnehmen = [&](const TIndexEintrag& e) {
        neu.Eintrag(e);
        if (liste) {
            ListeneintragSchreiben(*liste, e.MatchCode(), e.Datennummer());
        }
        const std::int32_t d = e.Datennummer();
        nummern.kleinste = nummern.leer ? d : std::min(nummern.kleinste, d);
        nummern.groesste = nummern.leer ? d : std::max(nummern.groesste, d);
        nummern.leer = false;
    };
    std::size_t j = 0;
    TIndexEintrag alt;
    for (std::int32_t p = 0; p <= tagWert_; ++p) {
        EintragLesen(index, p, alt);
        while (j < n && MatchCodeGroesser(alt.MatchCode(), eintrag(folge[j]).MatchCode())) {
            aufnehmen(eintrag(folge[j++]));
        }
        aufnehmen(alt);
    }
    while (j < n) {
        aufnehmen(eintrag(folge[j++]));
    }
    index.Schliessen();
    if (liste) {
        liste->Schliessen();
    }
    neu.Vollenden(static_cast<std::int32_t>(VorhandeneKarten() + anzahl_ - 1));
    fertig_ = true;
    AlsGesundVermerken(dateien_, nummern);
}

}  // namespace folian
