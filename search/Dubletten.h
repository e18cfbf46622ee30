// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Duplicates: whether a card describes a book that the card file already holds. Two cards are
// the same book when
//   - their ISBN fields name the same ISBN (an ISBN-10 and its ISBN-13 alike; IsbnVergleichsform
//     in Isbn.h), or
//   - their Titel and their Autor are equal once case, spacing and the spelling of umlauts
//     ("Müller" = "MUELLER", "Straße" = "Strasse") are left aside (Vereinheitlicht); a card
//     without a Titel is never compared this way.
//
// Three uses:
//   DublettenSuchen       one card against a card file (the question before a card is saved);
//   Dublettenverzeichnis  many cards against a card file and each other (an import into an
//                         existing card file): built in one pass, then asked per card;
//   DublettenGruppieren   every group of cards of one card file that are the same book.
// Each reads the card file in one pass in the order of the data file, side by side on a large
// card file (Dateilauf.h), under its shared lock. Cards that a damaged card file does not let
// the pass read are left out: whatever adds a card refuses such a card file anyway.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/Dateinamen.h"
#include "store/Saetze.h"

namespace folian {

// Why two cards are taken for the same book (both may hold).
struct Dublettengrund {
    bool isbn = false;
    bool titelUndAutor = false;
};

// A text of a card (Windows-1252) as titles and authors are compared: letters in lower case
// (ASCII and the accented letters of Windows-1252), ä ö ü as ae oe ue, ß as ss, without blanks,
// tabs and no-break spaces.
std::string Vereinheitlicht(std::string_view text);

// What a card is compared by.
struct Dublettenschluessel {
    std::optional<std::string> isbn;        // IsbnVergleichsform of the ISBN field
    std::optional<std::string> titelAutor;  // Titel and Autor vereinheitlicht; none without Titel

    bool Leer() const { return !isbn && !titelAutor; }
};
Dublettenschluessel SchluesselDerKarte(const TKarte& karte);

// The reasons for which `a` and `b` are the same book; none when they are not.
std::optional<Dublettengrund> Vergleichen(const Dublettenschluessel& a,
                                          const Dublettenschluessel& b);

// A card that is the same book as the one asked about.
struct Dublette {
    std::int64_t nummer;    // the index position of the card, or the caller's number (Aufnehmen)
    std::string matchCode;  // Windows-1252
    Dublettengrund grund;
};

// The cards of the card file `dateien` that are the same book as `karte`, in index order. A card
// file without a tag file (no card yet) holds none.
std::vector<Dublette> DublettenSuchen(const Kartendateien& dateien, const TKarte& karte);

// The keys of many cards, asked one card at a time.
class Dublettenverzeichnis {
  public:
    Dublettenverzeichnis() = default;
    // Every card of the card file, each under its index position. None without a tag file.
    explicit Dublettenverzeichnis(const Kartendateien& dateien);

    // The cards taken in so far that are the same book as `karte`, ascending by number.
    std::vector<Dublette> Finden(const TKarte& karte) const;
    // Takes in `karte` under `nummer` (an import: a number of its own for each card it adds).
    void Aufnehmen(std::int64_t nummer, const TKarte& karte);

    std::size_t Groesse() const { return eintraege_.size(); }

  private:
    struct Eintrag {
        std::int64_t nummer;
        std::string matchCode;
        Dublettenschluessel schluessel;
    };
    std::vector<Eintrag> eintraege_;
    std::unordered_multimap<std::string, std::size_t> nachIsbn_;
    std::unordered_multimap<std::string, std::size_t> nachTitelAutor_;
};

// A group of two or more cards of one card file that are the same book, each joined to another
// of the group by at least one reason.
struct Dublettengruppe {
    std::vector<std::int32_t> positionen;  // ascending
    Dublettengrund grund;                  // the reasons that join cards of the group
};

// Every group of the card file, ordered by their first position.
std::vector<Dublettengruppe> DublettenGruppieren(const Kartendateien& dateien);

}  // namespace folian
