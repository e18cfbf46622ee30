// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Ausleihe.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>

#include "search/Suchtext.h"
#include "store/Feld.h"

namespace folian {

namespace {

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits from `i`; its value and length, `i` moved behind it.
int zahlLesen(std::string_view text, std::size_t& i, std::size_t& laenge) {
    int wert = 0;
    laenge = 0;
    while (i < text.size() && ziffer(text[i]) && laenge < 5) {
        wert = wert * 10 + (text[i] - '0');
        ++i;
        ++laenge;
    }
    return wert;
}

bool schaltjahr(int jahr) {
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

int tageImMonat(int jahr, int monat) {
    static constexpr int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return monat == 2 && schaltjahr(jahr) ? 29 : tage[monat - 1];
}

bool gefuellt(std::string_view text) {
    return !OhneLeerzeichen(text).empty();
}

// By date, those without one behind; equal dates in index order, whatever order the cards
// came in.
void sortieren(std::vector<Ausleiheintrag>& liste) {
    std::sort(liste.begin(), liste.end(), [](const Ausleiheintrag& a, const Ausleiheintrag& b) {
        if (a.datum && b.datum && *a.datum != *b.datum) {
            return *a.datum < *b.datum;
        }
        if (a.datum.has_value() != b.datum.has_value()) {
            return a.datum.has_value();
        }
        return a.position < b.position;
    });
}

}  // namespace

std::optional<Datum> DatumLesen(std::string_view text, int bezugsjahr) {
    text = OhneLeerzeichen(text);
    std::size_t i = 0;
    std::size_t laenge = 0;
    Datum d;
    d.tag = zahlLesen(text, i, laenge);
    if (laenge < 1 || laenge > 2 || i >= text.size() || text[i] != '.') {
        return std::nullopt;
    }
    ++i;
    d.monat = zahlLesen(text, i, laenge);
    if (laenge < 1 || laenge > 2 || i >= text.size() || text[i] != '.') {
        return std::nullopt;
    }
    ++i;
    const int jahr = zahlLesen(text, i, laenge);
    if ((laenge != 2 && laenge != 4) || i != text.size()) {
        return std::nullopt;
    }
    if (laenge == 4) {
        d.jahr = jahr;
    } else {
        const int anfang = bezugsjahr - 80;  // the first year of the hundred years
        d.jahr = anfang - ((anfang % 100) + 100) % 100 + jahr;
        if (d.jahr < anfang) {
            d.jahr += 100;
        }
    }
    if (d.jahr < 1 || d.monat < 1 || d.monat > 12 || d.tag < 1 ||
        d.tag > tageImMonat(d.jahr, d.monat)) {
        return std::nullopt;
    }
    return d;
}

std::string DatumAlsText(const Datum& d) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", d.tag, d.monat, d.jahr);
    return puffer;
}

std::string DatumIso(const Datum& d) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d", d.jahr, d.monat, d.tag);
    return puffer;
}

Datum HeutigesDatum() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm ortszeit{};
    localtime_r(&jetzt, &ortszeit);
    return {ortszeit.tm_year + 1900, ortszeit.tm_mon + 1, ortszeit.tm_mday};
}

namespace {

// Days since 1 March of the year 0 of the proleptic Gregorian calendar, as the common formula
// for civil dates has it.
std::int64_t tagesnummer(const Datum& d) {
    const std::int64_t j = d.jahr - (d.monat <= 2 ? 1 : 0);
    const std::int64_t aera = (j >= 0 ? j : j - 399) / 400;
    const std::int64_t jahrDerAera = j - aera * 400;
    const std::int64_t m = d.monat + (d.monat > 2 ? -3 : 9);
    const std::int64_t tagDesJahres = (153 * m + 2) / 5 + d.tag - 1;
    const std::int64_t tagDerAera =
        jahrDerAera * 365 + jahrDerAera / 4 - jahrDerAera / 100 + tagDesJahres;
    return aera * 146097 + tagDerAera;
}

Datum ausTagesnummer(std::int64_t n) {
    const std::int64_t aera = (n >= 0 ? n : n - 146096) / 146097;
    const std::int64_t tagDerAera = n - aera * 146097;
    const std::int64_t jahrDerAera =
        (tagDerAera - tagDerAera / 1460 + tagDerAera / 36524 - tagDerAera / 146096) / 365;
    const std::int64_t tagDesJahres =
        tagDerAera - (365 * jahrDerAera + jahrDerAera / 4 - jahrDerAera / 100);
    const std::int64_t m = (5 * tagDesJahres + 2) / 153;
    Datum d;
    d.tag = static_cast<int>(tagDesJahres - (153 * m + 2) / 5 + 1);
    d.monat = static_cast<int>(m < 10 ? m + 3 : m - 9);
    d.jahr = static_cast<int>(jahrDerAera + aera * 400 + (d.monat <= 2 ? 1 : 0));
    return d;
}

}  // namespace

std::int64_t TageZwischen(const Datum& von, const Datum& bis) {
    return tagesnummer(bis) - tagesnummer(von);
}

Datum TageSpaeter(const Datum& d, std::int64_t tage) {
    return ausTagesnummer(tagesnummer(d) + tage);
}

bool IstLangeWeg(const std::optional<Datum>& verliehenAm, const Datum& stichtag, int wochen) {
    return verliehenAm && TageZwischen(*verliehenAm, stichtag) >= 7 * std::int64_t{wochen};
}

bool IstUeberfaellig(const std::optional<Datum>& rueckgabe, const Datum& stichtag) {
    return rueckgabe && *rueckgabe < stichtag;
}

bool IstVerliehen(const TKarte& karte) {
    return gefuellt(karte.Text(Feld::Verlan));
}

bool IstGeliehen(const TKarte& karte) {
    return gefuellt(karte.Text(Feld::Gelvon));
}

void Ausleihsammler::Karte(std::int32_t position, const TKarte& karte) {
    const auto eintrag = [&](Feld person, Feld datum) {
        Ausleiheintrag e;
        e.position = position;
        e.matchCode = karte.Text(Feld::MatchCode);
        e.titel = karte.Text(Feld::Titel);
        e.autor = karte.Text(Feld::Autor);
        e.person = karte.Text(person);
        e.datumstext = karte.Text(datum);
        e.datum = DatumLesen(e.datumstext, stichtag_.jahr);
        return e;
    };
    if (IstVerliehen(karte)) {
        Ausleiheintrag e = eintrag(Feld::Verlan, Feld::Verlam);
        e.langeWeg = IstLangeWeg(e.datum, stichtag_, langeWegWochen_);
        verliehen_.push_back(std::move(e));
    }
    if (IstGeliehen(karte)) {
        Ausleiheintrag e = eintrag(Feld::Gelvon, Feld::Rueck);
        e.ueberfaellig = IstUeberfaellig(e.datum, stichtag_);
        geliehen_.push_back(std::move(e));
    }
}

void Ausleihsammler::Uebernehmen(Ausleihsammler&& anderer) {
    verliehen_.insert(verliehen_.end(), std::make_move_iterator(anderer.verliehen_.begin()),
                      std::make_move_iterator(anderer.verliehen_.end()));
    geliehen_.insert(geliehen_.end(), std::make_move_iterator(anderer.geliehen_.begin()),
                     std::make_move_iterator(anderer.geliehen_.end()));
    anderer.verliehen_.clear();
    anderer.geliehen_.clear();
}

Ausleihuebersicht Ausleihsammler::Ergebnis(bool nurUeberfaellig) const {
    Ausleihuebersicht u;
    u.stichtag = stichtag_;
    u.verliehen = verliehen_;
    u.geliehen = geliehen_;
    sortieren(u.verliehen);
    sortieren(u.geliehen);
    return nurUeberfaellig ? NurUeberfaellige(u) : u;
}

Ausleihuebersicht NurUeberfaellige(const Ausleihuebersicht& alle) {
    Ausleihuebersicht u;
    u.stichtag = alle.stichtag;
    for (const Ausleiheintrag& e : alle.geliehen) {
        if (e.ueberfaellig) {
            u.geliehen.push_back(e);
        } else if (!e.datum) {
            ++u.ohneRueckgabedatum;
        }
    }
    return u;
}

}  // namespace folian
