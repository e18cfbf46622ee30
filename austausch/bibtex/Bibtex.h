// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BibTeX (Bibtexfelder.h): the reader of .bib files (entries in braces or parentheses, values
// in braces or quotation marks, numbers, @string macros and "#" concatenation, @comment and
// @preamble passed over) and the writer of one @book entry per card.
//
// An entry whose braces do not balance is reported with its key and line; the reader takes up
// again at the next line that begins an entry, so the entries behind it are read.

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "austausch/Kartenschreiber.h"
#include "austausch/Satzquelle.h"
#include "store/Lesepuffer.h"
#include "store/Textdatei.h"

namespace folian::austausch {

class BibtexQuelle : public Satzquelle {
  public:
    BibtexQuelle(const std::string& datei, const Leseoptionen& optionen);
    bool Naechster(Quellsatz& satz) override;
    std::uint64_t Gelesen() const override { return gelesen_; }
    std::uint64_t Groesse() const override { return groesse_; }

  private:
    struct Eintrag {
        std::string typ;  // lower case
        std::string schluessel;
        std::vector<std::pair<std::string, std::string>> felder;  // lower-case name, raw UTF-8
        std::int64_t zeile = 0;
    };
    int naechstes();
    int ansehen(std::size_t abstand = 0) { return datei_.Ansehen(abstand); }
    void leerraum();
    bool eintragsanfangVoraus();
    std::string wort();
    // Reads an entry behind "@"; false with `fehler` set for a damaged one.
    bool eintragLesen(Eintrag& eintrag, std::string& fehler);
    bool wertLesen(std::string& wert, char ende, std::string& fehler);
    std::string alsUtf8(std::string roh) const;
    void abbilden(const Eintrag& eintrag, Quellsatz& satz);

    Lesepuffer datei_;
    std::uint64_t gelesen_ = 0;
    std::uint64_t groesse_ = 0;
    std::int64_t zeile_ = 1;
    std::int64_t nummer_ = 0;
    bool windows1252_ = false;
    bool utf8Pflicht_ = false;
    std::map<std::string, std::string> makros_;
    Eintrag eintrag_;
};

// The key of a card's entry: the first author's surname, the digits of the year and the first
// word of the title that is no article, in lower-case ASCII, umlauts as ae, oe, ue, ss, name and
// word at most 20 letters each ("fontane1898stechlin"); "karte" when they are all empty.
std::string BibtexSchluessel(const TKarte& karte);

class BibtexSchreiber : public Kartenschreiber {
  public:
    explicit BibtexSchreiber(const std::string& ziel);
    void Karte(const TKarte& karte, std::int64_t position) override;
    void Abschliessen() override;

  private:
    Textschreiber datei_;
    std::unordered_set<std::string> schluessel_;
    std::unordered_map<std::string, int> naechsterZusatz_;
    std::string text_;
};

}  // namespace folian::austausch
