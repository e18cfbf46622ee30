// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/Stromausfall.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace folian::test {

namespace {

struct Knoten {
    Bytes aktuell;
    Bytes dauerhaft;
};

struct Verzeichnisop {
    Protokollart art;  // Oeffnen (a file created), Umbenennen or Loeschen
    std::string name;
    std::string ziel;
    std::size_t knoten = 0;
};

std::string ordnerVon(const std::string& name) {
    const auto schnitt = name.find_last_of('/');
    return schnitt == std::string::npos ? std::string(".") : name.substr(0, schnitt);
}

std::string normal(const std::string& name) {
    std::string n = std::filesystem::path(name).lexically_normal().string();
    while (n.size() > 1 && n.back() == '/') {
        n.pop_back();
    }
    return n;
}

void anwenden(std::map<std::string, std::size_t>& namen, const Verzeichnisop& op) {
    switch (op.art) {
        case Protokollart::Oeffnen:
            namen[op.name] = op.knoten;
            break;
        case Protokollart::Umbenennen:
            if (const auto it = namen.find(op.name); it != namen.end()) {
                const std::size_t k = it->second;
                namen.erase(it);
                namen[op.ziel] = k;
            }
            break;
        case Protokollart::Loeschen:
            namen.erase(op.name);
            break;
        default:
            break;
    }
}

class Modell {
  public:
    explicit Modell(const Dateistand& anfang) {
        for (const auto& [name, bytes] : anfang) {
            knoten_.push_back({bytes, bytes});
            namen_[name] = knoten_.size() - 1;
            dauerhaft_[name] = knoten_.size() - 1;
        }
    }

    void Ausfuehren(const Protokolleintrag& e) {
        switch (e.art) {
            case Protokollart::Oeffnen: {
                const std::string name = normal(e.name);
                if (const auto it = namen_.find(name); it != namen_.end()) {
                    if (e.flags & O_TRUNC) {
                        knoten_[it->second].aktuell.clear();
                    }
                    fds_[e.fd] = it->second;
                } else {
                    knoten_.push_back({});
                    namen_[name] = knoten_.size() - 1;
                    offen_.push_back({Protokollart::Oeffnen, name, {}, knoten_.size() - 1});
                    fds_[e.fd] = knoten_.size() - 1;
                }
                break;
            }
            case Protokollart::Schreiben: {
                Bytes& b = knoten_[fds_.at(e.fd)].aktuell;
                const auto ende = static_cast<std::size_t>(e.versatz) + e.daten.size();
                if (b.size() < ende) {
                    b.resize(ende, 0);
                }
                std::copy(e.daten.begin(), e.daten.end(),
                          b.begin() + static_cast<std::ptrdiff_t>(e.versatz));
                break;
            }
            case Protokollart::Kuerzen:
                knoten_[fds_.at(e.fd)].aktuell.resize(static_cast<std::size_t>(e.versatz), 0);
                break;
            case Protokollart::Synchronisieren: {
                Knoten& k = knoten_[fds_.at(e.fd)];
                k.dauerhaft = k.aktuell;
                break;
            }
            case Protokollart::Umbenennen: {
                const Verzeichnisop op{e.art, normal(e.name), normal(e.ziel), 0};
                anwenden(namen_, op);
                offen_.push_back(op);
                break;
            }
            case Protokollart::Loeschen: {
                const Verzeichnisop op{e.art, normal(e.name), {}, 0};
                anwenden(namen_, op);
                offen_.push_back(op);
                break;
            }
            case Protokollart::Verzeichnis: {
                const std::string ordner = normal(e.name);
                std::vector<Verzeichnisop> rest;
                for (const Verzeichnisop& op : offen_) {
                    if (ordnerVon(op.art == Protokollart::Umbenennen ? op.ziel : op.name) ==
                        ordner) {
                        anwenden(dauerhaft_, op);
                    } else {
                        rest.push_back(op);
                    }
                }
                offen_ = rest;
                break;
            }
        }
    }

    // Every state a power cut now may leave.
    void Zustaende(std::set<Dateistand>& ergebnis) const {
        const std::size_t p = std::min<std::size_t>(offen_.size(), 12);
        for (std::uint32_t auswahl = 0; auswahl < (1u << p); ++auswahl) {
            std::map<std::string, std::size_t> namen = dauerhaft_;
            for (std::size_t i = 0; i < p; ++i) {
                if (auswahl & (1u << i)) {
                    anwenden(namen, offen_[i]);
                }
            }
            std::vector<std::string> unsicher;
            for (const auto& [name, k] : namen) {
                if (knoten_[k].aktuell != knoten_[k].dauerhaft) {
                    unsicher.push_back(name);
                }
            }
            const std::size_t u = std::min<std::size_t>(unsicher.size(), 8);
            for (std::uint32_t verlust = 0; verlust < (1u << u); ++verlust) {
                Dateistand stand;
                for (const auto& [name, k] : namen) {
                    stand[name] = knoten_[k].aktuell;
                }
                for (std::size_t i = 0; i < u; ++i) {
                    if (verlust & (1u << i)) {
                        stand[unsicher[i]] = knoten_[namen.at(unsicher[i])].dauerhaft;
                    }
                }
                ergebnis.insert(std::move(stand));
            }
        }
    }

  private:
    std::vector<Knoten> knoten_;
    std::map<std::string, std::size_t> namen_;      // as the running program sees them
    std::map<std::string, std::size_t> dauerhaft_;  // as the disk holds them
    std::vector<Verzeichnisop> offen_;              // not yet flushed
    std::map<int, std::size_t> fds_;
};

}  // namespace

std::vector<Dateistand> Stromausfallzustaende(const Dateistand& anfang,
                                              const std::vector<Protokolleintrag>& protokoll) {
    Modell modell(anfang);
    std::set<Dateistand> zustaende;
    modell.Zustaende(zustaende);
    for (const Protokolleintrag& e : protokoll) {
        modell.Ausfuehren(e);
        modell.Zustaende(zustaende);
    }
    return {zustaende.begin(), zustaende.end()};
}

Dateistand VerzeichnisLesen(const std::string& verzeichnis) {
    Dateistand stand;
    for (const auto& e : std::filesystem::directory_iterator(verzeichnis)) {
        if (e.is_regular_file()) {
            stand[normal(e.path().string())] = DateiLesen(e.path().string());
        }
    }
    return stand;
}

void VerzeichnisSchreiben(const std::string& verzeichnis, const Dateistand& stand) {
    for (const auto& e : std::filesystem::directory_iterator(verzeichnis)) {
        std::filesystem::remove_all(e.path());
    }
    for (const auto& [name, bytes] : stand) {
        DateiSchreiben(name, bytes);
    }
}

}  // namespace folian::test
