// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/marc21/Marc21Satz.h"

#include <algorithm>

namespace folian::austausch {

bool Unterfelder::Weiter() {
    // Anything in front of the first delimiter is no subfield (a damaged field) and is skipped.
    const std::size_t anfang = rest_.find(Unterfeldzeichen);
    if (anfang == std::string_view::npos || anfang + 1 >= rest_.size()) {
        rest_ = {};
        return false;
    }
    feld_.code = rest_[anfang + 1];
    rest_.remove_prefix(anfang + 2);
    const std::size_t ende = rest_.find(Unterfeldzeichen);
    feld_.wert = rest_.substr(0, ende);
    rest_.remove_prefix(ende == std::string_view::npos ? rest_.size() : ende);
    return true;
}

void Marc21Satz::Leeren() {
    leader_.clear();
    bytes_.clear();
    felder_.clear();
    unicode_ = true;
    nummer = 0;
}

void Marc21Satz::LeaderSetzen(std::string_view leader) {
    leader_.assign(leader);
    unicode_ = leader_.size() > 9 && leader_[9] == 'a';
}

namespace {
void tagSetzen(Marc21Satz::Feld& f, std::string_view tag) {
    for (std::size_t i = 0; i < 3; ++i) {
        f.tag[i] = i < tag.size() ? tag[i] : ' ';
    }
}
}  // namespace

void Marc21Satz::Kontrollfeld(std::string_view tag, std::string_view daten) {
    Feld& f = felder_.emplace_back();
    tagSetzen(f, tag);
    f.kontrollfeld = true;
    f.anfang = static_cast<std::uint32_t>(bytes_.size());
    bytes_ += daten;
    f.laenge = static_cast<std::uint32_t>(daten.size());
}

void Marc21Satz::Datenfeld(std::string_view tag, char ind1, char ind2) {
    Feld& f = felder_.emplace_back();
    tagSetzen(f, tag);
    f.ind1 = ind1;
    f.ind2 = ind2;
    f.anfang = static_cast<std::uint32_t>(bytes_.size());
    f.laenge = 0;
}

void Marc21Satz::Unterfeld(char code, std::string_view wert) {
    if (felder_.empty()) {
        return;
    }
    bytes_ += Unterfeldzeichen;
    bytes_ += code;
    bytes_ += wert;
    felder_.back().laenge += static_cast<std::uint32_t>(2 + wert.size());
}

void Marc21Satz::DatenAnhaengen(std::string_view teil) {
    if (felder_.empty()) {
        return;
    }
    bytes_ += teil;
    felder_.back().laenge += static_cast<std::uint32_t>(teil.size());
}

void Marc21Satz::DatenfeldRoh(std::string_view tag, char ind1, char ind2, std::string_view daten) {
    Datenfeld(tag, ind1, ind2);
    DatenAnhaengen(daten);
}

std::string_view Marc21Satz::Kontrollnummer() const {
    const auto f = std::find_if(felder_.begin(), felder_.end(),
                                [](const Feld& feld) { return feld.TagIst("001"); });
    return f == felder_.end() ? std::string_view{} : Daten(*f);
}

}  // namespace folian::austausch
