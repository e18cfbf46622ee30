#include "Uebergabedatei.h"

#include <cerrno>
#include <limits>
#include <string>

#include "DateiFehler.h"
#include "Dateisystem.h"
#include "Textdatei.h"

namespace folian {

namespace {

constexpr std::size_t ZeileMaximum = 255;

std::string name() {
    return std::string(UebergabedateiName);
}

void loeschen(const std::string& datei) {
    if (Dateisystem::Loeschen(datei) != 0 && errno != ENOENT) {
        SystemfehlerWerfen(datei);
    }
}

}  // namespace

void SuchwortUebergeben(std::string_view wort) {
    EinzeiligeDateiSchreiben(name(), wort.substr(0, SuchwortMaximum));
}

void MarkieraktionUebergeben(Markieraktion aktion) {
    EinzeiligeDateiSchreiben(name(), std::to_string(aktion));
}

std::optional<Markieraktion> MarkieraktionAbholen() {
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
    if (!zahl || *zahl < std::numeric_limits<Markieraktion>::min() ||
        *zahl > std::numeric_limits<Markieraktion>::max()) {
        return Markieraktion{0};
    }
    return static_cast<Markieraktion>(*zahl);
}

void UebergabedateiLoeschen() {
    const std::string datei = name();
    if (Dateisystem::Existiert(datei)) {
        loeschen(datei);
    }
}

}  // namespace folian
