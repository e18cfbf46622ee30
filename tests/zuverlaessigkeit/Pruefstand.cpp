// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/Pruefstand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "store/DateiFehler.h"
#include "store/Kartenpruefung.h"
#include "store/Saetze.h"
#include "store/Stoerung.h"

namespace folian::test {

namespace {

// Judges what a killed or disturbed write leaves behind by comparing the card file with two
// snapshots, one from before and one from after an undisturbed run. The Befehlsprobe constructor
// takes both with BestandLesen and counts the file operations. A sweep then picks its stopping
// points with Stellen, calls Vorbereiten before each run and Pruefen after it. Pruefen opens the
// files through the store first, which may change them, and only then reads the bytes it compares.
std::int32_t i32(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) |
                                     (static_cast<std::uint32_t>(b[at + 1]) << 8) |
                                     (static_cast<std::uint32_t>(b[at + 2]) << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

Kartendateien namen(const Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

// Joins the findings of the check into one line; a DateiFehler replaces whatever was gathered with
// its own message, so a check that cannot finish is reported too.
std::string probleme(const Kartendatei& k) {
    std::string text;
    try {
        for (const auto& p : KarteiPruefen(namen(k)).probleme) {
            text += p + "; ";
        }
    } catch (const DateiFehler& f) {
        text = f.Meldung();
    }
    return text;
}

// The program's way in: the open command completes an interrupted replacement, the card window
// reads the tag file and shows the current card.
std::string programmOeffnen(const Kartendatei& k, std::int32_t position) {
    TKartei kartei;
    kartei.DateienSetzen(namen(k));
    try {
        // Completion has to come before the look for the tag file, so that the decision rests on
        // the repaired state. Without a tag file there is no card to show, and that is not an
        // error.
        kartei.Vervollstaendigen();
        if (!DateiExistiert(k.tag())) {
            return {};
        }
        kartei.TagLesen();
        if (kartei.TagWert >= 0) {
            // TagWert is the highest card position counted from 0, and -1 when there are no cards.
            // The command may have removed the last card, so position 2 with a TagWert of 1 reads
            // card 1.
            kartei.KarteLesen(std::min(position, kartei.TagWert));
        }
    } catch (const DateiFehler& f) {
        return "Öffnen: " + f.Meldung();
    }
    return {};
}

}  // namespace

Kartenbestand BestandLesen(const Kartendatei& k) {
    Kartenbestand b;
    // Kept apart from the bytes so that a missing tag file and one of 0 bytes compare as
    // different.
    b.tagDa = DateiExistiert(k.tag());
    b.krt = DateiLesen(k.krt());
    b.idx = DateiLesen(k.idx());
    b.tag = DateiLesen(k.tag());
    // Takes whole 55-byte entries only. An index of 75 bytes gives one entry, and the 20 bytes
    // left over show only in `idx`.
    for (std::size_t at = 0; at + 55 <= b.idx.size(); at += 55) {
        b.eintraege.emplace_back(b.idx.begin() + static_cast<std::ptrdiff_t>(at),
                                 b.idx.begin() + static_cast<std::ptrdiff_t>(at + 55));
        const std::int64_t d = i32(b.idx, at + 51);
        const std::size_t von = static_cast<std::size_t>(d) * TKarte::Groesse;
        // For a negative number `von` has wrapped to a huge value, so the sign is tested as well
        // as the end of the record.
        if (d >= 0 && von + TKarte::Groesse <= b.krt.size()) {
            b.saetze.emplace_back(
                b.krt.begin() + static_cast<std::ptrdiff_t>(von),
                b.krt.begin() + static_cast<std::ptrdiff_t>(von + TKarte::Groesse));
        } else {
            // The empty element keeps `saetze` parallel to `eintraege`, so one position means the
            // same card in both.
            b.saetze.emplace_back();
        }
    }
    return b;
}

// The order matters: the old state is read after Vorbereiten and before the command, the new one
// after it. An export is judged by its target, the other commands by the source. `befehl` is held
// by reference and must outlive the probe.
Befehlsprobe::Befehlsprobe(const Schreibbefehl& befehl, int karten,
                           const Arbeitsverzeichnis& verzeichnis)
    : befehl_(befehl),
      karten_(karten),
      ausgang_(AusgangskarteiBauen(karten)),
      quelle_{verzeichnis.Datei("KARTEI")},
      ziel_{verzeichnis.Datei("ZIEL")},
      verzeichnis_(verzeichnis.Pfad()) {
    Vorbereiten();
    quelleAlt_ = BestandLesen(quelle_);
    alt_ = BestandLesen(befehl_.art == Schreibart::Export ? ziel_ : quelle_);
    TKartei k = Kartei();
    // The default Stoerung leaves the run undisturbed. The counts are taken before it is lifted
    // and before the result is read back, so that they describe the command alone.
    Dateisystem::StoerungSetzen(Stoerung{});
    Ausfuehren(k);
    operationen_ = Dateisystem::Operationen();
    for (std::size_t a = 0; a < proArt_.size(); ++a) {
        proArt_[a] = Dateisystem::Operationen(static_cast<Dateioperation>(a));
    }
    Dateisystem::StoerungAufheben();
    neu_ = BestandLesen(befehl_.art == Schreibart::Export ? ziel_ : quelle_);
    sicherungNeuKarte_ = DateiLesen("WIEDERH.DDD");
}

std::string Befehlsprobe::Name() const {
    return befehl_.name + "/" +
           (karten_ == KeineDateien ? std::string("ohne Dateien")
                                    : std::to_string(karten_) + " Karten");
}

// Empties the directory but keeps the directory itself, so scratch and undo files of an earlier
// run cannot influence the next one.
void Befehlsprobe::Vorbereiten() const {
    for (const auto& e : std::filesystem::directory_iterator(verzeichnis_)) {
        std::filesystem::remove_all(e.path());
    }
    AusgangskarteiSchreiben(ausgang_, quelle_);
    if (befehl_.sicherung) {
        SicherungSchreiben();
    }
}

TKartei Befehlsprobe::Kartei() const {
    TKartei k;
    k.DateienSetzen(namen(quelle_));
    k.Position = ausgang_.position;
    return k;
}

void Befehlsprobe::Ausfuehren(TKartei& kartei) const {
    befehl_.ausfuehren(kartei, namen(ziel_));
}

Befund Befehlsprobe::Pruefen() const {
    Befund b;
    // Keeps the first non-empty text only, so the order of the checks decides which one is
    // reported; passing an empty string does nothing.
    const auto problem = [&](const std::string& text) {
        if (b.problem.empty()) {
            b.problem = text;
        }
    };
    const Kartendatei& betroffen = befehl_.art == Schreibart::Export ? ziel_ : quelle_;
    // Must precede the checks below: opening settles an interrupted replacement, after which no
    // scratch file may be left.
    problem(programmOeffnen(quelle_, ausgang_.position));
    if (befehl_.art == Schreibart::Export) {
        problem(programmOeffnen(ziel_, 0));
    }
    for (const std::string& name : {betroffen.idx() + ".neu", betroffen.tag() + ".neu",
                                    betroffen.krt() + ".neu", betroffen.basis + ".neu.gilt"}) {
        if (DateiExistiert(name)) {
            problem("Nach dem Öffnen liegt noch " + name);
        }
    }
    const Kartenbestand jetzt = BestandLesen(betroffen);
    if (jetzt.tagDa) {
        const std::string p = probleme(betroffen);
        if (!p.empty()) {
            problem("Invarianten verletzt: " + p);
        }
    }
    switch (befehl_.art) {
        case Schreibart::Umschreibend:
            // A card file that had no files counts as old as long as it has no tag file.
            b.alt = alt_.tagDa ? jetzt.GleicheKarten(alt_) : !jetzt.tagDa;
            // GleicheKarten leaves the data file's raw bytes out of the comparison, so a record
            // that no index entry refers to does not make the result differ.
            b.neu = jetzt.GleicheKarten(neu_);
            break;
        case Schreibart::Neuschreibend:
            b.alt = jetzt == alt_;
            b.neu = jetzt == neu_;
            break;
        case Schreibart::ImPlatz: {
            // Equal index bytes give equally many entries, which keeps `alt_.saetze[i]` in range;
            // with any difference here the loop does not run at all.
            const bool gleicherIndex = jetzt.idx == alt_.idx && jetzt.tag == alt_.tag &&
                                       jetzt.tagDa == alt_.tagDa &&
                                       jetzt.krt.size() == alt_.krt.size();
            bool jederAlt = gleicherIndex;
            bool jederNeu = gleicherIndex;
            for (std::size_t i = 0; gleicherIndex && i < jetzt.saetze.size(); ++i) {
                // A card the command leaves alone matches both sides and rules out neither. With
                // three cards of which only the first is rewritten, `jederAlt` and `jederNeu` both
                // end false without a problem.
                const bool a = jetzt.saetze[i] == alt_.saetze[i];
                const bool n = jetzt.saetze[i] == neu_.saetze[i];
                if (!a && !n) {
                    problem("Karte " + std::to_string(i + 1) + " ist weder die alte noch die neue");
                }
                jederAlt = jederAlt && a;
                jederNeu = jederNeu && n;
            }
            if (!gleicherIndex) {
                problem("Index, Tag oder Größe der Datendatei verändert");
            }
            b.alt = jederAlt;
            b.neu = jederNeu;
            // A pass stopped half-way: every card is its old or its new record.
            if (!b.alt && !b.neu && b.problem.empty()) {
                b.alt = true;
            }
            break;
        }
        case Schreibart::Export:
            // An export that did not get as far as its tag file has made no card file.
            b.alt = !jetzt.tagDa;
            b.neu = jetzt == neu_;
            // The source has been opened above by now, so this also shows that opening it changed
            // nothing.
            if (BestandLesen(quelle_) != quelleAlt_) {
                problem("Die offene Kartei wurde verändert");
            }
            break;
    }
    if (!b.alt && !b.neu) {
        problem("weder die alte noch die neue Kartei");
    }
    // Once the deletion has taken effect, the undo record must equal the one from the undisturbed
    // run.
    if (befehl_.name == "KarteLoeschen" && b.neu && !b.alt &&
        DateiLesen("WIEDERH.DDD") != sicherungNeuKarte_) {
        problem("Karte gelöscht, aber nicht in WIEDERH.DDD gesichert");
    }
    // As long as the new state is not reached, both undo files must still hold their starting
    // contents, or the card could no longer be brought back.
    if (befehl_.sicherung && !b.neu &&
        (DateiLesen("WIEDERH.DDD") != SicherungKarte() ||
         DateiLesen("WIEDERH.DFT") != SicherungEintrag())) {
        problem("Karte nicht wiederhergestellt und die Sicherung ist fort");
    }
    return b;
}

bool AlleStellen() {
    const char* wert = std::getenv("FOLIAN_ALLE_ABBRUCHSTELLEN");
    // Unset, empty and "0" mean no; any other value, even "no", means yes.
    return wert && *wert && std::string(wert) != "0";
}

// The extra point `anzahl` + 1 lies past the last operation, so that run goes through without a
// kill.
std::vector<long> Stellen(long anzahl, int karten, long stichprobe) {
    std::vector<long> n;
    if (AlleStellen() || karten < 1000 || anzahl + 1 <= stichprobe) {
        for (long i = 1; i <= anzahl + 1; ++i) {
            n.push_back(i);
        }
        return n;
    }
    // With `anzahl` 999, `stichprobe` 100 and 5000 cards, `rand` is 20 and `schritt` is 960 / 60 =
    // 16. That picks 1 to 20, 981 to 1000 and the 60 multiples of 16 from 32 to 976, 100 points in
    // all. The division rounds down, so other numbers can give more than `stichprobe`.
    const long rand = std::min<long>(20, stichprobe / 3);
    const long schritt =
        std::max<long>(1, (anzahl + 1 - 2 * rand) / std::max<long>(1, stichprobe - 2 * rand));
    for (long i = 1; i <= anzahl + 1; ++i) {
        if (i <= rand || i > anzahl + 1 - rand || i % schritt == 0) {
            n.push_back(i);
        }
    }
    return n;
}

std::vector<Fall> Befehlsfaelle() {
    std::vector<Fall> f;
    for (std::size_t b = 0; b < Schreibbefehle().size(); ++b) {
        for (const int k : Schreibbefehle()[b].karten) {
            f.push_back({b, k});
        }
    }
    return f;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, hence no slash or
// space as in Befehlsprobe::Name.
std::string Fallname(const Fall& fall) {
    return Schreibbefehle()[fall.befehl].name + "_" +
           (fall.karten == KeineDateien ? std::string("OhneDateien") : std::to_string(fall.karten));
}

// GoogleTest finds this overload through the namespace of Fall; KeineDateien appears here as its
// plain number.
void PrintTo(const Fall& fall, std::ostream* os) {
    *os << Schreibbefehle()[fall.befehl].name << "/" << fall.karten;
}

}  // namespace folian::test
