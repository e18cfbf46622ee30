// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Isbnpruefung.h"

#include <algorithm>
#include <iterator>

#include "search/Kartendurchgang.h"

namespace folian {

std::vector<FehlerhafteIsbn> FehlerhafteIsbnsSuchen(const Kartendateien& dateien) {
    std::vector<std::vector<FehlerhafteIsbn>> teile;
    AlleKartenBesuchen(
        dateien, [&teile](unsigned n) { teile.resize(n); },
        [&teile](unsigned teil, std::int32_t position, const TKarte& karte) {
            const std::string_view isbn = karte.Text(Feld::ISBN);
            if (isbn.empty()) {
                return;
            }
            Isbnbefund befund = IsbnPruefen(isbn);
            if (befund.zustand == IsbnZustand::Gueltig || befund.zustand == IsbnZustand::Leer) {
                return;
            }
            teile[teil].push_back(FehlerhafteIsbn{position,
                                                  std::string(karte.Text(Feld::MatchCode)),
                                                  std::string(isbn), std::move(befund)});
        });
    std::vector<FehlerhafteIsbn> alle;
    for (auto& teil : teile) {
        std::move(teil.begin(), teil.end(), std::back_inserter(alle));
    }
    std::sort(alle.begin(), alle.end(), [](const FehlerhafteIsbn& a, const FehlerhafteIsbn& b) {
        return a.position < b.position;
    });
    return alle;
}

}  // namespace folian
