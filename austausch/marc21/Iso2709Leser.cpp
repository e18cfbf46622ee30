// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Quellsatz.h"
#include "austausch/marc21/Marc21Leser.h"

#include <algorithm>

namespace folian::austausch {

namespace {

constexpr char Feldende = '\x1E';
constexpr char Satzende = '\x1D';
constexpr std::size_t Leaderlaenge = 24;
constexpr std::size_t Hoechstlaenge = 99999;
constexpr std::size_t Stueckgroesse = 256 * 1024;

bool ziffern(std::string_view text) {
    return NurZiffern(text);
}

std::size_t zahl(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

}  // namespace

bool SiehtAusWieIso2709(std::string_view anfang) {
    if (anfang.size() < Leaderlaenge || !ziffern(anfang.substr(0, 5))) {
        return false;
    }
    if (anfang.substr(20, 4) == "4500") {
        return true;
    }
    const std::size_t laenge = zahl(anfang.substr(0, 5));
    return laenge >= Leaderlaenge && laenge <= anfang.size() && anfang[laenge - 1] == Satzende;
}

Iso2709Leser::Iso2709Leser(Bytequelle& quelle) : quelle_(quelle) {}

bool Iso2709Leser::auffuellen(std::size_t bis) {
    while (puffer_.size() - pos_ < bis && !ende_) {
        if (pos_ > 0) {
            puffer_.erase(0, pos_);
            versatz_ += pos_;
            pos_ = 0;
        }
        const std::size_t alt = puffer_.size();
        puffer_.resize(alt + Stueckgroesse);
        const std::size_t n = quelle_.Lesen(puffer_.data() + alt, Stueckgroesse);
        puffer_.resize(alt + n);
        ende_ = n == 0;
    }
    return puffer_.size() - pos_ >= bis;
}

bool Iso2709Leser::Naechster(Marc21Satz& satz, std::string& fehler) {
    fehler.clear();
    // Line ends, blanks and end-of-text marks between records (some programs write them).
    for (;;) {
        if (!auffuellen(1)) {
            return false;
        }
        const char c = puffer_[pos_];
        if (c == '\r' || c == '\n' || c == ' ' || c == '\x1A' || c == '\0') {
            ++pos_;
            continue;
        }
        break;
    }
    ++nummer_;
    const std::uint64_t anfang = versatz_ + pos_;
    const std::string stelle =
        "Datensatz " + std::to_string(nummer_) + " (ab Byte " + std::to_string(anfang) + ")";
    auffuellen(Leaderlaenge);
    const std::string_view kopf = std::string_view(puffer_).substr(pos_, 5);
    std::size_t laenge = ziffern(kopf) && kopf.size() == 5 ? zahl(kopf) : 0;
    // The record ends at its terminator where the length says; where it does not (a length
    // counted in characters instead of bytes, a damaged one), at the next terminator.
    if (laenge < Leaderlaenge || !auffuellen(laenge) || puffer_[pos_ + laenge - 1] != Satzende) {
        auffuellen(Hoechstlaenge + 1);
        const std::size_t ende = puffer_.find(Satzende, pos_);
        if (ende == std::string::npos || ende - pos_ + 1 > Hoechstlaenge) {
            const std::size_t rest = std::min(puffer_.size() - pos_, Hoechstlaenge + 1);
            pos_ += rest;
            fehler = stelle + (ende_ && puffer_.size() == pos_
                                   ? " ist abgeschnitten: die Datei endet vor seinem Ende."
                                   : " hat kein Satzende und wird übersprungen.");
            return true;
        }
        laenge = ende - pos_ + 1;
    }
    const std::string_view daten = std::string_view(puffer_).substr(pos_, laenge);
    pos_ += laenge;
    satz.Leeren();
    satz.nummer = nummer_;
    std::string grund;
    if (!satzZerlegen(daten, satz, grund)) {
        fehler = stelle + ": " + grund;
    }
    return true;
}

bool Iso2709Leser::satzZerlegen(std::string_view satz, Marc21Satz& ziel,
                                std::string& fehler) const {
    if (satz.size() < Leaderlaenge + 2) {
        fehler = "Der Datensatz ist zu kurz für einen MARC-Datensatz.";
        return false;
    }
    ziel.LeaderSetzen(satz.substr(0, Leaderlaenge));
    const std::string_view basisText = satz.substr(12, 5);
    if (!ziffern(basisText)) {
        fehler = "Die Basisadresse der Daten im Leader ist keine Zahl.";
        return false;
    }
    const std::size_t basis = zahl(basisText);
    if (basis <= Leaderlaenge || basis > satz.size()) {
        fehler = "Die Basisadresse der Daten liegt außerhalb des Datensatzes.";
        return false;
    }
    // The directory: entries of 12 bytes up to its field terminator in front of the data.
    std::size_t verzeichnisEnde = basis - 1;
    if (satz[verzeichnisEnde] != Feldende) {
        verzeichnisEnde = satz.find(Feldende, Leaderlaenge);
        if (verzeichnisEnde == std::string_view::npos || verzeichnisEnde >= basis) {
            fehler = "Das Verzeichnis der Felder ist beschädigt.";
            return false;
        }
    }
    const std::string_view verzeichnis = satz.substr(Leaderlaenge, verzeichnisEnde - Leaderlaenge);
    if (verzeichnis.size() % 12 != 0) {
        fehler =
            "Das Verzeichnis der Felder ist beschädigt (seine Länge ist kein Vielfaches "
            "von 12).";
        return false;
    }
    const std::string_view daten = satz.substr(basis);
    for (std::size_t e = 0; e < verzeichnis.size(); e += 12) {
        const std::string_view eintrag = verzeichnis.substr(e, 12);
        const std::string_view tag = eintrag.substr(0, 3);
        if (!ziffern(eintrag.substr(3, 9))) {
            fehler = "Der Verzeichniseintrag des Feldes " + std::string(tag) + " ist beschädigt.";
            return false;
        }
        const std::size_t laenge = zahl(eintrag.substr(3, 4));
        const std::size_t anfang = zahl(eintrag.substr(7, 5));
        if (anfang + laenge > daten.size() || laenge == 0) {
            fehler = "Das Feld " + std::string(tag) + " reicht über das Ende des Datensatzes.";
            return false;
        }
        std::string_view feld = daten.substr(anfang, laenge);
        if (feld.back() == Feldende) {
            feld.remove_suffix(1);
        }
        const bool kontrollfeld = tag.size() == 3 && tag[0] == '0' && tag[1] == '0';
        if (kontrollfeld) {
            ziel.Kontrollfeld(tag, feld);
        } else {
            const char ind1 = feld.size() > 0 && feld[0] != Unterfeldzeichen ? feld[0] : ' ';
            const char ind2 = feld.size() > 1 && feld[1] != Unterfeldzeichen ? feld[1] : ' ';
            const std::size_t ab = std::min(feld.find(Unterfeldzeichen), feld.size());
            ziel.DatenfeldRoh(tag, ind1, ind2, feld.substr(ab));
        }
    }
    return true;
}

}  // namespace folian::austausch
