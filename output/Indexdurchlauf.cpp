#include "Indexdurchlauf.h"

#include "Indexersetzung.h"
#include "Kartenzugriff.h"

namespace folian {

std::int32_t TagwertLesen(const Kartendateien& dateien) {
    ErsetzungVervollstaendigen(dateien);
    return TagdateiLesen(dateien.Tagdatei);
}

Indexdurchlauf::Indexdurchlauf(const Kartendateien& dateien, std::int32_t tagWert,
                               TIndexEintrag& eintrag, TKarte& karte)
    : index_(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen),
      daten_(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen),
      letzte_(tagWert),
      eintrag_(eintrag),
      karte_(karte) {}

bool Indexdurchlauf::Naechste() {
    if (naechste_ > letzte_) {
        return false;
    }
    index_.Lesen(naechste_, eintrag_.Bytes());
    SpaeterenSatzVormerken(index_, daten_, naechste_);
    daten_.Lesen(eintrag_.Datennummer(), karte_.Bytes());
    ++naechste_;
    return true;
}

std::int64_t Indexdurchlauf::Hoechstanzahl() const {
    const std::int64_t versprochen = letzte_ < 0 ? 0 : letzte_ + 1;
    const std::int64_t vorhanden = index_.Anzahl();
    return versprochen < vorhanden ? versprochen : vorhanden;
}

void Indexdurchlauf::Schliessen() {
    index_.Schliessen();
    daten_.Schliessen();
}

}  // namespace folian
