#include "Lesesperre.h"

#include "Dateisystem.h"
#include "Indexersetzung.h"

namespace folian {

namespace {
constexpr int Versuche = 3;
}  // namespace

bool ErsetzungUnterbrochen(const Kartendateien& d) {
    return Dateisystem::Existiert(Ersatzname(d.Indexdatei)) ||
           Dateisystem::Existiert(Ersatzname(d.Tagdatei)) ||
           Dateisystem::Existiert(Datenersatzname(d.Indexdatei)) ||
           Dateisystem::Existiert(Ersetzungsmarke(d.Indexdatei));
}

Lesesperre::Lesesperre(const Kartendateien& dateien) {
    for (int versuch = 1;; ++versuch) {
        // The repair takes the exclusive lock itself, so it runs before the shared one is held.
        ErsetzungVervollstaendigen(dateien.Indexdatei, dateien.Tagdatei);
        sperre_.emplace(dateien.Datendatei, Kartensperre::Art::Lesen);
        if (versuch == Versuche || !ErsetzungUnterbrochen(dateien)) {
            return;
        }
        sperre_.reset();
    }
}

}  // namespace folian
