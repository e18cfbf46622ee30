// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Pruefvermerk.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "store/Dateisystem.h"
#include "store/Kartenpruefung.h"

namespace folian {

namespace {

constexpr std::string_view Kennwort = "folian-pruefvermerk-3";
constexpr std::size_t VermerkeHoechstens = 32;
constexpr std::size_t DateiHoechstens = 64 * 1024;

std::optional<std::string> vermerkdatei() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') {
        return std::string(cache) + "/folian/pruefvermerke";
    }
    const char* heim = std::getenv("HOME");
    if (heim != nullptr && heim[0] == '/') {
        return std::string(heim) + "/.cache/folian/pruefvermerke";
    }
    return std::nullopt;
}

// The three files' states; none when one of them cannot be asked or lies on a file system
// whose times of change a program can set.
std::optional<std::array<Dateisystem::Dateizustand, 3>> zustaende(const Kartendateien& d) {
    std::array<Dateisystem::Dateizustand, 3> z;
    const std::array<const std::string*, 3> namen{&d.Datendatei, &d.Indexdatei, &d.Tagdatei};
    for (std::size_t i = 0; i < z.size(); ++i) {
        const auto art = Dateisystem::Dateisystemart(*namen[i]);
        const auto e = Dateisystem::Zustand(*namen[i]);
        if (!art || !Dateisystem::EigeneUmstellzeit(*art) || !e) {
            return std::nullopt;
        }
        z[i] = *e;
    }
    return z;
}

// The version of the check's rules and the states as one line of numbers; the first three are
// the note's key.
std::string zeile(const std::array<Dateisystem::Dateizustand, 3>& z) {
    std::string text = std::to_string(Pruefregelfassung) + ' ';
    for (const auto& e : z) {
        for (const auto zahl :
             {static_cast<std::int64_t>(e.kennung.geraet),
              static_cast<std::int64_t>(e.kennung.knoten), e.groesse, e.geaendert, e.umgestellt}) {
            text += std::to_string(zahl);
            text += ' ';
        }
    }
    text.pop_back();
    return text;
}

// The noted lines (after the first line, which names the format).
std::vector<std::string> vermerke(const std::string& datei) {
    std::vector<std::string> zeilen;
    const auto inhalt = Dateisystem::NotizLesen(datei, DateiHoechstens);
    if (!inhalt) {
        return zeilen;
    }
    std::istringstream ein(*inhalt);
    std::string zeile;
    if (!std::getline(ein, zeile) || zeile != Kennwort) {
        return zeilen;
    }
    while (std::getline(ein, zeile) && zeilen.size() < VermerkeHoechstens) {
        zeilen.push_back(zeile);
    }
    return zeilen;
}

// The data file's identity in a line (its second and third number): a note of the same card
// file, of whatever version, is replaced by a new one.
std::string_view kennung(std::string_view zeile) {
    const std::size_t anfang = zeile.find(' ');
    if (anfang == std::string_view::npos) {
        return {};
    }
    std::size_t ende = zeile.find(' ', anfang + 1);
    ende = ende == std::string_view::npos ? ende : zeile.find(' ', ende + 1);
    return zeile.substr(anfang + 1, ende == std::string_view::npos ? ende : ende - anfang - 1);
}

}  // namespace

std::optional<Datennummernbereich> AlsGesundVermerkt(const Kartendateien& d) {
    const auto datei = vermerkdatei();
    const auto jetzt = zustaende(d);
    if (!datei || !jetzt) {
        return std::nullopt;
    }
    const std::string gesucht = zeile(*jetzt) + ' ';
    for (const std::string& z : vermerke(*datei)) {
        if (!z.starts_with(gesucht)) {
            continue;
        }
        // Behind the states: whether the index is empty, its least and its greatest number.
        std::istringstream rest(z.substr(gesucht.size()));
        int leer = 0;
        Datennummernbereich b;
        if (rest >> leer >> b.kleinste >> b.groesste && (leer == 0 || leer == 1) &&
            (rest >> std::ws).eof()) {
            b.leer = leer == 1;
            return b;
        }
    }
    return std::nullopt;
}

void AlsGesundVermerken(const Kartendateien& d, const Datennummernbereich& nummern) {
    const auto datei = vermerkdatei();
    const auto jetzt = zustaende(d);
    if (!datei || !jetzt) {
        return;
    }
    // The latest time of change of the three files. A file system whose times carry no
    // fraction of a second could give a change within the same second the same time.
    std::int64_t spaetestens = 0;
    for (const auto& e : *jetzt) {
        if (e.umgestellt % 1'000'000'000 == 0 || e.geaendert % 1'000'000'000 == 0) {
            return;
        }
        spaetestens = std::max({spaetestens, e.umgestellt, e.geaendert});
    }
    // Any later change gets a later time only once the clock has passed the latest one.
    for (int runde = 0; Dateisystem::GrobeUhrzeit() <= spaetestens; ++runde) {
        if (runde == 250) {
            return;  // the clock stands or runs behind the files' times
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Changed meanwhile: not by us, so not known sound.
    if (zustaende(d) != jetzt) {
        return;
    }
    const std::string neu = zeile(*jetzt) + ' ' + (nummern.leer ? "1 " : "0 ") +
                            std::to_string(nummern.kleinste) + ' ' +
                            std::to_string(nummern.groesste);
    std::string inhalt(Kennwort);
    inhalt += '\n';
    inhalt += neu;
    inhalt += '\n';
    std::size_t behalten = 1;
    for (const std::string& z : vermerke(*datei)) {
        if (behalten < VermerkeHoechstens && kennung(z) != kennung(neu)) {
            inhalt += z;
            inhalt += '\n';
            ++behalten;
        }
    }
    Dateisystem::NotizSchreiben(*datei, inhalt);
}

}  // namespace folian
