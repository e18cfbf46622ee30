// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Einfuhr.h"

#include <chrono>
#include <variant>

#include "austausch/Formatfehler.h"
#include "store/Kartenimport.h"
#include "store/Sammelzugang.h"
#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

// Where the cards go: a new card file or an existing one.
class Kartenziel {
  public:
    explicit Kartenziel(const Einfuhrauftrag& auftrag) {
        if (auftrag.hinzufuegen) {
            ziel_.emplace<Sammelzugang>(auftrag.ziel);
        } else {
            ziel_.emplace<Kartenimport>(auftrag.ziel);
        }
    }
    void Karte(const TKarte& karte) {
        std::visit([&](auto& z) { karteSchreiben(z, karte); }, ziel_);
    }
    void Abschliessen() {
        std::visit([](auto& z) { abschliessen(z); }, ziel_);
    }

  private:
    static void karteSchreiben(std::monostate&, const TKarte&) {}
    static void karteSchreiben(Kartenimport& z, const TKarte& k) { z.Karte(k); }
    static void karteSchreiben(Sammelzugang& z, const TKarte& k) { z.Karte(k); }
    static void abschliessen(std::monostate&) {}
    static void abschliessen(Kartenimport& z) { z.Abschliessen(); }
    static void abschliessen(Sammelzugang& z) { z.Abschliessen(); }

    std::variant<std::monostate, Kartenimport, Sammelzugang> ziel_;
};

std::string dublettenText(const std::vector<Dublette>& dubletten) {
    std::string text;
    for (const Dublette& d : dubletten) {
        text += text.empty() ? "" : ", ";
        if (d.nummer >= 0) {
            text += "Karte " + std::to_string(d.nummer + 1);
        } else {
            text += "der " + std::to_string(-d.nummer) + ". Karte dieses Imports";
        }
        text += " (\u201E" + Cp1252NachUtf8(d.matchCode) + "\u201C)";
    }
    return "dasselbe Buch wie " + text;
}

}  // namespace

Einfuhrergebnis Einfuehren(const Einfuhrauftrag& auftrag, Verlustbericht& bericht,
                           const Einfuhrbegleitung& begleitung) {
    Einfuhrergebnis ergebnis;
    std::unique_ptr<Satzquelle> quelle =
        SatzquelleOeffnen(auftrag.quelle, auftrag.format, auftrag.lesen);
    std::size_t gemeldeteHinweise = 0;
    const auto hinweiseMelden = [&] {
        for (; gemeldeteHinweise < quelle->Hinweise().size(); ++gemeldeteHinweise) {
            bericht.Hinweis(quelle->Hinweise()[gemeldeteHinweise]);
        }
    };
    hinweiseMelden();

    // The cards of the card file, for the duplicate check: read before its lock is taken.
    std::optional<Dublettenverzeichnis> verzeichnis;
    if (auftrag.hinzufuegen) {
        verzeichnis.emplace(auftrag.ziel);
    }
    Kartenziel ziel(auftrag);
    Dublettenwahl wahl = auftrag.dubletten;

    Quellsatz satz;
    Kartenbildung bildung;
    Kartenbefund befund;
    std::int64_t genommen = 0;
    auto naechsteMeldung = std::chrono::steady_clock::now();
    const auto melden = [&](bool sofort) {
        const auto jetzt = std::chrono::steady_clock::now();
        if (!sofort && jetzt < naechsteMeldung) {
            return;
        }
        naechsteMeldung = jetzt + std::chrono::milliseconds(100);
        if (begleitung.fortschritt) {
            begleitung.fortschritt(quelle->Gelesen(), quelle->Groesse(), genommen);
        }
        if (begleitung.abbrechen && begleitung.abbrechen()) {
            ergebnis.abgebrochen = true;
        }
    };
    for (std::int64_t gelesen = 0;; ++gelesen) {
        if ((gelesen & 255) == 0) {
            melden(false);
            if (ergebnis.abgebrochen) {
                bericht.Abschliessen(false, true);
                return ergebnis;
            }
        }
        try {
            if (!quelle->Naechster(satz)) {
                break;
            }
        } catch (const Formatfehler& fehler) {
            ergebnis.abbruch = fehler.what();
            bericht.Abbruch(fehler.what());
            break;
        }
        if (!satz.fehler.empty()) {
            bericht.Unlesbar(satz);
            continue;
        }
        bildung.Bilden(satz, befund);
        if (befund.leer && !satz.matchCodeVorhanden) {
            bericht.NichtGenommen(satz, befund, "der Eintrag enthält keine Angaben.");
            continue;
        }
        if (verzeichnis) {
            const std::vector<Dublette> gleiche = verzeichnis->Finden(befund.karte);
            if (!gleiche.empty()) {
                Dublettenantwort antwort = wahl == Dublettenwahl::Hinzufuegen
                                               ? Dublettenantwort::Hinzufuegen
                                               : Dublettenantwort::Ueberspringen;
                if (wahl == Dublettenwahl::Fragen && begleitung.dublette) {
                    antwort = begleitung.dublette(befund.karte, gleiche);
                }
                if (antwort == Dublettenantwort::Ueberspringen) {
                    bericht.NichtGenommen(satz, befund, dublettenText(gleiche) + ".");
                    continue;
                }
            }
            verzeichnis->Aufnehmen(-(genommen + 1), befund.karte);
        }
        ziel.Karte(befund.karte);
        ++genommen;
        bericht.Karte(satz, befund);
    }
    hinweiseMelden();
    const bool fehlerhaft = ergebnis.abbruch || bericht.UnlesbareSaetze() > 0;
    if (fehlerhaft && !auftrag.teilweise) {
        bericht.Abschliessen(false, false);
        return ergebnis;
    }
    melden(true);
    if (ergebnis.abgebrochen) {
        bericht.Abschliessen(false, true);
        return ergebnis;
    }
    ziel.Abschliessen();
    ergebnis.geschrieben = true;
    ergebnis.karten = genommen;
    bericht.Abschliessen(true, false);
    return ergebnis;
}

std::vector<Vorschaukarte> Vorschau(const std::string& datei, Format format,
                                    const Leseoptionen& optionen, std::size_t anzahl,
                                    std::vector<std::string>* hinweise) {
    std::vector<Vorschaukarte> karten;
    std::unique_ptr<Satzquelle> quelle;
    try {
        quelle = SatzquelleOeffnen(datei, format, optionen);
        Quellsatz satz;
        Kartenbildung bildung;
        Kartenbefund befund;
        while (karten.size() < anzahl && quelle->Naechster(satz)) {
            Vorschaukarte& k = karten.emplace_back();
            k.stelle = satz.stelle;
            if (!satz.fehler.empty()) {
                k.fehler = satz.fehler;
                continue;
            }
            bildung.Bilden(satz, befund);
            k.karte = befund.karte;
            k.verluste = befund.verluste;
        }
    } catch (const Formatfehler& fehler) {
        karten.emplace_back().fehler = fehler.what();
    }
    if (hinweise != nullptr && quelle) {
        *hinweise = quelle->Hinweise();
    }
    return karten;
}

}  // namespace folian::austausch
