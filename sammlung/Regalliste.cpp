// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Regalliste.h"

#include <vector>

#include "output/Druckauftrag.h"
#include "output/Drucklayout.h"
#include "output/Listenzeilen.h"
#include "sammlung/DeutscheOrdnung.h"
#include "search/Suchtext.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

std::string cp(const std::string& utf8) {
    return Utf8NachCp1252(utf8).text;
}

// The rows of `felder` in groups of equal text of field number `gruppe` (German order, case
// aside; the rows without one last), each group's rows in German order of field `innen`.
std::vector<std::vector<std::int32_t>> gruppiert(const Listenfelder& felder, std::size_t gruppe,
                                                 std::size_t innen) {
    const Deutschfolge folge = DeutschOrdnen(
        felder.Anzahl(), [&](std::int64_t z) { return OhneLeerzeichen(felder.Text(z, gruppe)); });
    std::vector<std::vector<std::int32_t>> gruppen;
    std::vector<std::int32_t> ohne;
    for (std::size_t i = 0; i < folge.folge.size(); ++i) {
        const std::int32_t z = folge.folge[i];
        if (OhneLeerzeichen(felder.Text(z, gruppe)).empty()) {
            ohne.push_back(z);
            continue;
        }
        if (i == 0 || !folge.gleichVorher[i] || gruppen.empty()) {
            gruppen.emplace_back();
        }
        gruppen.back().push_back(z);
    }
    if (!ohne.empty()) {
        gruppen.push_back(std::move(ohne));
    }
    for (std::vector<std::int32_t>& g : gruppen) {
        const Deutschfolge f = DeutschOrdnen(
            static_cast<std::int64_t>(g.size()),
            [&](std::int64_t i) { return felder.Text(g[static_cast<std::size_t>(i)], innen); });
        std::vector<std::int32_t> geordnet;
        geordnet.reserve(g.size());
        for (const std::int32_t i : f.folge) {
            geordnet.push_back(g[static_cast<std::size_t>(i)]);
        }
        g = std::move(geordnet);
    }
    return gruppen;
}

// "Titel, Autor" of a card (its MatchCode when it has no Titel).
std::string kartenzeile(const Listenfelder& f, std::int32_t z, std::size_t mc, std::size_t titel,
                        std::size_t autor) {
    std::string zeile(OhneLeerzeichen(f.Text(z, titel)));
    if (zeile.empty()) {
        zeile = OhneLeerzeichen(f.Text(z, mc));
    }
    if (const std::string_view a = OhneLeerzeichen(f.Text(z, autor)); !a.empty()) {
        zeile += ", ";
        zeile += a;
    }
    return zeile;
}

std::string karten(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " Karte" : " Karten");
}

}  // namespace

void DruckeRegalliste(const Kartendateien& dateien, const std::string& titel, const Datum& heute,
                      Zeilengeraet& geraet) {
    enum : std::size_t { MC, Titel, Autor, Standort };
    const std::vector<Feld> felder{Feld::MatchCode, Feld::Titel, Feld::Autor, Feld::Standort};
    const Listenfelder f = ListenfelderLesen(dateien, felder);
    const auto gruppen = gruppiert(f, Standort, MC);
    Druckauftrag auftrag(geraet, "Folian - Regalliste");
    auftrag.Zeile(cp("Regalliste nach Standort: " + titel));
    auftrag.Zeile(
        cp("Stand: " + DatumAlsText(heute) + ", " + karten(static_cast<std::size_t>(f.Anzahl()))));
    auftrag.Zeile(Trennlinie);
    for (const auto& g : gruppen) {
        const std::string_view ort = OhneLeerzeichen(f.Text(g.front(), Standort));
        auftrag.Zeile("");
        auftrag.Zeile((ort.empty() ? cp("(ohne Standort)") : std::string(ort)) + " (" +
                      karten(g.size()) + ")");
        for (const std::int32_t z : g) {
            auftrag.Zeile("\t" + kartenzeile(f, z, MC, Titel, Autor));
        }
    }
    auftrag.Schliessen();
}

void DruckeVersicherungsinventar(const Kartendateien& dateien, const std::string& titel,
                                 const Datum& heute, Waehrung ohneAngabe, Zeilengeraet& geraet) {
    enum : std::size_t { MC, Titel, Autor, Sachgebiet, Preis };
    const std::vector<Feld> felder{Feld::MatchCode, Feld::Titel, Feld::Autor, Feld::Sachgebiet,
                                   Feld::Preis};
    const Listenfelder f = ListenfelderLesen(dateien, felder);
    const auto gruppen = gruppiert(f, Sachgebiet, MC);
    Druckauftrag auftrag(geraet, "Folian - Versicherungsinventar");
    auftrag.Zeile(cp("Versicherungsinventar: " + titel));
    auftrag.Zeile(cp("Stand: " + DatumAlsText(heute)));
    auftrag.Zeile(Trennlinie);
    Betrag gesamt;
    std::size_t mitPreis = 0;
    std::size_t ohnePreis = 0;
    std::size_t unlesbar = 0;
    for (const auto& g : gruppen) {
        const std::string_view name = OhneLeerzeichen(f.Text(g.front(), Sachgebiet));
        const std::string gruppenname = name.empty() ? cp("(ohne Sachgebiet)") : std::string(name);
        auftrag.Zeile("");
        auftrag.Zeile(cp("Sachgebiet: ") + gruppenname);
        Betrag summe;
        std::size_t lesbar = 0;
        for (const std::int32_t z : g) {
            const std::string_view preistext = OhneLeerzeichen(f.Text(z, Preis));
            std::string wert;
            std::string zusatz;
            if (preistext.empty()) {
                wert = "ohne Preis";
                ++ohnePreis;
            } else if (const auto p = PreisLesen(preistext)) {
                Betrag b;
                b.Dazu(*p, ohneAngabe);
                summe += b;
                wert = cp(EuroText(b.InEuroCent()));
                if (p->waehrung.value_or(ohneAngabe) == Waehrung::DM || !p->waehrung) {
                    zusatz = std::string(" (") + std::string(preistext) + ")";
                }
                ++lesbar;
            } else {
                wert = "unlesbar";
                zusatz = std::string(" (") + std::string(preistext) + ")";
                ++unlesbar;
            }
            auftrag.Zeile("\t" + wert + "\t" + kartenzeile(f, z, MC, Titel, Autor) + zusatz);
        }
        gesamt += summe;
        mitPreis += lesbar;
        auftrag.Zeile(cp("Summe ") + gruppenname + ": " + cp(EuroText(summe.InEuroCent())) + " (" +
                      karten(g.size()) + ", " + std::to_string(lesbar) + " mit Preis)");
    }
    auftrag.Zeile("");
    auftrag.Zeile(Trennlinie);
    auftrag.Zeile(cp("Gesamtwert der Sammlung: " + EuroText(gesamt.InEuroCent())));
    auftrag.Zeile(cp(karten(static_cast<std::size_t>(f.Anzahl())) + ", davon " +
                     std::to_string(mitPreis) + " mit lesbarem Preis, " +
                     std::to_string(ohnePreis) + " ohne Preis, " + std::to_string(unlesbar) +
                     " mit unlesbarem Preis."));
    auftrag.Zeile(cp(std::string("DM zu 1,95583 DM je Euro umgerechnet; Preise ohne Währung als ") +
                     (ohneAngabe == Waehrung::DM ? "DM" : "Euro") + " gezählt."));
    auftrag.Schliessen();
}

}  // namespace folian
