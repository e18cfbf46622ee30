// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Kartenidentitaet.h"

#include <algorithm>

#include "store/Kartenzugriff.h"
#include "store/Satzdatei.h"

namespace folian {

namespace {

bool istSie(const Kartenidentitaet& gesucht, bool gleicheDatendatei, const TIndexEintrag& eintrag,
            const TKarte& karte) {
    if (gleicheDatendatei) {
        return eintrag.Datennummer() == gesucht.datennummer &&
               karte.Text(Feld::MatchCode) == gesucht.karte.Text(Feld::MatchCode);
    }
    return std::ranges::equal(karte.Bytes(), gesucht.karte.Bytes());
}

}  // namespace

Kartenidentitaet IdentitaetDerKarte(const TKartei& kartei) {
    return {kartei.IndexEintrag.Datennummer(), Dateisystem::Kennung(kartei.Datendatei),
            kartei.Karte};
}

bool KarteWiederfinden(TKartei& kartei, const Kartenidentitaet& gesucht) {
    const bool gleicheDatendatei =
        gesucht.datendatei && Dateisystem::Kennung(kartei.Datendatei) == gesucht.datendatei;
    kartei.TagLesen();
    if (kartei.Position >= 0 && kartei.Position <= kartei.TagWert) {
        kartei.KarteLesen(kartei.Position);
        if (istSie(gesucht, gleicheDatendatei, kartei.IndexEintrag, kartei.Karte)) {
            return true;
        }
    }
    // Not at its place: another program has added or removed cards in front of it, or replaced
    // the data file. Only the entries that can name it are read with their records.
    std::optional<std::int32_t> fund;
    {
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
        TIndexEintrag eintrag;
        TKarte karte;
        for (std::int32_t i = 0; i <= kartei.TagWert; ++i) {
            EintragLesen(index, i, eintrag);
            const bool kandidat = gleicheDatendatei
                                      ? eintrag.Datennummer() == gesucht.datennummer
                                      : eintrag.MatchCode() == gesucht.karte.Text(Feld::MatchCode);
            if (!kandidat) {
                continue;
            }
            KartensatzLesen(daten, i, eintrag, karte);
            if (!istSie(gesucht, gleicheDatendatei, eintrag, karte)) {
                continue;
            }
            if (fund) {
                return false;  // two cards fit; neither is known to be it
            }
            fund = i;
        }
    }
    if (!fund) {
        return false;
    }
    kartei.Position = *fund;
    kartei.KarteLesen(kartei.Position);
    return true;
}

}  // namespace folian
