#include "Listenuebergabe.h"

#include <cerrno>
#include <string>

#include "DateiFehler.h"
#include "Dateisystem.h"
#include "Textdatei.h"

namespace folian {

namespace {

constexpr std::size_t ZeileMaximum = 255;

std::string name() {
    return std::string(ListenuebergabeName);
}

void loeschen(const std::string& datei) {
    if (Dateisystem::Loeschen(datei) != 0 && errno != ENOENT) {
        SystemfehlerWerfen(datei);
    }
}

}  // namespace

void AuswahlUebergeben(std::int32_t auswahl) {
    EinzeiligeDateiSchreiben(name(), std::to_string(auswahl));
}

std::optional<std::int32_t> AuswahlAbholen() {
    const std::string datei = name();
    if (!Dateisystem::Existiert(datei)) {
        return std::nullopt;
    }
    std::string zeile;
    {
        Zeilenleser leser(datei);
        zeile = leser.Zeile(ZeileMaximum);
    }
    loeschen(datei);
    const auto zahl = ZahlAusText(zeile);
    if (!zahl) {
        throw DateiFehler(Fehlercode::UngueltigeZahl, datei);
    }
    return zahl;
}

void ListenuebergabeLoeschen() {
    const std::string datei = name();
    if (Dateisystem::Existiert(datei)) {
        loeschen(datei);
    }
}

}  // namespace folian
