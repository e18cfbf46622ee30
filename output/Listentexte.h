// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the card list: per row the three texts of a column set, kept as the
// Windows-1252 bytes they are. All rows share one byte area in which a row is three short
// strings (length byte, bytes); a table gives per row where its strings begin (4 bytes a row,
// one more for areas beyond 4 GiB). The rows can be filled in any order: the list fills them
// while it reads the data file front to back, each row at its index position, so every text is
// copied once, from the card record to its place.
//
// The area and the table are pages of their own (Seitenbereich.h): reserving room for the
// longest texts costs no memory until it is written, the area grows without copying, and what is
// left over after the filling is given back.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "output/Seitenbereich.h"

namespace folian {

class Listentexte {
  public:
    static constexpr int Spalten = 3;
    // No card field is longer; a longer text is cut.
    static constexpr std::size_t TextHoechstens = 255;

    Listentexte() = default;
    Listentexte(Listentexte&& andere) noexcept;
    Listentexte& operator=(Listentexte&& andere) noexcept;

    // `anzahl` empty rows, to be filled by `Eintragen` in any order, and room for
    // `bytesJeZeile` bytes (three length bytes and the texts) per row; the room grows where it
    // is too small. Rows kept so far are dropped.
    void Vorbereiten(std::int64_t anzahl, std::size_t bytesJeZeile);
    // Room for `anzahl` rows to be appended (a guess of their texts' size).
    void Reservieren(std::int64_t anzahl);

    // The texts of row `zeile` (below Anzahl()), filled once.
    void Eintragen(std::int64_t zeile, const std::array<std::string_view, Spalten>& texte) {
        std::size_t laenge = Spalten;
        for (const std::string_view text : texte) {
            laenge += text.size() < TextHoechstens ? text.size() : TextHoechstens;
        }
        if (laenge > bereich_.Groesse() - belegt_) {
            wachsen(laenge);
        }
        anfangSetzen(static_cast<std::size_t>(zeile), belegt_);
        char* ziel = bereich_.Daten() + belegt_;
        for (const std::string_view text : texte) {
            const std::size_t n = text.size() < TextHoechstens ? text.size() : TextHoechstens;
            *ziel++ = static_cast<char>(static_cast<unsigned char>(n));
            if (n > 0) {  // an empty view may have no bytes at all
                std::memcpy(ziel, text.data(), n);
            }
            ziel += n;
        }
        belegt_ += laenge;
    }
    // A short string as a record holds it: a length byte, then `maximum` bytes, all readable.
    struct Kurztext {
        const std::uint8_t* feld;
        std::size_t maximum;  // below 256; a length byte above it is read as the maximum
    };
    // The same from short strings in a record. A text of a field of 16 bytes or more is copied
    // in blocks of 16 bytes, the last one reaching back over bytes already copied.
    void Eintragen(std::int64_t zeile, const std::array<Kurztext, Spalten>& texte) {
        const std::size_t platz = Platz(texte);
        if (platz > bereich_.Groesse() - belegt_) {
            wachsen(platz);
        }
        anfangSetzen(static_cast<std::size_t>(zeile), belegt_);
        belegt_ += kopieren(bereich_.Daten() + belegt_, texte);
    }

    // Filling side by side: after `Vorbereiten`, the area is split into one stretch per part,
    // stretch `t` with room for `zeilenJeTeil[t]` rows of at most `bytesJeZeile` bytes. The
    // parts fill their rows at the same time, each with `Eintragen(teil, ...)` into its own
    // stretch; `TeileAbschliessen` ends the filling. The room a stretch leaves unused stays
    // between the stretches, never written, and takes no memory.
    void TeileVorbereiten(const std::vector<std::size_t>& zeilenJeTeil, std::size_t bytesJeZeile);
    void Eintragen(unsigned teil, std::int64_t zeile, const std::array<Kurztext, Spalten>& texte) {
        Teil& t = teile_[teil];
        anfangSetzen(static_cast<std::size_t>(zeile), t.belegt);
        t.belegt += kopieren(bereich_.Daten() + t.belegt, texte);
    }
    void TeileAbschliessen();

    // One more row at the end.
    void Anhaengen(const std::array<std::string_view, Spalten>& texte);

    // Keeps the first `anzahl` rows, and gives back the pages of the area behind its texts.
    void Kuerzen(std::int64_t anzahl);

    std::int64_t Anzahl() const { return static_cast<std::int64_t>(zeilen_); }
    // The text of a cell; empty outside the rows and columns.
    std::string_view Text(std::int64_t zeile, int spalte) const;
    // The memory the texts hold: the bytes of the area in use and the table.
    std::size_t Speicher() const;

  private:
    // What copying `texte` writes at most: each field's bytes.
    static std::size_t Platz(const std::array<Kurztext, Spalten>& texte) {
        constexpr std::size_t Block = 16;
        std::size_t platz = 0;
        for (const Kurztext& t : texte) {
            const std::size_t l = 1 + (t.feld[0] > t.maximum ? t.maximum : t.feld[0]);
            platz += t.maximum + 1 >= Block && l < Block ? Block : l;
        }
        return platz;
    }
    // Copies the three short strings to `ziel`; returns the bytes they take.
    static std::size_t kopieren(char* ziel, const std::array<Kurztext, Spalten>& texte) {
        constexpr std::size_t Block = 16;
        char* const anfang = ziel;
        for (std::size_t i = 0; i < Spalten; ++i) {
            const Kurztext& t = texte[i];
            const std::uint8_t* quelle = t.feld;
            const std::size_t l = 1 + (t.feld[0] > t.maximum ? t.maximum : t.feld[0]);
            if (t.maximum + 1 < Block) {
                std::memcpy(ziel, quelle, l);
            } else if (l <= Block) {
                std::memcpy(ziel, quelle, Block);
            } else {
                for (std::size_t j = 0; j + Block < l; j += Block) {
                    std::memcpy(ziel + j, quelle + j, Block);
                }
                std::memcpy(ziel + l - Block, quelle + l - Block, Block);
            }
            *ziel = static_cast<char>(static_cast<unsigned char>(l - 1));
            ziel += l;
        }
        return static_cast<std::size_t>(ziel - anfang);
    }

    void anfangSetzen(std::size_t zeile, std::size_t anfang) {
        reinterpret_cast<std::uint32_t*>(anfaenge_.Daten())[zeile] =
            static_cast<std::uint32_t>(anfang);
        if (breit_) {
            reinterpret_cast<std::uint8_t*>(hoch_.Daten())[zeile] =
                static_cast<std::uint8_t>(anfang >> 32);
        }
    }
    std::size_t anfang(std::size_t zeile) const {
        std::size_t a = reinterpret_cast<const std::uint32_t*>(anfaenge_.Daten())[zeile];
        if (breit_) {
            a |= static_cast<std::size_t>(
                     reinterpret_cast<const std::uint8_t*>(hoch_.Daten())[zeile])
                 << 32;
        }
        return a;
    }
    // Makes room for `mehr` bytes behind the texts.
    void wachsen(std::size_t mehr);
    // Gives the area `bytes` of room and the tables room for `zeilen` rows.
    void bemessen(std::size_t bytes, std::size_t zeilen);

    Seitenbereich bereich_;   // the texts
    std::size_t belegt_ = 0;  // bytes of the area in use
    std::size_t zeilen_ = 0;  // rows
    Seitenbereich anfaenge_;  // per row: the low 32 bits of its offset
    Seitenbereich hoch_;      // per row: the bits above, once the area needs them
    bool breit_ = false;      // the area has room beyond 4 GiB: hoch_ is kept
    struct Teil {
        std::size_t anfang;  // where its stretch begins in the area
        std::size_t belegt;  // where its next row goes
    };
    std::vector<Teil> teile_;  // while parts fill side by side
    std::size_t luecken_ = 0;  // bytes of the area between the stretches, never written
};

}  // namespace folian
