// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Importspalten.h"

#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "cli/Kartenausgabe.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

// Assigns a meaning to each column of an import header once, then applies that plan to one line
// after another. The constructor resolves names to fields, settles which column supplies the
// MatchCode and throws if the header cannot be used. Karte works by column index in two passes:
// first it brings the needed texts to Windows-1252, then it fills the record, with the MatchCode
// last. A line that cannot be taken is reported in the result rather than thrown, so the caller
// can go on with the next one.
char kleinbuchstabe(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool gleichOhneGrossschreibung(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (kleinbuchstabe(a[i]) != kleinbuchstabe(b[i])) {
            return false;
        }
    }
    return true;
}

// Collects the bits of all bytes: the result reaches 0x80 just when some byte has its top bit set.
// Such a plain text reads the same in UTF-8 and Windows-1252; an empty one counts as ASCII.
bool nurAscii(std::string_view text) {
    unsigned char oder = 0;
    for (const char c : text) {
        oder |= static_cast<unsigned char>(c);
    }
    return oder < 0x80;
}

std::string feldnamenListe() {
    std::string liste;
    for (const Ausgabefeld& f : Ausgabefelder) {
        liste += liste.empty() ? "" : ", ";
        liste += f.name;
    }
    return liste;
}

}  // namespace

// Bytes that are not valid UTF-8 are read as Windows-1252 even when the file is declared UTF-8, so
// names and messages can still be shown.
std::string Spaltenplan::alsUtf8(const std::string& text) const {
    if (kodierung_ == Kodierung::Utf8 && Utf8NachCp1252(text).ungueltigesUtf8 == false) {
        return text;
    }
    return Cp1252NachUtf8(text);
}

Spaltenplan::Spaltenplan(const std::vector<std::string>& kopf, Kodierung kodierung,
                         const std::optional<std::string>& matchCodeSpalte)
    : kodierung_(kodierung) {
    std::optional<std::size_t> matchCodeFeld;
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        const std::string name = alsUtf8(kopf[i]);
        if (name.empty()) {
            throw Bedienfehler("Spalte " + std::to_string(i + 1) +
                               " der Kopfzeile hat keinen Namen.");
        }
        for (const Spalte& s : spalten_) {
            if (s.name == name) {
                throw Bedienfehler("Die Spalte \"" + ZeileMaskieren(name) +
                                   "\" steht zweimal in der Kopfzeile.");
            }
        }
        // Feld::MatchCode is only a filler here; feld is read where art is Textfeld.
        Spalte spalte{Art::Unbenutzt, Feld::MatchCode, name};
        if (name == "Markiert") {
            spalte.art = Art::Markiert;
        } else if (const auto feld = FeldAusName(name)) {
            // Field names are tried before matchCodeSpalte. With --matchcode Titel the column
            // stays a text field and fills both Titel and the MatchCode.
            spalte.art = Art::Textfeld;
            spalte.feld = *feld;
            if (*feld == Feld::MatchCode) {
                matchCodeFeld = i;
            }
        } else if (matchCodeSpalte && name == *matchCodeSpalte) {
            spalte.art = Art::NurMatchCode;
        } else {
            std::string meldung =
                "Die Kopfzeile nennt die unbekannte Spalte \"" + ZeileMaskieren(name) + "\".";
            for (const Ausgabefeld& f : Ausgabefelder) {
                // A hint for names that differ only in ASCII case, such as "titel" for Titel; the
                // header is still refused.
                if (gleichOhneGrossschreibung(f.name, name)) {
                    meldung += " Gemeint ist wohl \"" + std::string(f.name) + "\".";
                }
            }
            if (name.front() == '"' || name.back() == '"') {
                meldung +=
                    " Felder in Anführungszeichen mit verdoppelten Anführungszeichen "
                    "liest die Option --rfc4180.";
            }
            throw Bedienfehler(meldung + " Spalten sind: " + feldnamenListe() +
                               "; eine weitere Spalte nur als Quelle des MatchCodes nennt "
                               "--matchcode.");
        }
        spalten_.push_back(std::move(spalte));
    }

    if (matchCodeSpalte) {
        for (std::size_t i = 0; i < spalten_.size(); ++i) {
            if (spalten_[i].name == *matchCodeSpalte) {
                matchCodeQuelle_ = i;
            }
        }
        if (!matchCodeQuelle_) {
            throw Bedienfehler("Die Spalte \"" + ZeileMaskieren(*matchCodeSpalte) +
                               "\" für --matchcode steht nicht in der Kopfzeile.");
        }
        if (spalten_[*matchCodeQuelle_].art == Art::Markiert) {
            throw Bedienfehler("Der MatchCode kann nicht aus der Spalte Markiert kommen.");
        }
        // Header MatchCode, Titel, Signatur with --matchcode Signatur: matchCodeFeld is 0, the
        // source is 2, and column 0 becomes Unbenutzt. Karte then skips it entirely, so not even a
        // bad character in it refuses a line. If both indexes are equal, nothing changes.
        if (matchCodeFeld && *matchCodeFeld != *matchCodeQuelle_) {
            spalten_[*matchCodeFeld].art = Art::Unbenutzt;
            hinweise_.push_back(
                "Die Spalte MatchCode wird nicht verwendet; der MatchCode kommt "
                "aus der Spalte \"" +
                ZeileMaskieren(*matchCodeSpalte) + "\".");
        }
    } else {
        matchCodeQuelle_ = matchCodeFeld;
    }
}

// Although const, it writes the shared buffers texte_ and umgewandelt_, so calls on one plan must
// not overlap.
void Spaltenplan::Karte(const std::vector<std::string>& felder, Importkarte& ergebnis) const {
    // Stays false until the last line, so each early return leaves the line refused; karte means
    // nothing then.
    ergebnis.genommen = false;
    ergebnis.fehler.clear();
    ergebnis.gekuerzt.clear();
    ergebnis.ohneMatchCode = false;
    if (felder.size() != spalten_.size()) {
        ergebnis.fehler = "Die Zeile hat " + std::to_string(felder.size()) +
                          (felder.size() == 1 ? " Spalte" : " Spalten") + ", die Kopfzeile " +
                          std::to_string(spalten_.size()) + ".";
        return;
    }
    // The texts in Windows-1252: the fields themselves where they need no conversion (that
    // encoding, or nothing but ASCII), else their conversion, kept for the next line.
    std::vector<std::string_view>& texte = texte_;
    texte.assign(felder.size(), std::string_view());
    // Grown before the loop, because texte holds views into these strings and a reallocation
    // halfway could leave them dangling. It never shrinks.
    if (umgewandelt_.size() < felder.size()) {
        umgewandelt_.resize(felder.size());
    }
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const Spalte& s = spalten_[i];
        if (s.art == Art::Unbenutzt) {
            continue;
        }
        if (kodierung_ == Kodierung::Windows1252 || nurAscii(felder[i])) {
            texte[i] = felder[i];
            continue;
        }
        Umwandlung u = Utf8NachCp1252(felder[i]);
        if (u.ungueltigesUtf8) {
            ergebnis.fehler = "Die Spalte " + s.name + " ist kein gültiges UTF-8.";
            return;
        }
        if (u.unzulaessig) {
            ergebnis.fehler = "Das Zeichen " + ZeichenMitCodepunkt(*u.unzulaessig) +
                              " in der Spalte " + s.name +
                              " gibt es im Zeichensatz der Kartei (Windows-1252) nicht.";
            return;
        }
        umgewandelt_[i] = std::move(u.text);
        texte[i] = umgewandelt_[i];
    }

    TKarte& karte = ergebnis.karte;
    karte = TKarte{};  // zero bytes behind every text, as a new card of the save
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const Spalte& s = spalten_[i];
        if (s.art == Art::Markiert) {
            if (texte[i] != "" && texte[i] != "0" && texte[i] != "1") {
                ergebnis.fehler = "Markiert muss 1, 0 oder leer sein, nicht \"" +
                                  ZeileMaskieren(alsUtf8(felder[i])) + "\".";
                return;
            }
            karte.MarkiertSetzen(texte[i] == "1" ? 1 : 0);
        } else if (s.art == Art::Textfeld) {
            const Feldbeschreibung& b = Beschreibung(s.feld);
            // Both sizes count Windows-1252 bytes, one per character. With a maximum of 80, a text
            // of 83 is noted and one of 80 is not.
            if (texte[i].size() > b.maximum) {
                ergebnis.gekuerzt.push_back(std::string(b.name) + " auf " +
                                            std::to_string(b.maximum) + " Zeichen");
            }
            karte.TextSetzen(s.feld, texte[i]);
        }
    }
    if (matchCodeQuelle_) {
        // An empty MatchCode is a MatchCode too: the card file holds such cards (in front of
        // all others), and its export must come back as it was.
        const std::string_view matchCode = texte[*matchCodeQuelle_];
        ergebnis.ohneMatchCode = matchCode.empty();
        // Without this test a long MatchCode column would be noted twice, once in the loop above
        // and once here. A source such as Titel has its own limit, so its cut as MatchCode is
        // noted separately.
        const bool schonGemeldet = spalten_[*matchCodeQuelle_].art == Art::Textfeld &&
                                   spalten_[*matchCodeQuelle_].feld == Feld::MatchCode;
        if (!schonGemeldet && matchCode.size() > TIndexEintrag::MatchCodeMaximum) {
            ergebnis.gekuerzt.push_back(
                "MatchCode auf " + std::to_string(TIndexEintrag::MatchCodeMaximum) + " Zeichen");
        }
        karte.TextSetzen(Feld::MatchCode, matchCode);
    } else {
        // The proposal of the save, from the texts as the card holds them.
        std::string vorschlag(karte.Text(Feld::Titel));
        // Added even without a subtitle: Titel "Faust" alone gives "Faust, ".
        vorschlag += ", ";
        vorschlag += karte.Text(Feld::Untertitel);
        // A cut of this proposal is not noted in gekuerzt.
        karte.TextSetzen(Feld::MatchCode, vorschlag);
    }
    ergebnis.genommen = true;
}

}  // namespace folian::cli
