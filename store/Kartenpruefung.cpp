// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Kartenpruefung.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

#include "store/DateiFehler.h"
#include "store/Dateilauf.h"
#include "store/Dateisystem.h"
#include "store/Grossspeicher.h"
#include "store/Indexersetzung.h"
#include "store/Kartenzugriff.h"
#include "store/MatchCode.h"
#include "store/Namenssuche.h"
#include "store/Nebeneinander.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

class Sammler {
  public:
    Sammler(Pruefergebnis& e, std::size_t max) : e_(e), max_(max) {}
    void operator()(std::string text) {
        if (e_.probleme.size() < max_) {
            e_.probleme.push_back(std::move(text));
        } else {
            ++e_.weitereProbleme;
        }
    }

  private:
    Pruefergebnis& e_;
    std::size_t max_;
};

std::string zitat(std::string_view cp1252) {
    return "\"" + Cp1252NachUtf8(cp1252) + "\"";
}

}  // namespace

Pruefergebnis KarteiPruefen(const Kartendateien& d, std::size_t maxProbleme) {
    Pruefergebnis e;
    Sammler sammeln(e, maxProbleme);
    const auto problem = [&](std::string text) { sammeln(std::move(text)); };

    if (Dateisystem::Existiert(Ersatzname(d.Indexdatei)) ||
        Dateisystem::Existiert(Ersatzname(d.Tagdatei)) ||
        Dateisystem::Existiert(Datenersatzname(d.Indexdatei)) ||
        Dateisystem::Existiert(Ersetzungsmarke(d.Indexdatei))) {
        problem(
            "Eine unterbrochene Ersetzung von Dateien der Kartei liegt vor; sie wird beim "
            "nächsten Öffnen der Kartei vervollständigt oder zurückgenommen.");
    }

    const auto tagGroesse = Dateisystem::Groesse(d.Tagdatei);
    const auto indexGroesse = Dateisystem::Groesse(d.Indexdatei);
    const auto datenGroesse = Dateisystem::Groesse(d.Datendatei);
    if (!tagGroesse) {
        problem("Die Tagdatei fehlt: " + d.Tagdatei + ".");
    }
    if (!indexGroesse) {
        problem("Die Indexdatei fehlt: " + d.Indexdatei + ".");
    }
    if (!datenGroesse) {
        problem("Die Datendatei fehlt: " + d.Datendatei + ".");
    }
    if (!tagGroesse || !indexGroesse || !datenGroesse) {
        return e;
    }

    std::optional<std::int32_t> tagWert;
    if (*tagGroesse != static_cast<std::int64_t>(TagGroesse)) {
        problem("Die Tagdatei ist " + std::to_string(*tagGroesse) + " Bytes groß statt 4.");
    }
    if (*tagGroesse >= static_cast<std::int64_t>(TagGroesse)) {
        Satzdatei tag(d.Tagdatei, TagGroesse, Oeffnungsart::Lesen);
        std::array<std::uint8_t, TagGroesse> b{};
        tag.Lesen(0, b);
        tagWert = LeseI32(b.data());
        if (*tagWert < KleinsterTagwert) {
            problem("Der Tagwert " + std::to_string(*tagWert) + " ist kleiner als -1.");
        }
    }

    if (*indexGroesse % static_cast<std::int64_t>(TIndexEintrag::Groesse) != 0) {
        problem("Die Indexdatei endet mit einem unvollständigen Eintrag (" +
                std::to_string(*indexGroesse) + " Bytes).");
    }
    e.karten = *indexGroesse / static_cast<std::int64_t>(TIndexEintrag::Groesse);
    if (tagWert && *tagWert >= KleinsterTagwert &&
        static_cast<std::int64_t>(*tagWert) + 1 != e.karten) {
        problem("Die Tagdatei nennt " + std::to_string(static_cast<std::int64_t>(*tagWert) + 1) +
                " Karten, die Indexdatei enthält " + std::to_string(e.karten) + " Einträge.");
    }

    if (*datenGroesse % static_cast<std::int64_t>(TKarte::Groesse) != 0) {
        problem("Die Datendatei endet mit einem unvollständigen Datensatz (" +
                std::to_string(*datenGroesse) + " Bytes).");
    }
    e.datensaetze = *datenGroesse / static_cast<std::int64_t>(TKarte::Groesse);

    Satzdatei index(d.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(d.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);

    // The index is read front to back once: each entry's own problems (its length byte, the
    // MatchCode order, a record number outside the data file or used twice) are noted, and its
    // MatchCode's 64-bit hash kept. Then the records are read in the order of the data file: the
    // marks are counted, and a record whose MatchCode's hash differs from its entry's or that
    // holds a length byte above its field's maximum is noted. The problems are told in index
    // order at the end, each noted entry and record read once more for its message.
    constexpr std::uint8_t LaengeImIndex = 1;
    constexpr std::uint8_t Reihenfolge = 2;
    constexpr std::uint8_t Ausserhalb = 4;
    constexpr std::uint8_t Mehrfach = 8;
    constexpr std::uint8_t Abweichend = 16;
    constexpr std::uint8_t LaengeZuGross = 32;
    Grosstabelle<std::uint8_t> befund(static_cast<std::size_t>(e.karten), 0);
    // The problems of the entries, counted in the passes: those beyond the list are counted
    // without building their messages or reading their entries and records once more.
    std::int64_t eintragsprobleme = 0;
    {
        Dateilauf lauf(index, daten, e.karten - 1, Dateilauf::Ausserhalb::Ueberspringen);
        // The entries' MatchCodes, read once more front to back after the pass's own read, so
        // that their hashes and its sorting never take memory at the same time.
        Grosstabelle<std::uint64_t> eintragsschluessel(static_cast<std::size_t>(e.karten), 0);
        // Stretches of the index side by side; each reads the entry in front of it too, for
        // the order.
        constexpr std::int64_t ProStueck = 4096;
        Nebeneinander teile(TeileFuer(static_cast<std::size_t>(e.karten), 16 * ProStueck));
        std::vector<Teilzaehler> indexprobleme(teile.Teile());
        teile.Ausfuehren([&](unsigned t) {
            const std::int64_t von = e.karten * t / teile.Teile();
            const std::int64_t bis = e.karten * (t + 1) / teile.Teile();
            TIndexEintrag eintrag;
            TIndexEintrag vorheriger;
            if (von > 0) {
                index.LesenMehrere(von - 1, 1, vorheriger.Bytes());
            }
            index.StueckweiseLesen(
                von, bis, ProStueck, [&](std::int64_t i, const std::uint8_t* bytes) {
                    const auto p = static_cast<std::size_t>(i);
                    std::memcpy(eintrag.Bytes().data(), bytes, TIndexEintrag::Groesse);
                    std::uint8_t b = 0;
                    if (eintrag.Laengenbyte() > TIndexEintrag::MatchCodeMaximum) {
                        b |= LaengeImIndex;
                    }
                    if (p > 0 && MatchCodeGroesser(vorheriger.MatchCode(), eintrag.MatchCode())) {
                        b |= Reihenfolge;
                    }
                    const std::int32_t nr = eintrag.Datennummer();
                    if (nr < 0 || static_cast<std::int64_t>(nr) >= e.datensaetze) {
                        b |= Ausserhalb;
                    }
                    befund[p] = b;
                    if (b != 0) {
                        indexprobleme[t].n += std::popcount(b);
                    }
                    eintragsschluessel[p] = std::hash<std::string_view>{}(eintrag.MatchCode());
                    vorheriger = eintrag;
                    return teile.Weiter(t);
                });
        });
        for (const Teilzaehler& z : indexprobleme) {
            eintragsprobleme += z.n;
        }
        lauf.MehrfachVerwendete([&](std::int32_t p) {
            befund[static_cast<std::size_t>(p)] |= Mehrfach;
            ++eintragsprobleme;
        });
        std::vector<Teilzaehler> markiert(lauf.Teile());
        std::vector<Teilzaehler> satzprobleme(lauf.Teile());
        lauf.NebeneinanderBesuchen([&](unsigned teil, std::int32_t p, const TKarte& karte) {
            const auto i = static_cast<std::size_t>(p);
            if (karte.Markiert() == 1) {
                ++markiert[teil].n;
            }
            std::uint8_t b = 0;
            std::int64_t probleme = 0;
            if (std::hash<std::string_view>{}(karte.Text(Feld::MatchCode)) !=
                eintragsschluessel[i]) {
                b |= Abweichend;
                ++probleme;
            }
            for (const auto& f : Kartenfelder) {
                if (karte.Laengenbyte(f.feld) > f.maximum) {
                    b |= LaengeZuGross;
                    ++probleme;
                }
            }
            if (b != 0) {
                befund[i] |= b;
                satzprobleme[teil].n += probleme;
            }
        });
        for (const Teilzaehler& m : markiert) {
            e.markiert += m.n;
        }
        for (const Teilzaehler& z : satzprobleme) {
            eintragsprobleme += z.n;
        }
    }

    // The problems of the entries are told in index order until the list is full; the rest are
    // counted.
    std::int64_t erzaehlt = 0;
    const auto erzaehlen = [&](std::string text) {
        ++erzaehlt;
        sammeln(std::move(text));
    };
    TIndexEintrag eintrag;
    TIndexEintrag vorheriger;
    TKarte karte;
    for (std::int64_t i = 0; i < e.karten && e.probleme.size() < maxProbleme; ++i) {
        const std::uint8_t b = befund[static_cast<std::size_t>(i)];
        if (b == 0) {
            continue;
        }
        const auto wo = [i] { return "Eintrag " + std::to_string(i + 1) + ": "; };
        index.Lesen(i, eintrag.Bytes());
        if ((b & LaengeImIndex) != 0) {
            erzaehlen(wo() + "Längenbyte " + std::to_string(eintrag.Laengenbyte()) +
                      " des MatchCodes über 50.");
        }
        if ((b & Reihenfolge) != 0) {
            index.Lesen(i - 1, vorheriger.Bytes());
            erzaehlen(wo() + "MatchCode " + zitat(eintrag.MatchCode()) + " steht hinter " +
                      zitat(vorheriger.MatchCode()) + " (Reihenfolge verletzt).");
        }
        const std::int32_t nr = eintrag.Datennummer();
        if ((b & Ausserhalb) != 0) {
            erzaehlen(wo() + "Datensatz " + std::to_string(nr) +
                      " liegt außerhalb der Datendatei (" + std::to_string(e.datensaetze) +
                      " Datensätze).");
            continue;
        }
        if ((b & Mehrfach) != 0) {
            erzaehlen(wo() + "Datensatz " + std::to_string(nr) +
                      " wird von mehreren Einträgen benutzt.");
        }
        if ((b & (Abweichend | LaengeZuGross)) == 0) {
            continue;
        }
        daten.LesenMehrere(nr, 1, karte.Bytes());
        if (karte.Text(Feld::MatchCode) != eintrag.MatchCode()) {
            erzaehlen(wo() + "MatchCode des Index " + zitat(eintrag.MatchCode()) +
                      " weicht vom Datensatz ab (" + zitat(karte.Text(Feld::MatchCode)) + ").");
        }
        for (const auto& f : Kartenfelder) {
            if (karte.Laengenbyte(f.feld) > f.maximum) {
                erzaehlen(wo() + "Längenbyte " + std::to_string(karte.Laengenbyte(f.feld)) +
                          " im Feld " + std::string(f.name) + " über " + std::to_string(f.maximum) +
                          ".");
            }
        }
    }
    e.weitereProbleme += std::max<std::int64_t>(0, eintragsprobleme - erzaehlt);
    return e;
}

Namenspruefung DoppelteNamenPruefen(const Kartendateien& d) {
    Namenspruefung e;
    const std::pair<const std::string*, const char*> dateien[] = {
        {&d.Datendatei, "Die Datendatei"},
        {&d.Indexdatei, "Die Indexdatei"},
        {&d.Tagdatei, "Die Tagdatei"},
    };
    for (const auto& [name, art] : dateien) {
        const std::vector<std::string> vettern = Namensvettern(*name);
        if (vettern.size() < 2) {
            continue;
        }
        e.probleme.push_back(std::string(art) +
                             " gibt es mehrfach: " + MehrdeutigeNamenText(vettern) +
                             " Bitte benennen Sie die überzähligen um oder entfernen Sie sie.");
        if (!Dateisystem::Existiert(*name)) {
            e.ungeklaert = true;
        }
    }
    return e;
}

void BeschaedigteKarteiAblehnen(const Kartendateien& dateien) {
    const Pruefergebnis e = KarteiPruefen(dateien, 1);
    if (!e.Ok()) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt, dateien.Datendatei,
                          e.probleme.front() +
                              " Die Kartei wird nicht verändert; bitte prüfen Sie sie mit "
                              "\"kartei pruefen\".");
    }
}

}  // namespace folian
