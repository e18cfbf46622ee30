// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Kartenbildung.h"

#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

constexpr std::size_t FeldAnzahl = Kartenfelder.size();
constexpr std::string_view Trenner = "; ";
constexpr std::string_view Zeilenende = "\r\n";

bool wahr(std::string_view text) {
    const std::string_view t = Getrimmt(text);
    return !(t.empty() || t == "0" || t == "nein" || t == "Nein" || t == "false" || t == "False" ||
             t == "no" || t == "No" || t == "n" || t == "N");
}

// The German name of a field for the report, as the card window captions it.
std::string_view feldname(Feld feld) {
    switch (feld) {
        case Feld::Autor:
            return "Autor(en)";
        case Feld::Gelvon:
            return "Geliehen von";
        case Feld::Rueck:
            return "Rückgabetermin";
        case Feld::Verlan:
            return "Verliehen an";
        case Feld::Verlam:
            return "Verliehen am";
        default:
            return Beschreibung(feld).name;
    }
}

// `text` without line breaks, for a line of the remark.
void einzeilig(std::string& text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
}

}  // namespace

std::string Weggefallen(std::string_view cp1252) {
    constexpr std::size_t Hoechstens = 40;
    std::string text = Cp1252NachUtf8(cp1252.substr(0, Hoechstens));
    einzeilig(text);
    return "\u201E" + text + (cp1252.size() > Hoechstens ? "\u2026" : "") + "\u201C";
}

void Kartenbildung::feldSetzen(Feld feld, std::string_view utf8, Kartenbefund& befund) {
    Umschreiben(utf8, umschrift_);
    const std::string_view name = feldname(feld);
    if (!umschrift_.ersetzt.empty()) {
        befund.verluste.push_back(std::string(name) + ": " +
                                  ErsetzungenBeschreiben(umschrift_.ersetzt));
        ++befund.umschrieben;
    } else if (umschrift_.ungueltigesUtf8) {
        befund.verluste.push_back(std::string(name) +
                                  ": Bytes, die kein UTF-8 sind, durch „?“ ersetzt");
        ++befund.umschrieben;
    }
    std::string_view text = umschrift_.text;
    const std::size_t maximum = Beschreibung(feld).maximum;
    if (text.size() > maximum) {
        std::size_t laenge = maximum;
        // A line break is never cut between its CR and its LF.
        if (feld == Feld::Bemerkung && text[laenge - 1] == '\r' && text[laenge] == '\n') {
            --laenge;
        }
        befund.verluste.push_back(
            std::string(name) + " auf " + std::to_string(maximum) +
            " Zeichen gekürzt, weggefallen: " + Weggefallen(text.substr(laenge)));
        ++befund.gekuerzt;
        text = text.substr(0, laenge);
    }
    befund.karte.TextSetzen(feld, text);
}

void Kartenbildung::Bilden(const Quellsatz& satz, Kartenbefund& befund) {
    befund.karte = TKarte{};
    befund.verluste.assign(satz.Verluste().begin(), satz.Verluste().end());
    befund.gekuerzt = befund.umschrieben = befund.inBemerkung = befund.nichtUebernommen = 0;
    befund.weggelassen.clear();
    befund.leer = false;
    texte_.resize(FeldAnzahl);
    for (std::string& t : texte_) {
        t.clear();
    }
    zusaetze_.clear();
    bool markiert = false;
    for (std::size_t i = 0; i < satz.Anzahl(); ++i) {
        const Quellwert& w = satz.Wert(i);
        switch (w.ziel.art) {
            case Zielart::Kartenfeld: {
                std::string& t = texte_[static_cast<std::size_t>(w.ziel.feld)];
                if (!t.empty()) {
                    t += w.ziel.feld == Feld::Bemerkung ? Zeilenende : Trenner;
                }
                t += w.wert;
                break;
            }
            case Zielart::Markiert:
                markiert = wahr(w.wert);
                break;
            case Zielart::Zusatz:
                zusaetze_.push_back(&w);
                break;
            case Zielart::Weglassen:
                befund.weggelassen.push_back(&w);
                break;
        }
    }
    befund.karte.MarkiertSetzen(markiert ? 1 : 0);

    for (const Feldbeschreibung& f : Kartenfelder) {
        if (f.feld != Feld::MatchCode && f.feld != Feld::Bemerkung) {
            const std::string& t = texte_[static_cast<std::size_t>(f.feld)];
            if (!t.empty()) {
                feldSetzen(f.feld, t, befund);
            }
        }
    }

    // The MatchCode of the record, or the proposal of the save.
    const std::string& matchCode = texte_[static_cast<std::size_t>(Feld::MatchCode)];
    if (!matchCode.empty() || satz.matchCodeVorhanden) {
        feldSetzen(Feld::MatchCode, matchCode, befund);
    } else {
        const TKarte& k = befund.karte;
        std::string vorschlag(k.Text(Feld::Titel));
        if (!vorschlag.empty() && !k.Text(Feld::Untertitel).empty()) {
            vorschlag += ", ";
            vorschlag += k.Text(Feld::Untertitel);
        }
        for (const Feld ersatz : {Feld::Untertitel, Feld::Autor, Feld::ISBN}) {
            if (vorschlag.empty()) {
                vorschlag = k.Text(ersatz);
            }
        }
        befund.karte.TextSetzen(Feld::MatchCode, vorschlag);
    }

    // The remark: its own text, then the lines of the values without a field.
    const std::string& bemerkung = texte_[static_cast<std::size_t>(Feld::Bemerkung)];
    if (!bemerkung.empty()) {
        feldSetzen(Feld::Bemerkung, bemerkung, befund);
    }
    if (!zusaetze_.empty()) {
        bemerkung_.assign(befund.karte.Text(Feld::Bemerkung));
        const std::size_t maximum = Beschreibung(Feld::Bemerkung).maximum;
        for (const Quellwert* w : zusaetze_) {
            zeile_ = w->bezeichnung + ": " + w->wert;
            einzeilig(zeile_);
            Umschreiben(zeile_, umschrift_);
            const std::size_t noetig =
                umschrift_.text.size() + (bemerkung_.empty() ? 0 : Zeilenende.size());
            if (bemerkung_.size() + noetig > maximum) {
                befund.verluste.push_back(w->bezeichnung +
                                          " nicht übernommen (die Bemerkung ist "
                                          "voll): " +
                                          Weggefallen(umschrift_.text));
                ++befund.nichtUebernommen;
                continue;
            }
            if (!umschrift_.ersetzt.empty()) {
                befund.verluste.push_back(w->bezeichnung + ": " +
                                          ErsetzungenBeschreiben(umschrift_.ersetzt));
                ++befund.umschrieben;
            }
            if (!bemerkung_.empty()) {
                bemerkung_ += Zeilenende;
            }
            bemerkung_ += umschrift_.text;
            ++befund.inBemerkung;
        }
        befund.karte.TextSetzen(Feld::Bemerkung, bemerkung_);
    }

    bool leer = !markiert;
    for (const Feldbeschreibung& f : Kartenfelder) {
        leer = leer && befund.karte.Text(f.feld).empty();
    }
    befund.leer = leer;
}

}  // namespace folian::austausch
