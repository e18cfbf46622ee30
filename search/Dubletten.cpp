// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Dubletten.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "search/Isbn.h"
#include "search/Kartendurchgang.h"

namespace folian {

namespace {

// What each byte of Windows-1252 becomes: up to two bytes, none for the spacing left out.
struct Ersatz {
    std::array<char, 2> zeichen{};
    std::uint8_t laenge = 1;
};

constexpr std::array<Ersatz, 256> ErsatzTafel() {
    std::array<Ersatz, 256> t{};
    for (int b = 0; b < 256; ++b) {
        int klein = b;
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
            klein = b + 0x20;  // ASCII and À ... Þ
        } else if (b == 0x8A || b == 0x8C || b == 0x8E) {
            klein = b + 0x10;  // Š Œ Ž
        } else if (b == 0x9F) {
            klein = 0xFF;  // Ÿ
        }
        t[static_cast<std::size_t>(b)].zeichen[0] = static_cast<char>(klein);
    }
    const auto zwei = [&t](int b, char x, char y) {
        t[static_cast<std::size_t>(b)] = Ersatz{{x, y}, 2};
    };
    zwei(0xC4, 'a', 'e');
    zwei(0xE4, 'a', 'e');
    zwei(0xD6, 'o', 'e');
    zwei(0xF6, 'o', 'e');
    zwei(0xDC, 'u', 'e');
    zwei(0xFC, 'u', 'e');
    zwei(0xDF, 's', 's');
    for (const int leer : {0x20, 0x09, 0xA0}) {
        t[static_cast<std::size_t>(leer)].laenge = 0;
    }
    return t;
}

constexpr std::array<Ersatz, 256> Tafel = ErsatzTafel();

// Writes the unified `text` to `ziel` (room for twice its length) and returns its length.
std::size_t vereinheitlichenNach(std::string_view text, char* ziel) {
    std::size_t n = 0;
    for (const char c : text) {
        const Ersatz& e = Tafel[static_cast<unsigned char>(c)];
        ziel[n] = e.zeichen[0];
        ziel[n + 1] = e.zeichen[1];
        n += e.laenge;
    }
    return n;
}

constexpr char Trenner = '\x1F';

// Titel and Autor unified into `puffer`; an empty view without Titel.
using Titelpuffer = std::array<char, 2 * 255 + 1 + 2 * 255>;
std::string_view titelAutorNach(const TKarte& karte, Titelpuffer& puffer) {
    const std::size_t titel = vereinheitlichenNach(karte.Text(Feld::Titel), puffer.data());
    if (titel == 0) {
        return {};
    }
    puffer[titel] = Trenner;
    const std::size_t autor =
        vereinheitlichenNach(karte.Text(Feld::Autor), puffer.data() + titel + 1);
    return {puffer.data(), titel + 1 + autor};
}

}  // namespace

std::string Vereinheitlicht(std::string_view text) {
    std::string ergebnis(2 * text.size() + 2, '\0');
    ergebnis.resize(vereinheitlichenNach(text, ergebnis.data()));
    return ergebnis;
}

Dublettenschluessel SchluesselDerKarte(const TKarte& karte) {
    Dublettenschluessel s;
    s.isbn = IsbnVergleichsform(karte.Text(Feld::ISBN));
    Titelpuffer puffer;
    const std::string_view titelAutor = titelAutorNach(karte, puffer);
    if (!titelAutor.empty()) {
        s.titelAutor = std::string(titelAutor);
    }
    return s;
}

std::optional<Dublettengrund> Vergleichen(const Dublettenschluessel& a,
                                          const Dublettenschluessel& b) {
    Dublettengrund grund;
    grund.isbn = a.isbn && b.isbn && *a.isbn == *b.isbn;
    grund.titelUndAutor = a.titelAutor && b.titelAutor && *a.titelAutor == *b.titelAutor;
    if (!grund.isbn && !grund.titelUndAutor) {
        return std::nullopt;
    }
    return grund;
}

std::vector<Dublette> DublettenSuchen(const Kartendateien& dateien, const TKarte& karte) {
    const Dublettenschluessel gesucht = SchluesselDerKarte(karte);
    if (gesucht.Leer()) {
        return {};
    }
    std::vector<std::vector<Dublette>> funde;
    AlleKartenBesuchen(
        dateien, [&funde](unsigned teile) { funde.resize(teile); },
        [&](unsigned teil, std::int32_t position, const TKarte& k) {
            Dublettengrund grund;
            if (gesucht.isbn && !k.Text(Feld::ISBN).empty()) {
                const auto isbn = IsbnVergleichsform(k.Text(Feld::ISBN));
                grund.isbn = isbn && *isbn == *gesucht.isbn;
            }
            if (gesucht.titelAutor) {
                Titelpuffer puffer;
                grund.titelUndAutor = titelAutorNach(k, puffer) == *gesucht.titelAutor;
            }
            if (grund.isbn || grund.titelUndAutor) {
                funde[teil].push_back(
                    Dublette{position, std::string(k.Text(Feld::MatchCode)), grund});
            }
        });
    std::vector<Dublette> alle;
    for (auto& teil : funde) {
        std::move(teil.begin(), teil.end(), std::back_inserter(alle));
    }
    std::sort(alle.begin(), alle.end(),
              [](const Dublette& a, const Dublette& b) { return a.nummer < b.nummer; });
    return alle;
}

Dublettenverzeichnis::Dublettenverzeichnis(const Kartendateien& dateien) {
    std::vector<std::vector<Eintrag>> teile;
    AlleKartenBesuchen(
        dateien, [&teile](unsigned n) { teile.resize(n); },
        [&teile](unsigned teil, std::int32_t position, const TKarte& k) {
            Dublettenschluessel s = SchluesselDerKarte(k);
            if (!s.Leer()) {
                teile[teil].push_back(
                    Eintrag{position, std::string(k.Text(Feld::MatchCode)), std::move(s)});
            }
        });
    std::vector<Eintrag> alle;
    for (auto& teil : teile) {
        std::move(teil.begin(), teil.end(), std::back_inserter(alle));
    }
    std::sort(alle.begin(), alle.end(),
              [](const Eintrag& a, const Eintrag& b) { return a.nummer < b.nummer; });
    eintraege_.reserve(alle.size());
    for (Eintrag& e : alle) {
        const std::size_t i = eintraege_.size();
        if (e.schluessel.isbn) {
            nachIsbn_.emplace(*e.schluessel.isbn, i);
        }
        if (e.schluessel.titelAutor) {
            nachTitelAutor_.emplace(*e.schluessel.titelAutor, i);
        }
        eintraege_.push_back(std::move(e));
    }
}

std::vector<Dublette> Dublettenverzeichnis::Finden(const TKarte& karte) const {
    const Dublettenschluessel s = SchluesselDerKarte(karte);
    std::vector<std::size_t> treffer;
    const auto sammeln = [&treffer](const auto& tafel, const std::optional<std::string>& key) {
        if (!key) {
            return;
        }
        const auto [von, bis] = tafel.equal_range(*key);
        for (auto it = von; it != bis; ++it) {
            treffer.push_back(it->second);
        }
    };
    sammeln(nachIsbn_, s.isbn);
    sammeln(nachTitelAutor_, s.titelAutor);
    std::sort(treffer.begin(), treffer.end());
    treffer.erase(std::unique(treffer.begin(), treffer.end()), treffer.end());
    std::vector<Dublette> funde;
    for (const std::size_t i : treffer) {
        const Eintrag& e = eintraege_[i];
        if (const auto grund = Vergleichen(s, e.schluessel)) {
            funde.push_back(Dublette{e.nummer, e.matchCode, *grund});
        }
    }
    std::sort(funde.begin(), funde.end(),
              [](const Dublette& a, const Dublette& b) { return a.nummer < b.nummer; });
    return funde;
}

void Dublettenverzeichnis::Aufnehmen(std::int64_t nummer, const TKarte& karte) {
    Dublettenschluessel s = SchluesselDerKarte(karte);
    if (s.Leer()) {
        return;
    }
    const std::size_t i = eintraege_.size();
    if (s.isbn) {
        nachIsbn_.emplace(*s.isbn, i);
    }
    if (s.titelAutor) {
        nachTitelAutor_.emplace(*s.titelAutor, i);
    }
    eintraege_.push_back(Eintrag{nummer, std::string(karte.Text(Feld::MatchCode)), std::move(s)});
}

std::vector<Dublettengruppe> DublettenGruppieren(const Kartendateien& dateien) {
    // The keys of every card, then cards joined by equal keys (union by the lower position).
    struct Schluesselzeile {
        std::string schluessel;
        std::int32_t position;
        bool isbn;
    };
    std::vector<std::vector<Schluesselzeile>> teile;
    std::int64_t karten = 0;
    AlleKartenBesuchen(
        dateien, [&teile](unsigned n) { teile.resize(n); },
        [&teile](unsigned teil, std::int32_t position, const TKarte& k) {
            Dublettenschluessel s = SchluesselDerKarte(k);
            if (s.isbn) {
                teile[teil].push_back({std::move(*s.isbn), position, true});
            }
            if (s.titelAutor) {
                teile[teil].push_back({std::move(*s.titelAutor), position, false});
            }
        });
    std::vector<Schluesselzeile> zeilen;
    for (auto& teil : teile) {
        std::move(teil.begin(), teil.end(), std::back_inserter(zeilen));
    }
    for (const auto& z : zeilen) {
        karten = std::max<std::int64_t>(karten, static_cast<std::int64_t>(z.position) + 1);
    }
    std::sort(zeilen.begin(), zeilen.end(), [](const Schluesselzeile& a, const Schluesselzeile& b) {
        if (a.isbn != b.isbn) {
            return a.isbn;
        }
        if (a.schluessel != b.schluessel) {
            return a.schluessel < b.schluessel;
        }
        return a.position < b.position;
    });

    std::vector<std::int32_t> vertreter(static_cast<std::size_t>(karten));
    std::iota(vertreter.begin(), vertreter.end(), 0);
    const auto wurzel = [&vertreter](std::int32_t p) {
        while (vertreter[static_cast<std::size_t>(p)] != p) {
            auto& v = vertreter[static_cast<std::size_t>(p)];
            v = vertreter[static_cast<std::size_t>(v)];
            p = v;
        }
        return p;
    };
    std::vector<Dublettengrund> gruende(static_cast<std::size_t>(karten));
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        const Schluesselzeile& a = zeilen[i - 1];
        const Schluesselzeile& b = zeilen[i];
        if (a.isbn != b.isbn || a.schluessel != b.schluessel || a.position == b.position) {
            continue;
        }
        const std::int32_t ra = wurzel(a.position);
        const std::int32_t rb = wurzel(b.position);
        const std::int32_t neu = std::min(ra, rb);
        const std::int32_t alt = std::max(ra, rb);
        vertreter[static_cast<std::size_t>(alt)] = neu;
        Dublettengrund& g = gruende[static_cast<std::size_t>(neu)];
        const Dublettengrund h = gruende[static_cast<std::size_t>(alt)];
        g.isbn = g.isbn || h.isbn || a.isbn;
        g.titelUndAutor = g.titelUndAutor || h.titelUndAutor || !a.isbn;
    }

    std::vector<Dublettengruppe> gruppen;
    std::unordered_map<std::int32_t, std::size_t> gruppeDer;
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(karten); ++p) {
        const std::int32_t r = wurzel(p);
        if (r != p) {
            auto [it, neu] = gruppeDer.try_emplace(r, gruppen.size());
            if (neu) {
                gruppen.push_back(Dublettengruppe{{r}, gruende[static_cast<std::size_t>(r)]});
            }
            gruppen[it->second].positionen.push_back(p);
        }
    }
    // The root of a group is its first position.
    std::sort(gruppen.begin(), gruppen.end(),
              [](const Dublettengruppe& a, const Dublettengruppe& b) {
                  return a.positionen.front() < b.positionen.front();
              });
    return gruppen;
}

}  // namespace folian
