#include "Indexersetzung.h"

#include <cerrno>

#include "DateiFehler.h"
#include "Dateisystem.h"
#include "Kartensperre.h"
#include "Namenssuche.h"

namespace folian {

namespace {
constexpr std::size_t EintraegeProBlock = 4096;
constexpr std::size_t KartenProBlock = 256;
// A commit mark holds one file name and a line feed; anything longer is no mark of ours.
constexpr std::int64_t MarkeHoechstens = 4096;

void umbenennen(const std::string& alt, const std::string& neu) {
    if (Dateisystem::Umbenennen(alt, neu) != 0) {
        SystemfehlerWerfen(neu);
    }
}

// Erases `name`; a file that is not there is no error.
void entfernen(const std::string& name) {
    if (Dateisystem::Loeschen(name) != 0 && errno != ENOENT) {
        SystemfehlerWerfen(name);
    }
}

// The card file's name without the index's extension, by the rule of the lock file's name.
std::string basis(const std::string& indexdatei) {
    const std::size_t n = indexdatei.size();
    if (n >= 4 && indexdatei[n - 4] == '.' && indexdatei.find('/', n - 4) == std::string::npos) {
        return indexdatei.substr(0, n - 4);
    }
    return indexdatei;
}

std::string ordner(const std::string& datei) {
    const auto schnitt = datei.find_last_of('/');
    return schnitt == std::string::npos ? std::string{} : datei.substr(0, schnitt + 1);
}

// The text of the commit mark for the data file `datendatei`: its name without the folder and
// a line feed.
std::string markentext(const std::string& datendatei) {
    return datendatei.substr(ordner(datendatei).size()) + "\n";
}

// The data file that a commit mark's text names, beside the index `indexdatei`; none when the
// text is incomplete or is no name of this card file's data file.
std::optional<std::string> markenziel(const std::string& indexdatei, const std::string& text) {
    if (text.size() < 2 || text.back() != '\n') {
        return std::nullopt;
    }
    const std::string name = text.substr(0, text.size() - 1);
    if (name.find_first_of(std::string("/\n\0", 3)) != std::string::npos) {
        return std::nullopt;
    }
    // The data file and the index share their base name, as Windows compares names: the index
    // may have been found under another case than the rule gives.
    const std::string datendatei = ordner(indexdatei) + name;
    const std::string basisname =
        datendatei.size() >= 4 ? datendatei.substr(0, datendatei.size() - 4) : std::string{};
    if (!NamenGleichOhneGrossschreibung(basisname + ".IDX", indexdatei)) {
        return std::nullopt;
    }
    return datendatei;
}

std::optional<std::string> markeLesen(const std::string& indexdatei, const std::string& marke) {
    const auto groesse = Dateisystem::Groesse(marke);
    if (!groesse || *groesse <= 0 || *groesse > MarkeHoechstens) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> b(static_cast<std::size_t>(*groesse));
    {
        Satzdatei datei(marke, b.size(), Oeffnungsart::Lesen);
        datei.Lesen(0, b);
        datei.Schliessen();
    }
    return markenziel(indexdatei, std::string(b.begin(), b.end()));
}

[[noreturn]] void unklareKompaktierung(const std::string& marke, const std::string& grund) {
    throw DateiFehler(Fehlercode::KarteiBeschaedigt, marke,
                      "Eine unterbrochene Kompaktierung lässt sich nicht vollenden: " + grund +
                          " Es wurde nichts verändert; bitte prüfen Sie die Kartei mit "
                          "\"kartei pruefen\".");
}

// Resolves what a replacement of data file and index left behind (see the header).
void datenersetzungVervollstaendigen(const std::string& indexdatei) {
    const std::string datenNeu = Datenersatzname(indexdatei);
    const std::string indexNeu = Ersatzname(indexdatei);
    const std::string marke = Ersetzungsmarke(indexdatei);
    if (Dateisystem::Existiert(marke)) {
        const auto ziel = markeLesen(indexdatei, marke);
        const bool datenDa = Dateisystem::Existiert(datenNeu);
        if (ziel) {
            // Committed: finish the renames in their order, then drop the mark.
            if (datenDa) {
                if (!Dateisystem::Existiert(indexNeu)) {
                    unklareKompaktierung(marke, "zur neuen Datendatei " + datenNeu +
                                                    " fehlt der neue Index " + indexNeu + ".");
                }
                // Under the name the data file has now, should the mark name it in another case.
                umbenennen(datenNeu, VorhandenerName(*ziel));
            }
            if (Dateisystem::Existiert(indexNeu)) {
                umbenennen(indexNeu, indexdatei);
            }
            Dateisystem::VerzeichnisSynchronisieren(indexdatei);
            entfernen(marke);
            return;
        }
        if (!datenDa) {
            if (Dateisystem::Existiert(indexNeu)) {
                unklareKompaktierung(marke, "die Marke " + marke +
                                                " ist unvollständig, und es ist nicht zu "
                                                "erkennen, welche Datendatei gilt.");
            }
            entfernen(marke);  // nothing left that it could refer to
            return;
        }
        // Written only in part: the point of no return was not reached, nothing was renamed.
        // The mark goes first, so that a crash from here on leaves a plain roll-back.
        entfernen(marke);
    }
    if (Dateisystem::Existiert(datenNeu)) {
        entfernen(datenNeu);
        entfernen(indexNeu);
    }
}

// Resolves what a replacement of index and tag left behind (see the header).
void indexersetzungVervollstaendigen(const std::string& indexdatei, const std::string& tagdatei) {
    const std::string indexNeu = Ersatzname(indexdatei);
    const std::string tagNeu = Ersatzname(tagdatei);
    if (Dateisystem::Existiert(indexNeu)) {
        entfernen(indexNeu);
        if (Dateisystem::Existiert(tagNeu)) {
            entfernen(tagNeu);
        }
        return;
    }
    if (Dateisystem::Existiert(tagNeu)) {
        const auto groesse = Dateisystem::Groesse(tagNeu);
        if (groesse && *groesse == static_cast<std::int64_t>(TagGroesse)) {
            umbenennen(tagNeu, tagdatei);
            Dateisystem::VerzeichnisSynchronisieren(tagdatei);
        } else {
            // A tag scratch file that is not complete was never meant to stand.
            entfernen(tagNeu);
        }
    }
}

}  // namespace

std::string Ersatzname(const std::string& datei) {
    return datei + ".neu";
}

std::string Datenersatzname(const std::string& indexdatei) {
    return basis(indexdatei) + ".KRT.neu";
}

std::string Ersetzungsmarke(const std::string& indexdatei) {
    return basis(indexdatei) + ".neu.gilt";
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

Karteiersetzung::Karteiersetzung(Kartendateien dateien)
    : dateien_(std::move(dateien)),
      datenNeu_(Datenersatzname(dateien_.Indexdatei)),
      indexNeu_(Ersatzname(dateien_.Indexdatei)),
      marke_(Ersetzungsmarke(dateien_.Indexdatei)) {
    if (markenziel(dateien_.Indexdatei, markentext(dateien_.Datendatei)) != dateien_.Datendatei) {
        throw DateiFehler(Fehlercode::UngueltigerDateiname, dateien_.Datendatei,
                          "Der Name der Indexdatei " + dateien_.Indexdatei +
                              " ist nicht aus dem der Datendatei gebildet.");
    }
    daten_.emplace(datenNeu_, TKarte::Groesse, Oeffnungsart::Neu);
    index_.emplace(indexNeu_, TIndexEintrag::Groesse, Oeffnungsart::Neu);
    datenpuffer_.reserve(KartenProBlock * TKarte::Groesse);
    indexpuffer_.reserve(EintraegeProBlock * TIndexEintrag::Groesse);
}

Karteiersetzung::~Karteiersetzung() {
    if (festgeschrieben_) {
        return;  // past the point of no return: what is left is the next repair's to finish
    }
    daten_.reset();
    index_.reset();
    // The mark first: while a (partial) mark stands, the data scratch file must stay, since the
    // repair tells a mark that was never finished by the data scratch file beside it.
    if (markeBegonnen_ && Dateisystem::Loeschen(marke_) != 0 && errno != ENOENT) {
        return;
    }
    if (Dateisystem::Loeschen(datenNeu_) != 0 && errno != ENOENT) {
        return;
    }
    Dateisystem::Loeschen(indexNeu_);
}

void Karteiersetzung::datenLeeren() {
    if (datenpuffer_.empty()) {
        return;
    }
    daten_->SchreibenMehrere(datenGeschrieben_, datenpuffer_);
    datenGeschrieben_ += static_cast<std::int64_t>(datenpuffer_.size() / TKarte::Groesse);
    datenpuffer_.clear();
}

void Karteiersetzung::indexLeeren() {
    if (indexpuffer_.empty()) {
        return;
    }
    index_->SchreibenMehrere(indexGeschrieben_, indexpuffer_);
    indexGeschrieben_ += static_cast<std::int64_t>(indexpuffer_.size() / TIndexEintrag::Groesse);
    indexpuffer_.clear();
}

void Karteiersetzung::Datensatz(const TKarte& karte) {
    const auto b = karte.Bytes();
    datenpuffer_.insert(datenpuffer_.end(), b.begin(), b.end());
    if (datenpuffer_.size() >= KartenProBlock * TKarte::Groesse) {
        datenLeeren();
    }
}

void Karteiersetzung::Eintrag(const TIndexEintrag& eintrag) {
    const auto b = eintrag.Bytes();
    indexpuffer_.insert(indexpuffer_.end(), b.begin(), b.end());
    if (indexpuffer_.size() >= EintraegeProBlock * TIndexEintrag::Groesse) {
        indexLeeren();
    }
}

void Karteiersetzung::Vollenden() {
    // 1. Both new files complete on the disk, and their names too.
    datenLeeren();
    indexLeeren();
    daten_->Synchronisieren();
    daten_->Schliessen();
    daten_.reset();
    index_->Synchronisieren();
    index_->Schliessen();
    index_.reset();
    Dateisystem::VerzeichnisSynchronisieren(dateien_.Indexdatei);

    // 2. The point of no return.
    {
        const std::string text = markentext(dateien_.Datendatei);
        markeBegonnen_ = true;
        Satzdatei marke(marke_, text.size(), Oeffnungsart::Neu);
        marke.Schreiben(0,
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        marke.Synchronisieren();
        marke.Schliessen();
    }
    Dateisystem::VerzeichnisSynchronisieren(marke_);
    festgeschrieben_ = true;

    // 3. and 4.
    umbenennen(datenNeu_, dateien_.Datendatei);
    umbenennen(indexNeu_, dateien_.Indexdatei);
    Dateisystem::VerzeichnisSynchronisieren(dateien_.Indexdatei);
    entfernen(marke_);
}

bool ErsetzungVervollstaendigen(const Kartendateien& dateien) {
    return ErsetzungVervollstaendigen(dateien.Indexdatei, dateien.Tagdatei, dateien.Datendatei);
}

bool ErsetzungVervollstaendigen(const std::string& indexdatei, const std::string& tagdatei,
                                const std::string& datendatei) {
    if (indexdatei.empty() || tagdatei.empty()) {
        return false;
    }
    if (!Dateisystem::Existiert(Ersatzname(indexdatei)) &&
        !Dateisystem::Existiert(Ersatzname(tagdatei)) &&
        !Dateisystem::Existiert(Datenersatzname(indexdatei)) &&
        !Dateisystem::Existiert(Ersetzungsmarke(indexdatei))) {
        return false;
    }
    // Scratch files are the remains of a crash only when no other program is writing the card
    // file right now; while one is, they are its work in progress and stay alone.
    const Kartensperre sperre(datendatei.empty() ? indexdatei : datendatei,
                              Kartensperre::Art::Versuchen);
    if (!sperre.Gehalten()) {
        return false;
    }
    datenersetzungVervollstaendigen(indexdatei);
    indexersetzungVervollstaendigen(indexdatei, tagdatei);
    return true;
}

}  // namespace folian
