// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tellico collections (Tellicofelder.h): the reader of .tc files (a zip archive holding
// tellico.xml) and of Tellico's XML itself, and the writer of a .tc file that Tellico opens as a
// book collection.

#include <memory>
#include <string>
#include <vector>

#include "austausch/Bytequelle.h"
#include "austausch/Kartenschreiber.h"
#include "austausch/Satzquelle.h"
#include "austausch/Xmlscanner.h"

class QTemporaryFile;

namespace folian::austausch {

class TellicoQuelle : public Satzquelle {
  public:
    explicit TellicoQuelle(const std::string& datei);
    ~TellicoQuelle() override;
    bool Naechster(Quellsatz& satz) override;
    std::uint64_t Gelesen() const override { return bytes_->Gelesen(); }
    std::uint64_t Groesse() const override { return bytes_->Groesse(); }

  private:
    struct Felddefinition {
        std::string name;
        std::string titel;
        int typ = 1;
        bool mehrere = false;
    };
    struct Ausleihe {
        std::string name;
        std::string datum;
        std::string faellig;
    };
    struct Zurueckgehalten;
    void kopfLesen();
    bool eintragLesen(Quellsatz& satz);
    void ausleihenLesen();
    const Felddefinition* definition(std::string_view name) const;
    void wertHinzufuegen(std::string_view feld, std::string wert, Quellsatz& satz);

    std::unique_ptr<Bytequelle> bytes_;
    std::unique_ptr<Xmlscanner> xml_;
    std::vector<Felddefinition> felder_;
    bool standardfelder_ = false;
    std::int64_t nummer_ = 0;
    std::vector<std::unique_ptr<Zurueckgehalten>> zurueck_;    // lent entries waiting for loans
    std::vector<std::pair<std::string, Ausleihe>> ausleihen_;  // entry id → loan
    bool eintraegeZuEnde_ = false;
    bool ausleihenGelesen_ = false;
    std::string typAnzeige_;
};

class TellicoSchreiber : public Kartenschreiber {
  public:
    // `titel`: the collection's title (the card file's name).
    TellicoSchreiber(const std::string& ziel, const std::string& titel);
    ~TellicoSchreiber() override;
    void Karte(const TKarte& karte, std::int64_t position) override;
    void Abschliessen() override;

  private:
    void schreiben(std::string_view text);

    std::string ziel_;
    std::unique_ptr<QTemporaryFile> xml_;
    std::string puffer_;
    std::int64_t nummer_ = 0;
    struct Ausleihe {
        std::int64_t eintrag;
        std::string name;
        std::string datum;
        std::string faellig;
    };
    std::vector<Ausleihe> ausleihen_;
};

// A date as the card holds it ("12.3.2021", "2021-03-12") in ISO form for Tellico's loans;
// empty when it is no date.
std::string IsoDatum(std::string_view datum);

}  // namespace folian::austausch
