// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lending overview: the cards lent out ("Verliehen an" filled, with "Verliehen am") and
// the cards borrowed ("Geliehen von" filled, with "Rückgabetermin"), each list sorted by its
// date, and which borrowed cards are overdue on a reference date.
//
// The lending fields are free text. A date in them is read only in the forms a user types it
// (TT.MM.JJJJ, TT.MM.JJ, T.M.JJ); anything else is "no date" and is listed as such, never
// guessed. This is a selection of cards by their content like the searches, and plain core, so
// that a window can list it as the tool does.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Saetze.h"

namespace folian {

struct Datum {
    int jahr = 1;
    int monat = 1;
    int tag = 1;
    auto operator<=>(const Datum&) const = default;
};

// A date typed as day, month and year joined by dots: day and month with one or two digits, the
// year with four digits or two (TT.MM.JJJJ, TT.MM.JJ, T.M.JJ, also T.M.JJJJ); blanks in front
// and behind are allowed, nothing else. The day must exist in that month of the Gregorian
// calendar (29.02. only in leap years). A two-digit year is the year ending in those digits
// from 80 years before to 19 years after `bezugsjahr` (with 2026: 46 is 1946, 45 is 2045), so
// a lending date of the last decades and a return date of the next years are both read right.
// None for anything that is no such date: "1.2.", "31.4.26", "bald", "1.2.2026 abends".
std::optional<Datum> DatumLesen(std::string_view text, int bezugsjahr);

// "TT.MM.JJJJ" and "JJJJ-MM-TT".
std::string DatumAlsText(const Datum& d);
std::string DatumIso(const Datum& d);

// Today's date in the local time zone.
Datum HeutigesDatum();

// The days from `von` to `bis`, negative when `bis` lies before `von`.
std::int64_t TageZwischen(const Datum& von, const Datum& bis);
// The date `tage` days after `d` (before it for a negative number).
Datum TageSpaeter(const Datum& d, std::int64_t tage);

// After how many weeks a lent-out book counts as long away, unless the user sets another number.
inline constexpr int LangeWegWochenVorgabe = 8;

// A book lent out on `verliehenAm` is long away on `stichtag` at least `wochen` weeks later; a
// borrowed book whose return date lies before `stichtag` is overdue. No date: neither.
bool IstLangeWeg(const std::optional<Datum>& verliehenAm, const Datum& stichtag, int wochen);
bool IstUeberfaellig(const std::optional<Datum>& rueckgabe, const Datum& stichtag);

// One card of the overview. Texts are the card's Windows-1252 bytes.
struct Ausleiheintrag {
    std::int32_t position = 0;  // index position, from 0
    std::string matchCode;
    std::string titel;
    std::string autor;
    std::string person;      // "Verliehen an" or "Geliehen von"
    std::string datumstext;  // "Verliehen am" or "Rückgabetermin", as stored
    std::optional<Datum> datum;
    bool ueberfaellig = false;  // borrowed, and the return date lies before the reference date
    // Lent out on a date at least the weeks of "long away" before the reference date.
    bool langeWeg = false;
};

struct Ausleihuebersicht {
    Datum stichtag;
    std::vector<Ausleiheintrag> verliehen;  // empty with `nurUeberfaellig`
    std::vector<Ausleiheintrag> geliehen;   // with `nurUeberfaellig` only the overdue ones
    // With `nurUeberfaellig`: the borrowed cards left out because their return date is empty
    // or no date, so nobody can tell whether they are overdue.
    std::int64_t ohneRueckgabedatum = 0;
};

// The overview with only the overdue borrowed cards (and the count of those whose return date is
// empty or no date), as Ausleihsammler::Ergebnis(true) gives it.
Ausleihuebersicht NurUeberfaellige(const Ausleihuebersicht& alle);

// Whether a card's lending fields say that it is lent out ("Verliehen an" filled) or borrowed
// ("Geliehen von" filled): a field counts as filled when it holds anything but blanks.
bool IstVerliehen(const TKarte& karte);
bool IstGeliehen(const TKarte& karte);

// Collects the overview card by card, in any order (each card with its index position). Each list
// is sorted by its date, the earliest first; the cards whose date field is empty or no date follow,
// in index order, as do cards of equal dates. A lent-out card is long away `langeWegWochen` weeks
// after its lending date.
class Ausleihsammler {
  public:
    explicit Ausleihsammler(Datum stichtag, int langeWegWochen = LangeWegWochenVorgabe)
        : stichtag_(stichtag), langeWegWochen_(langeWegWochen) {}

    void Karte(std::int32_t position, const TKarte& karte);
    // Takes over what another collector (of other cards, with the same reference date) found, so
    // that parts of a pass can collect side by side.
    void Uebernehmen(Ausleihsammler&& anderer);
    Ausleihuebersicht Ergebnis(bool nurUeberfaellig) const;

  private:
    Datum stichtag_;
    int langeWegWochen_;
    std::vector<Ausleiheintrag> verliehen_;
    std::vector<Ausleiheintrag> geliehen_;
};

}  // namespace folian
