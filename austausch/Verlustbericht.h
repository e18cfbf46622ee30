// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report of an import: one line for each card that lost something (cut, transliterated,
// dropped for want of room in the remark), for each record that could not be read or was not
// taken, notes about the whole file, and at the end a line of what was left out on purpose and
// the line of counts. The lines go to a sink as they come (standard error of `kartei`, the
// window's report), so a large import keeps none of them in memory.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "austausch/Kartenbildung.h"
#include "austausch/Quellsatz.h"

namespace folian::austausch {

class Verlustbericht {
  public:
    using Ausgabe = std::function<void(std::string_view zeile)>;
    explicit Verlustbericht(Ausgabe ausgabe);

    // A card that was built from `satz`; reports its losses, counts it.
    void Karte(const Quellsatz& satz, const Kartenbefund& befund);
    // A card that was built but not taken (a duplicate skipped, a record without any text).
    void NichtGenommen(const Quellsatz& satz, const Kartenbefund& befund, std::string_view grund);
    // A record that could not be read.
    void Unlesbar(const Quellsatz& satz);
    // Reading had to stop here (German message naming the place).
    void Abbruch(std::string_view meldung);
    void Hinweis(std::string_view text);

    std::int64_t Karten() const { return karten_; }
    std::int64_t UnlesbareSaetze() const { return unlesbar_; }
    std::int64_t Verluste() const { return gekuerzt_ + umschrieben_ + nichtUebernommen_; }
    std::int64_t Dubletten() const { return dubletten_; }

    // Writes the closing lines: what was left out on purpose, then the counts. `geschrieben`
    // says whether the cards were written (false: nothing was written, and why is the line's
    // end), `abgebrochen` that the user stopped it.
    void Abschliessen(bool geschrieben, bool abgebrochen);

    // The label of a record in the report: "Zeile 12 („Der Stechlin“)".
    static std::string Stelle(const Quellsatz& satz, const Kartenbefund* befund);

  private:
    void zaehlen(const Kartenbefund& befund);
    // Every line leaves as valid UTF-8, whatever a damaged file gave it to quote.
    void ausgeben(std::string_view zeile) const;

    Ausgabe ausgabe_;
    std::int64_t karten_ = 0;
    std::int64_t gekuerzt_ = 0;
    std::int64_t umschrieben_ = 0;
    std::int64_t inBemerkung_ = 0;
    std::int64_t nichtUebernommen_ = 0;
    std::int64_t unlesbar_ = 0;
    std::int64_t ohneAngaben_ = 0;
    std::int64_t dubletten_ = 0;
    bool abbruch_ = false;
    // What was left out on purpose, by name: counted in a list in the order first seen, which
    // the records of one file mostly follow (so that the next name is most often the next in
    // the list), with the map to find the others.
    std::vector<std::pair<std::string, std::int64_t>> weggelassen_;
    std::unordered_map<std::string, std::size_t> weggelassenStelle_;
};

}  // namespace folian::austausch
