// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Indexersetzung.h"

#include <array>
#include <cerrno>

#include "store/Bytefolge.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Kartensperre.h"
#include "store/Namenssuche.h"

namespace folian {

namespace {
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
                // Under the name the data file has now, should the mark name it in another case;
                // a link's target in its place.
                const std::string datenZiel = Dateisystem::Verweisziel(VorhandenerName(*ziel));
                Dateisystem::RechteUebernehmen(datenZiel, datenNeu);
                umbenennen(datenNeu, datenZiel);
                Dateisystem::VerzeichnisSynchronisieren(datenZiel);
            }
            const std::string indexZiel = Dateisystem::Verweisziel(indexdatei);
            if (Dateisystem::Existiert(indexNeu)) {
                Dateisystem::RechteUebernehmen(indexZiel, indexNeu);
                umbenennen(indexNeu, indexZiel);
            }
            Dateisystem::VerzeichnisSynchronisieren(indexZiel);
            entfernen(marke);
            Dateisystem::VerzeichnisSynchronisieren(marke);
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
        Dateisystem::VerzeichnisSynchronisieren(marke);
    }
    if (Dateisystem::Existiert(datenNeu)) {
        // The index scratch file goes last: it keeps telling the repair that the old card file
        // stands.
        entfernen(datenNeu);
        Dateisystem::VerzeichnisSynchronisieren(datenNeu);
        entfernen(indexNeu);
        Dateisystem::VerzeichnisSynchronisieren(indexNeu);
    }
}

// Whether the tag scratch file `tagNeu` holds a complete tag value that agrees with the index
// `indexdatei` it would stand beside (as many entries as the value says, plus one).
bool tagPasstZumIndex(const std::string& tagNeu, const std::string& indexdatei) {
    const auto groesse = Dateisystem::Groesse(tagNeu);
    const auto indexgroesse = Dateisystem::Groesse(indexdatei);
    if (!groesse || *groesse != static_cast<std::int64_t>(TagGroesse) || !indexgroesse ||
        *indexgroesse % static_cast<std::int64_t>(TIndexEintrag::Groesse) != 0) {
        return false;
    }
    std::array<std::uint8_t, TagGroesse> b{};
    {
        Satzdatei tag(tagNeu, TagGroesse, Oeffnungsart::Lesen);
        tag.Lesen(0, b);
        tag.Schliessen();
    }
    const std::int64_t wert = LeseI32(b.data());
    return wert >= -1 &&
           wert + 1 == *indexgroesse / static_cast<std::int64_t>(TIndexEintrag::Groesse);
}

// Resolves what a replacement of index and tag left behind (see the header).
void indexersetzungVervollstaendigen(const std::string& indexname, const std::string& tagname) {
    // A link's target is what was replaced.
    const std::string indexdatei = Dateisystem::Verweisziel(indexname);
    const std::string tagdatei = Dateisystem::Verweisziel(tagname);
    const std::string indexNeu = Ersatzname(indexdatei);
    const std::string tagNeu = Ersatzname(tagdatei);
    if (Dateisystem::Existiert(indexNeu)) {
        // Nothing was replaced yet. The index scratch file says so and goes last: a repair
        // that is killed in between leaves it, and the next repair rolls back again.
        entfernen(tagNeu);
        Dateisystem::VerzeichnisSynchronisieren(tagdatei);
        entfernen(indexNeu);
        Dateisystem::VerzeichnisSynchronisieren(indexdatei);
        return;
    }
    if (Dateisystem::Existiert(tagNeu)) {
        if (tagPasstZumIndex(tagNeu, indexdatei)) {
            Dateisystem::RechteUebernehmen(tagdatei, tagNeu);
            umbenennen(tagNeu, tagdatei);
        } else {
            // A tag value that does not fit the index beside it was never meant to stand there
            // (a replacement whose index was not put in place, or an incomplete scratch file).
            entfernen(tagNeu);
        }
        Dateisystem::VerzeichnisSynchronisieren(tagdatei);
    }
}

}  // namespace

std::string Ersatzname(const std::string& datei) {
    return Dateisystem::Verweisziel(datei) + ".neu";
}

std::string Datenersatzname(const std::string& indexdatei) {
    // Beside the data file that the rule names, or beside the target of a link of that name
    // (also one whose name differs in case only).
    const std::string daten = basis(indexdatei) + ".KRT";
    const std::string vorhanden =
        Dateisystem::Existiert(daten) ? daten : VorhandenerNameOderGegeben(daten);
    const std::string ziel = Dateisystem::Verweisziel(vorhanden);
    return (ziel == vorhanden ? daten : ziel) + ".neu";
}

std::string Ersetzungsmarke(const std::string& indexdatei) {
    return basis(indexdatei) + ".neu.gilt";
}

Indexersetzung::Indexersetzung(std::string indexdatei, std::string tagdatei)
    : indexdatei_(Dateisystem::Verweisziel(indexdatei)),
      tagdatei_(Dateisystem::Verweisziel(tagdatei)),
      neu_(Ersatzname(indexdatei_), TIndexEintrag::Groesse, Oeffnungsart::Neu, EintraegeProBlock) {}

Indexersetzung::~Indexersetzung() {
    if (!vollendet_) {
        // Not put in place: the old index and tag stand; the scratch files go, the index's
        // last, since while it is there the repair knows that nothing was replaced.
        if (Dateisystem::Loeschen(Ersatzname(tagdatei_)) == 0 || errno == ENOENT) {
            Dateisystem::VerzeichnisSynchronisieren(tagdatei_);
            Dateisystem::Loeschen(Ersatzname(indexdatei_));
        }
    }
}

void Indexersetzung::Eintrag(const TIndexEintrag& eintrag) {
    ++anzahl_;
    neu_.Anhaengen(eintrag.Bytes());
}

void Indexersetzung::Vollenden(std::int32_t tagWert) {
    neu_.Abschliessen();
    {
        Satzdatei tag(Ersatzname(tagdatei_), TagGroesse, Oeffnungsart::Neu);
        tag.Schreiben(0, TagKodieren(tagWert));
        tag.Synchronisieren();
        tag.Schliessen();
    }
    // The new files keep the mode and owner of the ones they replace.
    Dateisystem::RechteUebernehmen(indexdatei_, Ersatzname(indexdatei_));
    Dateisystem::RechteUebernehmen(tagdatei_, Ersatzname(tagdatei_));
    // Both scratch names (and a data file created just before, for a first card) are on the
    // disk before anything is renamed: after a power cut a rename never stands without them.
    Dateisystem::VerzeichnisSynchronisieren(indexdatei_);
    Dateisystem::VerzeichnisSynchronisieren(tagdatei_);
    umbenennen(Ersatzname(indexdatei_), indexdatei_);
    vollendet_ = true;  // from here on the new index stands; the tag follows it
    // The index's rename lasts before the tag's is made, so the new tag never stands beside
    // the old index.
    Dateisystem::VerzeichnisSynchronisieren(indexdatei_);
    umbenennen(Ersatzname(tagdatei_), tagdatei_);
    Dateisystem::VerzeichnisSynchronisieren(tagdatei_);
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
    daten_.emplace(datenNeu_, TKarte::Groesse, Oeffnungsart::Neu, KartenProBlock);
    index_.emplace(indexNeu_, TIndexEintrag::Groesse, Oeffnungsart::Neu, EintraegeProBlock);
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

void Karteiersetzung::Datensatz(const TKarte& karte) {
    daten_->Anhaengen(karte.Bytes());
}

void Karteiersetzung::Eintrag(const TIndexEintrag& eintrag) {
    index_->Anhaengen(eintrag.Bytes());
}

void Karteiersetzung::Vollenden() {
    // 1. Both new files complete on the disk, and their names too.
    daten_->Leeren();
    index_->Leeren();
    daten_->Abschliessen();
    daten_.reset();
    index_->Abschliessen();
    index_.reset();
    const std::string datenZiel = Dateisystem::Verweisziel(dateien_.Datendatei);
    const std::string indexZiel = Dateisystem::Verweisziel(dateien_.Indexdatei);
    Dateisystem::RechteUebernehmen(datenZiel, datenNeu_);
    Dateisystem::RechteUebernehmen(indexZiel, indexNeu_);
    Dateisystem::VerzeichnisSynchronisieren(datenNeu_);
    if (ordner(datenNeu_) != ordner(indexNeu_)) {
        Dateisystem::VerzeichnisSynchronisieren(indexNeu_);
    }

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

    // 3. and 4. The data file's rename lasts before the index's is made: the repair relies on
    // the index scratch file standing beside every new data file.
    umbenennen(datenNeu_, datenZiel);
    Dateisystem::VerzeichnisSynchronisieren(datenZiel);
    umbenennen(indexNeu_, indexZiel);
    Dateisystem::VerzeichnisSynchronisieren(indexZiel);
    entfernen(marke_);
    Dateisystem::VerzeichnisSynchronisieren(marke_);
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

bool AngefangeneAnlage(const Kartendateien& dateien) {
    const auto daten = Dateisystem::Groesse(dateien.Datendatei);
    return daten && *daten % static_cast<std::int64_t>(TKarte::Groesse) == 0 &&
           !Dateisystem::Groesse(dateien.Indexdatei) && !Dateisystem::Groesse(dateien.Tagdatei) &&
           !Dateisystem::Existiert(Ersatzname(dateien.Indexdatei)) &&
           !Dateisystem::Existiert(Ersatzname(dateien.Tagdatei)) &&
           !Dateisystem::Existiert(Datenersatzname(dateien.Indexdatei)) &&
           !Dateisystem::Existiert(Ersetzungsmarke(dateien.Indexdatei));
}

bool ErsetzungLiegtVor(const std::string& indexdatei, const std::string& tagdatei) {
    return Dateisystem::Existiert(Ersatzname(indexdatei)) ||
           Dateisystem::Existiert(Ersatzname(tagdatei)) ||
           Dateisystem::Existiert(Datenersatzname(indexdatei)) ||
           Dateisystem::Existiert(Ersetzungsmarke(indexdatei));
}

Lesesperre::Lesesperre(const Kartendateien& dateien) {
    for (int versuch = 0;; ++versuch) {
        if (ErsetzungLiegtVor(dateien.Indexdatei, dateien.Tagdatei)) {
            try {
                ErsetzungVervollstaendigen(dateien);
            } catch (const DateiFehler& f) {
                if (f.Code() != Fehlercode::ZugriffVerweigert) {
                    throw;
                }
                throw DateiFehler(
                    Fehlercode::KarteiBeschaedigt, f.Datei(),
                    "Eine Ersetzung von Dateien der Kartei wurde unterbrochen und lässt sich "
                    "hier nicht vervollständigen, weil der Ordner nicht beschrieben werden darf. "
                    "Bis ein Programm mit Schreibrecht die Kartei geöffnet hat, wird sie nicht "
                    "gelesen, damit keine falschen Karten erscheinen.");
            }
        }
        sperre_.emplace(dateien.Datendatei, Kartensperre::Art::Lesen);
        // Under the shared lock no writer is at work: scratch files now are the remains of one
        // that died between the repair above and the lock.
        if (!ErsetzungLiegtVor(dateien.Indexdatei, dateien.Tagdatei)) {
            return;
        }
        sperre_.reset();
        if (versuch >= 3) {
            throw DateiFehler(Fehlercode::KarteiGesperrt, dateien.Datendatei,
                              "Eine unterbrochene Ersetzung von Dateien der Kartei ließ sich "
                              "nicht vervollständigen, solange andere Programme die Kartei "
                              "benutzen. Bitte versuchen Sie es in einem Augenblick noch einmal.");
        }
    }
}

}  // namespace folian
