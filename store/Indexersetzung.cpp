#include "Indexersetzung.h"

#include <cerrno>

#include "DateiFehler.h"
#include "Dateisystem.h"
#include "Kartensperre.h"

namespace folian {

namespace {
constexpr std::size_t EintraegeProBlock = 4096;

void umbenennen(const std::string& alt, const std::string& neu) {
    if (Dateisystem::Umbenennen(alt, neu) != 0) {
        SystemfehlerWerfen(neu);
    }
}
}  // namespace

std::string Ersatzname(const std::string& datei) {
    return datei + ".neu";
}

Indexersetzung::Indexersetzung(std::string indexdatei, std::string tagdatei)
    : indexdatei_(std::move(indexdatei)),
      tagdatei_(std::move(tagdatei)),
      neu_(Ersatzname(indexdatei_), TIndexEintrag::Groesse, Oeffnungsart::Neu) {
    puffer_.reserve(EintraegeProBlock * TIndexEintrag::Groesse);
}

Indexersetzung::~Indexersetzung() {
    if (!vollendet_) {
        // Not put in place: the old index and tag stand; the scratch files go.
        Dateisystem::Loeschen(Ersatzname(indexdatei_));
        Dateisystem::Loeschen(Ersatzname(tagdatei_));
    }
}

void Indexersetzung::leeren() {
    if (puffer_.empty()) {
        return;
    }
    neu_.SchreibenMehrere(geschrieben_, puffer_);
    geschrieben_ += static_cast<std::int64_t>(puffer_.size() / TIndexEintrag::Groesse);
    puffer_.clear();
}

void Indexersetzung::Eintrag(const TIndexEintrag& eintrag) {
    const auto b = eintrag.Bytes();
    puffer_.insert(puffer_.end(), b.begin(), b.end());
    ++anzahl_;
    if (puffer_.size() >= EintraegeProBlock * TIndexEintrag::Groesse) {
        leeren();
    }
}

void Indexersetzung::Vollenden(std::int32_t tagWert) {
    leeren();
    neu_.Synchronisieren();
    neu_.Schliessen();
    {
        Satzdatei tag(Ersatzname(tagdatei_), TagGroesse, Oeffnungsart::Neu);
        tag.Schreiben(0, TagKodieren(tagWert));
        tag.Synchronisieren();
        tag.Schliessen();
    }
    umbenennen(Ersatzname(indexdatei_), indexdatei_);
    vollendet_ = true;  // from here on the new index stands; the tag follows it
    umbenennen(Ersatzname(tagdatei_), tagdatei_);
    Dateisystem::VerzeichnisSynchronisieren(indexdatei_);
    Dateisystem::VerzeichnisSynchronisieren(tagdatei_);
}

void TagdateiErsetzen(const std::string& tagdatei, std::int32_t tagWert) {
    {
        Satzdatei tag(Ersatzname(tagdatei), TagGroesse, Oeffnungsart::Neu);
        tag.Schreiben(0, TagKodieren(tagWert));
        tag.Synchronisieren();
        tag.Schliessen();
    }
    umbenennen(Ersatzname(tagdatei), tagdatei);
    Dateisystem::VerzeichnisSynchronisieren(tagdatei);
}

bool ErsetzungVervollstaendigen(const std::string& indexdatei, const std::string& tagdatei) {
    if (indexdatei.empty() || tagdatei.empty()) {
        return false;
    }
    const std::string indexNeu = Ersatzname(indexdatei);
    const std::string tagNeu = Ersatzname(tagdatei);
    if (!Dateisystem::Existiert(indexNeu) && !Dateisystem::Existiert(tagNeu)) {
        return false;
    }
    // Scratch files are the remains of a crash only when no other program is writing the card
    // file right now; while one is, they are its work in progress and stay alone.
    const Kartensperre sperre(indexdatei, Kartensperre::Art::Versuchen);
    if (!sperre.Gehalten()) {
        return false;
    }
    if (Dateisystem::Existiert(indexNeu)) {
        if (Dateisystem::Loeschen(indexNeu) != 0 && errno != ENOENT) {
            SystemfehlerWerfen(indexNeu);
        }
        if (Dateisystem::Existiert(tagNeu) && Dateisystem::Loeschen(tagNeu) != 0 &&
            errno != ENOENT) {
            SystemfehlerWerfen(tagNeu);
        }
        return true;
    }
    if (Dateisystem::Existiert(tagNeu)) {
        const auto groesse = Dateisystem::Groesse(tagNeu);
        if (groesse && *groesse == static_cast<std::int64_t>(TagGroesse)) {
            umbenennen(tagNeu, tagdatei);
            Dateisystem::VerzeichnisSynchronisieren(tagdatei);
        } else if (Dateisystem::Loeschen(tagNeu) != 0 && errno != ENOENT) {
            // A tag scratch file that is not complete was never meant to stand.
            SystemfehlerWerfen(tagNeu);
        }
        return true;
    }
    return false;
}

}  // namespace folian
