// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Quellsatz.h"

#include <algorithm>

namespace folian::austausch {

namespace {

bool leerzeichen(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string_view Getrimmt(std::string_view text) {
    for (;;) {
        if (!text.empty() && leerzeichen(static_cast<unsigned char>(text.front()))) {
            text.remove_prefix(1);
        } else if (text.starts_with("\xC2\xA0")) {  // no-break space
            text.remove_prefix(2);
        } else {
            break;
        }
    }
    for (;;) {
        if (!text.empty() && leerzeichen(static_cast<unsigned char>(text.back()))) {
            text.remove_suffix(1);
        } else if (text.ends_with("\xC2\xA0")) {
            text.remove_suffix(2);
        } else {
            break;
        }
    }
    return text;
}

bool NurZiffern(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view VierZiffern(std::string_view text) {
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
        if (NurZiffern(text.substr(i, 4))) {
            return text.substr(i, 4);
        }
    }
    return {};
}

void Quellsatz::Leeren() {
    stelle.clear();
    fehler.clear();
    matchCodeVorhanden = false;
    anzahl_ = 0;
    verluste_.clear();
}

void Quellsatz::Hinzufuegen(std::string_view quelle, std::string_view wert, Ziel ziel,
                            std::string_view bezeichnung) {
    if (wert.empty()) {
        return;
    }
    if (anzahl_ == werte_.size()) {
        werte_.emplace_back();
    }
    Quellwert& w = werte_[anzahl_++];
    w.quelle.assign(quelle);
    w.ziel = ziel;
    if (ziel.art == Zielart::Weglassen) {
        // Only counted by its name: neither its text nor a label is needed.
        w.bezeichnung.clear();
        w.wert.clear();
        return;
    }
    w.bezeichnung.assign(bezeichnung.empty() ? quelle : bezeichnung);
    w.wert.assign(wert);
}

}  // namespace folian::austausch
