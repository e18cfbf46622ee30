// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Listenansicht.h"

#include <cstring>
#include <numeric>
#include <stdexcept>

#include "sammlung/Faltung.h"
#include "store/Nebeneinander.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

// Rows a part filters at least, so that a short list is filtered on the calling thread alone.
constexpr std::size_t JeTeilMindestens = 20000;
// The filter results kept for going back (the user deletes what was typed): at most this many
// row numbers; the oldest are dropped first.
constexpr std::size_t KetteHoechstens = std::size_t{4} << 20;
// Between the folded texts of two columns, so that no word is found across them.
constexpr char Spaltengrenze = '\x01';

std::vector<std::string> woerterAus(std::string_view utf8) {
    std::vector<std::string> woerter;
    std::size_t i = 0;
    while (i < utf8.size()) {
        while (i < utf8.size() && (utf8[i] == ' ' || utf8[i] == '\t')) {
            ++i;
        }
        const std::size_t anfang = i;
        while (i < utf8.size() && utf8[i] != ' ' && utf8[i] != '\t') {
            ++i;
        }
        if (i > anfang) {
            woerter.emplace_back(utf8.substr(anfang, i - anfang));
        }
    }
    return woerter;
}

}  // namespace

Listenansicht::Listenansicht(const Listenfelder& felder, std::vector<Listenspalte> spalten,
                             Ausleihregel regel)
    : felder_(felder), spalten_(std::move(spalten)), regel_(regel) {
    const auto stelle = [&](Feld f) {
        const auto s = felder_.Stelle(f);
        if (!s) {
            throw std::invalid_argument("Das Feld einer Spalte wurde nicht gelesen.");
        }
        return *s;
    };
    feldstelle_.resize(spalten_.size(), 0);
    for (std::size_t i = 0; i < spalten_.size(); ++i) {
        if (spalten_[i].art == Spaltenart::Feld) {
            feldstelle_[i] = stelle(spalten_[i].feld);
        } else if (spalten_[i].art == Spaltenart::Ausleihe) {
            verlan_ = stelle(Feld::Verlan);
            verlam_ = stelle(Feld::Verlam);
            gelvon_ = stelle(Feld::Gelvon);
            rueck_ = stelle(Feld::Rueck);
        }
    }
}

std::string_view Listenansicht::Text(std::int64_t zeile, std::size_t spalte,
                                     std::string& puffer) const {
    switch (spalten_[spalte].art) {
        case Spaltenart::Feld:
            return felder_.Text(zeile, feldstelle_[spalte]);
        case Spaltenart::Markierung:
            return felder_.markiert[static_cast<std::size_t>(zeile)] ? MarkiertText
                                                                     : std::string_view();
        case Spaltenart::Ausleihe:
            puffer = Ausleihtext(felder_.Text(zeile, verlan_), felder_.Text(zeile, verlam_),
                                 felder_.Text(zeile, gelvon_), felder_.Text(zeile, rueck_), regel_);
            return puffer;
    }
    return {};
}

void Listenansicht::Sortieren(std::optional<std::size_t> spalte, bool absteigend) {
    if (spalte && *spalte >= spalten_.size()) {
        spalte.reset();
    }
    sortierspalte_ = spalte;
    absteigend_ = spalte && absteigend;
    absteigend_folge_.clear();
    if (spalte) {
        auto gefunden = folgen_.find(*spalte);
        if (gefunden == folgen_.end()) {
            const std::size_t s = *spalte;
            gefunden = folgen_
                           .emplace(s, DeutschOrdnen(
                                           felder_.Anzahl(),
                                           [this, s](std::int64_t zeile) {
                                               thread_local std::string puffer;
                                               return Text(zeile, s, puffer);
                                           },
                                           &felder_.lesefolge))
                           .first;
        }
        if (absteigend_) {
            absteigend_folge_ = gefunden->second.Absteigend();
        }
    }
    sichtbarBilden();
}

void Listenansicht::Filtern(std::string_view filterUtf8) {
    filter_ = std::string(filterUtf8);
    Filterstand neu;
    neu.text = filter_;
    for (const std::string& wort : woerterAus(filterUtf8)) {
        const Umwandlung u = Utf8NachCp1252(wort);
        if (!u.Ok()) {
            neu.unmoeglich = true;
        }
        neu.woerter.push_back(Filterfaltung(u.text));
    }
    if (neu.woerter.empty()) {
        filterkette_.clear();
        sichtbarBilden();
        return;
    }
    // Back to the last filter that the new one extends: what it kept holds every row the new
    // one keeps.
    while (!filterkette_.empty() &&
           filter_.compare(0, filterkette_.back().text.size(), filterkette_.back().text) != 0) {
        filterkette_.pop_back();
    }
    if (filterkette_.empty() || filterkette_.back().text != filter_) {
        if (neu.unmoeglich) {
            neu.treffer.clear();
        } else if (!filterkette_.empty() && filterkette_.back().woerter == neu.woerter) {
            // Only blanks were typed: the same words keep the same rows.
            neu.treffer = filterkette_.back().treffer;
        } else {
            neu.treffer =
                treffer(neu.woerter, filterkette_.empty() ? nullptr : &filterkette_.back().treffer);
        }
        filterkette_.push_back(std::move(neu));
        std::size_t gehalten = 0;
        for (const Filterstand& f : filterkette_) {
            gehalten += f.treffer.size();
        }
        while (filterkette_.size() > 1 && gehalten > KetteHoechstens) {
            gehalten -= filterkette_.front().treffer.size();
            filterkette_.erase(filterkette_.begin());
        }
    }
    sichtbarBilden();
}

std::vector<std::int32_t> Listenansicht::treffer(
    const std::vector<std::string>& woerter, const std::vector<std::int32_t>* kandidaten) const {
    // Without candidates every row is searched, in the order its texts lie in memory; each
    // part marks its hits in a table of its own rows, read in row order afterwards.
    const bool inLesefolge =
        !kandidaten && static_cast<std::int64_t>(felder_.lesefolge.size()) == felder_.Anzahl();
    const std::size_t n =
        kandidaten ? kandidaten->size() : static_cast<std::size_t>(felder_.Anzahl());
    const auto zeileAn = [&](std::size_t i) {
        return kandidaten    ? (*kandidaten)[i]
               : inLesefolge ? felder_.lesefolge[i]
                             : static_cast<std::int32_t>(i);
    };
    const unsigned teile = TeileFuer(n, JeTeilMindestens);
    std::vector<std::uint8_t> getroffen(static_cast<std::size_t>(felder_.Anzahl()), 0);
    Nebeneinander(teile).Ausfuehren([&](unsigned t) {
        // Room for every column folded (each byte at most two) and the borders between them.
        std::vector<char> gefaltet(spalten_.size() * (2 * Listentexte::TextHoechstens + 1));
        std::string puffer;
        const std::size_t von = n * t / teile;
        const std::size_t bis = n * (t + 1) / teile;
        for (std::size_t i = von; i < bis; ++i) {
            const std::int32_t zeile = zeileAn(i);
            char* ende = gefaltet.data();
            for (std::size_t s = 0; s < spalten_.size(); ++s) {
                ende += FilterfaltungSchreiben(ende, Text(zeile, s, puffer));
                *ende++ = Spaltengrenze;
            }
            const auto laenge = static_cast<std::size_t>(ende - gefaltet.data());
            bool alle = true;
            for (const std::string& wort : woerter) {
                if (::memmem(gefaltet.data(), laenge, wort.data(), wort.size()) == nullptr) {
                    alle = false;
                    break;
                }
            }
            getroffen[static_cast<std::size_t>(zeile)] = alle;
        }
    });
    std::vector<std::int32_t> treffer;
    if (kandidaten) {
        for (const std::int32_t z : *kandidaten) {
            if (getroffen[static_cast<std::size_t>(z)]) {
                treffer.push_back(z);
            }
        }
    } else {
        for (std::size_t z = 0; z < getroffen.size(); ++z) {
            if (getroffen[z]) {
                treffer.push_back(static_cast<std::int32_t>(z));
            }
        }
    }
    return treffer;
}

void Listenansicht::sichtbarBilden() {
    const std::vector<std::int32_t>* folge = nullptr;
    if (sortierspalte_) {
        folge = absteigend_ ? &absteigend_folge_ : &folgen_.at(*sortierspalte_).folge;
    }
    sichtbar_.clear();
    if (filterkette_.empty()) {
        alle_ = true;
        return;
    }
    alle_ = false;
    const std::vector<std::int32_t>& treffer = filterkette_.back().treffer;
    if (!folge) {
        sichtbar_ = treffer;
        return;
    }
    std::vector<std::uint8_t> getroffen(static_cast<std::size_t>(felder_.Anzahl()), 0);
    for (const std::int32_t z : treffer) {
        getroffen[static_cast<std::size_t>(z)] = 1;
    }
    sichtbar_.reserve(treffer.size());
    for (const std::int32_t z : *folge) {
        if (getroffen[static_cast<std::size_t>(z)]) {
            sichtbar_.push_back(z);
        }
    }
}

std::int64_t Listenansicht::Anzahl() const {
    return alle_ ? felder_.Anzahl() : static_cast<std::int64_t>(sichtbar_.size());
}

std::int32_t Listenansicht::Zeile(std::int64_t stelle) const {
    const auto i = static_cast<std::size_t>(stelle);
    if (!alle_) {
        return sichtbar_[i];
    }
    if (!sortierspalte_) {
        return static_cast<std::int32_t>(stelle);
    }
    return absteigend_ ? absteigend_folge_[i] : folgen_.at(*sortierspalte_).folge[i];
}

std::optional<std::int64_t> Listenansicht::Stelle(std::int32_t zeile) const {
    if (zeile < 0 || zeile >= felder_.Anzahl()) {
        return std::nullopt;
    }
    if (alle_ && !sortierspalte_) {
        return zeile;
    }
    const std::int64_t n = Anzahl();
    for (std::int64_t i = 0; i < n; ++i) {
        if (Zeile(i) == zeile) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t Listenansicht::Speicher() const {
    std::size_t s = sichtbar_.capacity() * sizeof(std::int32_t) +
                    absteigend_folge_.capacity() * sizeof(std::int32_t);
    for (const auto& [spalte, f] : folgen_) {
        s += f.folge.capacity() * sizeof(std::int32_t) + f.gleichVorher.capacity();
    }
    for (const Filterstand& f : filterkette_) {
        s += f.treffer.capacity() * sizeof(std::int32_t);
    }
    return s;
}

}  // namespace folian
