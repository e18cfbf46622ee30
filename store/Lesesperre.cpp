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
        sperre_.emplace(dateien.Datendatei, Kartensperre::Art::Lesen);
        // Under the shared lock no writer is at work: scratch files beside the card file are
        // what a crash left. The repair takes the exclusive lock itself, so the shared one is
        // let go first.
        if (versuch == Versuche || !ErsetzungUnterbrochen(dateien)) {
            return;
        }
        sperre_.reset();
        ErsetzungVervollstaendigen(dateien.Indexdatei, dateien.Tagdatei);
    }
}

}  // namespace folian
