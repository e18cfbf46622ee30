// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Verlustbericht.h"

#include <algorithm>
#include <vector>

#include "austausch/Umschrift.h"
#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

std::string anzahl(std::int64_t n, std::string_view eins, std::string_view mehrere) {
    return std::to_string(n) + " " + std::string(n == 1 ? eins : mehrere);
}

}  // namespace

Verlustbericht::Verlustbericht(Ausgabe ausgabe) : ausgabe_(std::move(ausgabe)) {}

void Verlustbericht::ausgeben(std::string_view zeile) const {
    ausgabe_(Utf8Bereinigt(zeile));
}

std::string Verlustbericht::Stelle(const Quellsatz& satz, const Kartenbefund* befund) {
    std::string stelle = satz.stelle.empty() ? "Eintrag" : satz.stelle;
    if (befund != nullptr) {
        std::string name = Cp1252NachUtf8(befund->karte.Text(Feld::MatchCode));
        if (name.empty()) {
            name = Cp1252NachUtf8(befund->karte.Text(Feld::Titel));
        }
        if (!name.empty()) {
            stelle += " (\u201E" + name + "\u201C)";
        }
    }
    return stelle;
}

void Verlustbericht::zaehlen(const Kartenbefund& befund) {
    gekuerzt_ += befund.gekuerzt;
    umschrieben_ += befund.umschrieben;
    inBemerkung_ += befund.inBemerkung;
    nichtUebernommen_ += befund.nichtUebernommen;
    std::size_t vermutet = 0;
    for (const Quellwert* w : befund.weggelassen) {
        if (vermutet < weggelassen_.size() && weggelassen_[vermutet].first == w->quelle) {
            ++weggelassen_[vermutet++].second;
            continue;
        }
        const auto [stelle, neu] = weggelassenStelle_.try_emplace(w->quelle, weggelassen_.size());
        if (neu) {
            weggelassen_.emplace_back(w->quelle, 0);
        }
        ++weggelassen_[stelle->second].second;
        vermutet = stelle->second + 1;
    }
}

void Verlustbericht::Karte(const Quellsatz& satz, const Kartenbefund& befund) {
    ++karten_;
    zaehlen(befund);
    if (befund.verluste.empty()) {
        return;
    }
    std::string zeile = Stelle(satz, &befund) + ": ";
    for (std::size_t i = 0; i < befund.verluste.size(); ++i) {
        zeile += (i > 0 ? "; " : "") + befund.verluste[i];
    }
    ausgeben(zeile + ".");
}

void Verlustbericht::NichtGenommen(const Quellsatz& satz, const Kartenbefund& befund,
                                   std::string_view grund) {
    if (befund.leer) {
        ++ohneAngaben_;
    } else {
        ++dubletten_;
    }
    ausgeben(Stelle(satz, &befund) + " nicht übernommen: " + std::string(grund));
}

void Verlustbericht::Unlesbar(const Quellsatz& satz) {
    ++unlesbar_;
    ausgeben((satz.stelle.empty() ? "" : satz.stelle + ": ") + satz.fehler);
}

void Verlustbericht::Abbruch(std::string_view meldung) {
    abbruch_ = true;
    ausgeben(meldung);
}

void Verlustbericht::Hinweis(std::string_view text) {
    ausgeben("Hinweis: " + std::string(text));
}

void Verlustbericht::Abschliessen(bool geschrieben, bool abgebrochen) {
    if (!weggelassen_.empty()) {
        std::vector<std::pair<std::string, std::int64_t>> liste = weggelassen_;
        std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        std::string zeile = "Ohne Feld auf der Karte, nicht übernommen: ";
        for (std::size_t i = 0; i < liste.size(); ++i) {
            zeile += (i > 0 ? ", " : "") + liste[i].first + " (" + std::to_string(liste[i].second) +
                     "\u00D7)";
        }
        ausgeben(zeile + ".");
    }
    std::string summe;
    if (geschrieben) {
        summe = anzahl(karten_, "Karte", "Karten") + " importiert";
    } else {
        summe = "Nichts importiert (" + anzahl(karten_, "Karte", "Karten") + " gelesen)";
    }
    summe += ": " + anzahl(gekuerzt_, "Text gekürzt", "Texte gekürzt") + ", " +
             std::to_string(umschrieben_) + " umschrieben, " +
             anzahl(inBemerkung_, "Angabe in der Bemerkung", "Angaben in der Bemerkung") + ", " +
             std::to_string(nichtUebernommen_) + " nicht übernommen";
    if (unlesbar_ > 0) {
        summe += ", " + anzahl(unlesbar_, "Eintrag unlesbar", "Einträge unlesbar");
    }
    if (dubletten_ > 0) {
        summe += ", " + anzahl(dubletten_, "Dublette übersprungen", "Dubletten übersprungen");
    }
    if (ohneAngaben_ > 0) {
        summe += ", " + anzahl(ohneAngaben_, "Eintrag ohne Angaben", "Einträge ohne Angaben");
    }
    if (abgebrochen) {
        summe += "; abgebrochen, die Kartei ist unverändert";
    } else if (!geschrieben && (unlesbar_ > 0 || abbruch_)) {
        summe += "; wegen der Fehler ist nichts geschrieben";
    }
    ausgeben(summe + ".");
}

}  // namespace folian::austausch
