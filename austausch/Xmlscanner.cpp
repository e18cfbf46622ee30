// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Xmlscanner.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "austausch/Formatfehler.h"
#include "austausch/Umschrift.h"
#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

constexpr std::size_t Stueckgroesse = 256 * 1024;
constexpr std::size_t Texthoechstlaenge = 64 * 1024 * 1024;
constexpr std::size_t Tiefenhoechstmass = 4096;

bool leer(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Namenstabelle {
    std::array<bool, 256> zulaessig{};
    constexpr Namenstabelle() {
        for (int c = 0; c < 256; ++c) {
            zulaessig[static_cast<std::size_t>(c)] =
                c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == ':';
        }
    }
};
constexpr Namenstabelle Namenszeichen;

bool namenszeichen(int c) {
    return c >= 0 && Namenszeichen.zulaessig[static_cast<std::size_t>(c)];
}

std::string_view lokal(std::string_view qualifiziert) {
    const std::size_t d = qualifiziert.find(':');
    return d == std::string_view::npos ? qualifiziert : qualifiziert.substr(d + 1);
}

std::string_view praefixVon(std::string_view qualifiziert) {
    const std::size_t d = qualifiziert.find(':');
    return d == std::string_view::npos ? std::string_view{} : qualifiziert.substr(0, d);
}

std::int64_t zeilenumbrueche(const char* anfang, std::size_t laenge) {
    std::int64_t n = 0;
    const char* ende = anfang + laenge;
    for (const char* p = anfang; p < ende; ++n) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(ende - p)));
        if (p == nullptr) {
            break;
        }
        ++p;
    }
    return n;
}

bool layout(std::string_view text) {
    bool umbruch = false;
    for (const char c : text) {
        if (!leer(static_cast<unsigned char>(c))) {
            return false;
        }
        umbruch = umbruch || c == '\n';
    }
    return umbruch;
}

bool alleAscii(std::string_view text) {
    std::size_t i = 0;
    std::uint64_t oder = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t wort;
        std::memcpy(&wort, text.data() + i, 8);
        oder |= wort;
    }
    for (; i < text.size(); ++i) {
        oder |= static_cast<unsigned char>(text[i]);
    }
    return (oder & 0x8080808080808080ULL) == 0;
}

}  // namespace

Xmlscanner::Xmlscanner(Bytequelle& quelle) : quelle_(quelle) {
    offen_.reserve(16);
}

void Xmlscanner::verdichten() {
    // The bytes in front of the position go: their line breaks are counted first.
    Zeile();
    puffer_.erase(0, pos_);
    zaehlstelle_ -= pos_;
    pos_ = 0;
}

bool Xmlscanner::nachlesen(std::size_t anzahl) {
    while (puffer_.size() - pos_ < anzahl) {
        if (quelleZuEnde_) {
            return false;
        }
        if (pos_ > 0) {
            verdichten();
        }
        const std::size_t alt = puffer_.size();
        puffer_.resize(alt + Stueckgroesse);
        const std::size_t n = quelle_.Lesen(puffer_.data() + alt, Stueckgroesse);
        puffer_.resize(alt + n);
        quelleZuEnde_ = n == 0;
    }
    return true;
}

int Xmlscanner::zeichenNachlesen(std::size_t abstand) {
    return sichern(abstand + 1) ? static_cast<unsigned char>(puffer_[pos_ + abstand]) : -1;
}

std::int64_t Xmlscanner::Zeile() {
    const std::size_t bis = std::min(pos_, puffer_.size());
    if (bis > zaehlstelle_) {
        gezaehlteZeilen_ += zeilenumbrueche(puffer_.data() + zaehlstelle_, bis - zaehlstelle_);
        zaehlstelle_ = bis;
    }
    return gezaehlteZeilen_ + 1;
}

void Xmlscanner::Fehler(const std::string& was) {
    throw Formatfehler(quelle_.Name() + ", Zeile " + std::to_string(Zeile()) + ": " + was);
}

void Xmlscanner::anhaengen(std::string& ziel, std::string_view roh) {
    if (textVerwerfen_) {
        return;
    }
    if (ziel.size() + roh.size() > Texthoechstlaenge) {
        Fehler("Ein Text ist länger als " + std::to_string(Texthoechstlaenge >> 20) +
               " MiB; so lange Texte liest der Import nicht.");
    }
    if (!letztesCr_ && std::memchr(roh.data(), '\r', roh.size()) == nullptr && alleAscii(roh)) {
        ziel.append(roh);
        return;
    }
    // Line breaks as XML has them: CR LF and a lone CR are one LF.
    for (std::size_t i = 0; i < roh.size();) {
        const auto b = static_cast<unsigned char>(roh[i]);
        if (b == '\r') {
            ziel += '\n';
            letztesCr_ = true;
            ++i;
            continue;
        }
        if (b == '\n' && letztesCr_) {
            letztesCr_ = false;
            ++i;
            continue;
        }
        letztesCr_ = false;
        if (b < 0x80) {
            // A run of ASCII at once.
            std::size_t j = i + 1;
            while (j < roh.size() && static_cast<unsigned char>(roh[j]) < 0x80 && roh[j] != '\r') {
                ++j;
            }
            ziel.append(roh.substr(i, j - i));
            i = j;
            continue;
        }
        switch (kodierung_) {
            case Kodierung::Utf8: {
                std::size_t ende = i;
                const std::size_t n = Utf8Zeichen(roh, ende) == KeinZeichen ? 0 : ende - i;
                if (n == 0) {
                    Fehler("Die Daten sind kein gültiges UTF-8 (Byte 0x" +
                           std::string(1, "0123456789ABCDEF"[b >> 4]) +
                           std::string(1, "0123456789ABCDEF"[b & 15]) +
                           "), wie die Datei es angibt.");
                }
                ziel.append(roh.substr(i, n));
                i += n;
                break;
            }
            case Kodierung::Latin1:
                Utf8Anhaengen(ziel, b);
                ++i;
                break;
            case Kodierung::Windows1252:
                Utf8Anhaengen(ziel, ZeichenAusByte(b));
                ++i;
                break;
        }
    }
}

void Xmlscanner::leerraum() {
    while (leer(zeichen(0))) {
        weiter(1);
    }
}

void Xmlscanner::ueberspringenBis(std::string_view ende, const char* was) {
    for (;;) {
        if (!sichern(ende.size())) {
            Fehler(std::string("Die Datei endet in ") + was + "; sie ist wohl abgeschnitten.");
        }
        const std::string_view rest = std::string_view(puffer_).substr(pos_);
        const std::size_t f = rest.find(ende);
        if (f != std::string_view::npos) {
            weiter(f + ende.size());
            return;
        }
        // Keep the last bytes, which may begin the end marker.
        weiter(rest.size() - (ende.size() - 1));
    }
}

void Xmlscanner::doctypeUeberspringen() {
    // <!DOCTYPE name SYSTEM "…" [ internal subset ]>: quoted parts and the subset may hold ">".
    char zitat = 0;
    int klammer = 0;
    for (;;) {
        const int c = zeichen(0);
        if (c < 0) {
            Fehler("Die Datei endet in der Dokumenttyp-Deklaration; sie ist wohl abgeschnitten.");
        }
        weiter(1);
        if (zitat != 0) {
            if (c == zitat) {
                zitat = 0;
            }
        } else if (c == '"' || c == '\'') {
            zitat = static_cast<char>(c);
        } else if (c == '[') {
            ++klammer;
        } else if (c == ']') {
            --klammer;
        } else if (c == '>' && klammer <= 0) {
            return;
        }
    }
}

void Xmlscanner::deklarationLesen() {
    // <?xml version="1.0" encoding="…" standalone="…"?>
    sichern(1024);
    const std::string_view rest =
        std::string_view(puffer_).substr(pos_, std::min<std::size_t>(1024, puffer_.size() - pos_));
    const std::size_t ende = rest.find("?>");
    if (ende == std::string_view::npos) {
        Fehler("Die XML-Deklaration ist unvollständig.");
    }
    const std::string deklaration(rest.substr(0, ende));
    weiter(ende + 2);
    const std::size_t e = deklaration.find("encoding");
    if (e == std::string::npos) {
        return;
    }
    std::size_t a = deklaration.find_first_of("\"'", e);
    if (a == std::string::npos) {
        return;
    }
    const std::size_t b = deklaration.find(deklaration[a], a + 1);
    std::string name = deklaration.substr(a + 1, b == std::string::npos ? 0 : b - a - 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    if (name == "UTF-8" || name == "UTF8" || name == "US-ASCII" || name == "ASCII") {
        kodierung_ = Kodierung::Utf8;
    } else if (name == "ISO-8859-1" || name == "LATIN1" || name == "ISO8859-1" ||
               name == "ISO_8859-1") {
        kodierung_ = Kodierung::Latin1;
    } else if (name == "WINDOWS-1252" || name == "CP1252") {
        kodierung_ = Kodierung::Windows1252;
    } else {
        Fehler("Die Datei ist als \"" + name +
               "\" kodiert; gelesen werden UTF-8, ISO-8859-1 und Windows-1252.");
    }
}

std::string Xmlscanner::qualifizierterName() {
    std::string name;
    for (;;) {
        // The name's characters that the buffer holds at once, then the rest piece by piece.
        std::size_t n = 0;
        while (pos_ + n < puffer_.size() &&
               namenszeichen(static_cast<unsigned char>(puffer_[pos_ + n]))) {
            ++n;
        }
        name.append(puffer_, pos_, n);
        weiter(n);
        if (name.size() > 1000) {
            Fehler("Ein Name ist länger als 1000 Zeichen.");
        }
        if (pos_ < puffer_.size() || !sichern(1) ||
            !namenszeichen(static_cast<unsigned char>(puffer_[pos_]))) {
            break;
        }
    }
    if (name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '.') {
        Fehler("Hier fehlt ein gültiger Name.");
    }
    return name;
}

void Xmlscanner::referenzLesen(std::string& ziel) {
    // At "&": an entity or a character reference up to ";".
    std::string name;
    weiter(1);
    for (;;) {
        const int c = zeichen(0);
        if (c < 0) {
            Fehler("Die Datei endet in einer Referenz; sie ist wohl abgeschnitten.");
        }
        weiter(1);
        if (c == ';') {
            break;
        }
        name += static_cast<char>(c);
        if (name.size() > 32 || leer(c) || c == '<' || c == '&') {
            Fehler("Ein \"&\" beginnt keine gültige Referenz (\"&amp;\" steht für das Zeichen).");
        }
    }
    letztesCr_ = false;
    if (textVerwerfen_) {
        return;
    }
    if (name == "amp") {
        ziel += '&';
    } else if (name == "lt") {
        ziel += '<';
    } else if (name == "gt") {
        ziel += '>';
    } else if (name == "quot") {
        ziel += '"';
    } else if (name == "apos") {
        ziel += '\'';
    } else if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string ziffern = name.substr(hex ? 2 : 1);
        char32_t wert = 0;
        bool gut = !ziffern.empty();
        for (const char z : ziffern) {
            int d = -1;
            if (z >= '0' && z <= '9') {
                d = z - '0';
            } else if (hex && z >= 'a' && z <= 'f') {
                d = z - 'a' + 10;
            } else if (hex && z >= 'A' && z <= 'F') {
                d = z - 'A' + 10;
            }
            if (d < 0 || wert > 0x10FFFF) {
                gut = false;
                break;
            }
            wert = wert * (hex ? 16 : 10) + static_cast<char32_t>(d);
        }
        if (!gut || wert == 0 || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
            Fehler("Die Zeichenreferenz \"&" + name + ";\" nennt kein gültiges Zeichen.");
        }
        Utf8Anhaengen(ziel, wert);
    } else {
        Fehler("Die Entität \"&" + name + ";\" ist unbekannt.");
    }
}

void Xmlscanner::textLesen() {
    text_.clear();
    letztesCr_ = false;
    textMitReferenz_ = false;
    for (;;) {
        if (!sichern(1)) {
            return;  // the caller reports an end in the middle of the document
        }
        const char* anfang = puffer_.data() + pos_;
        const std::size_t verfuegbar = puffer_.size() - pos_;
        // Up to the next "<" or "&": the texts of these formats are short, so one pass over
        // the bytes, which also sees whether they are plain ASCII without CR, beats searching.
        std::size_t n = 0;
        bool schlicht = !letztesCr_;
        for (; n < verfuegbar; ++n) {
            const auto b = static_cast<unsigned char>(anfang[n]);
            if (b == '<' || b == '&') {
                break;
            }
            schlicht = schlicht && b < 0x80 && b != '\r';
        }
        if (schlicht && n < verfuegbar) {
            if (!textVerwerfen_) {
                if (text_.size() + n > Texthoechstlaenge) {
                    anhaengen(text_, std::string_view(anfang, n));  // reports the length
                }
                text_.append(anfang, n);
            }
            weiter(n);
            if (anfang[n] == '&') {
                referenzLesen(text_);
                textMitReferenz_ = true;
                continue;
            }
            return;
        }
        // A multi-byte character split by the end of the buffer waits for the next piece.
        std::size_t nimm = n;
        if (n == verfuegbar && kodierung_ == Kodierung::Utf8) {
            std::size_t k = 0;
            while (k < 3 && k < nimm &&
                   (static_cast<unsigned char>(anfang[nimm - 1 - k]) & 0xC0) == 0x80) {
                ++k;
            }
            if (k < nimm && static_cast<unsigned char>(anfang[nimm - 1 - k]) >= 0xC0) {
                nimm -= k + 1;
            }
            if (nimm == 0 && !quelleZuEnde_) {
                sichern(verfuegbar + 1);
                continue;
            }
            if (nimm == 0) {
                nimm = n;  // the file ends here: the bytes are checked as they are
            }
        }
        anhaengen(text_, std::string_view(anfang, nimm));
        weiter(nimm);
        const int c = zeichen(0);
        if (c == '&') {
            referenzLesen(text_);
            textMitReferenz_ = true;
            continue;
        }
        if (c == '<' || c < 0) {
            return;
        }
    }
}

std::string_view Xmlscanner::uriVon(std::string_view praefix) const {
    if (praefix == "xml") {
        return "http://www.w3.org/XML/1998/namespace";
    }
    for (auto b = bindungen_.rbegin(); b != bindungen_.rend(); ++b) {
        if (b->praefix == praefix) {
            return b->uri;
        }
    }
    return {};
}

void Xmlscanner::namenAufloesen(const std::string& qualifiziert) {
    name_.assign(lokal(qualifiziert));
    namensraum_.assign(uriVon(praefixVon(qualifiziert)));
}

void Xmlscanner::anfangLesen() {
    weiter(1);  // "<"
    std::string qualifiziert = qualifizierterName();
    attributAnzahl_ = 0;
    for (;;) {
        const bool abstand = leer(zeichen(0));
        leerraum();
        const int c = zeichen(0);
        if (c < 0) {
            Fehler("Die Datei endet in einem Element; sie ist wohl abgeschnitten.");
        }
        if (c == '>' || c == '/') {
            if (c == '/') {
                if (zeichen(1) != '>') {
                    Fehler("Nach \"/\" fehlt \">\" im Element <" + qualifiziert + ">.");
                }
                weiter(1);
                leerelement_ = true;
            }
            weiter(1);
            break;
        }
        if (!abstand) {
            Fehler("Im Element <" + qualifiziert + "> fehlt ein Leerzeichen vor einem Attribut.");
        }
        const std::string attribut = qualifizierterName();
        leerraum();
        if (zeichen(0) != '=') {
            Fehler("Dem Attribut \"" + attribut + "\" im Element <" + qualifiziert +
                   "> fehlt \"=\" und sein Wert.");
        }
        weiter(1);
        leerraum();
        const int zitat = zeichen(0);
        if (zitat != '"' && zitat != '\'') {
            Fehler("Der Wert des Attributs \"" + attribut + "\" steht nicht in Anführungszeichen.");
        }
        weiter(1);
        if (attributAnzahl_ == attribute_.size()) {
            attribute_.emplace_back();
        }
        Attributwert& a = attribute_[attributAnzahl_];
        for (std::size_t i = 0; i < attributAnzahl_; ++i) {
            if (attribute_[i].name == attribut) {
                Fehler("Das Attribut \"" + attribut + "\" steht zweimal im Element <" +
                       qualifiziert + ">.");
            }
        }
        ++attributAnzahl_;
        a.name = attribut;
        a.wert.clear();
        const bool verwerfen = textVerwerfen_;
        textVerwerfen_ = false;
        for (;;) {
            const int z = zeichen(0);
            if (z < 0) {
                Fehler("Die Datei endet im Wert eines Attributs; sie ist wohl abgeschnitten.");
            }
            if (z == zitat) {
                weiter(1);
                break;
            }
            if (z == '<') {
                Fehler("Der Wert des Attributs \"" + attribut + "\" enthält \"<\".");
            }
            if (z == '&') {
                referenzLesen(a.wert);
                continue;
            }
            if (leer(z)) {
                // White space in attribute values is one blank each.
                anhaengen(a.wert, " ");
                weiter(1);
                continue;
            }
            // A run of other bytes at once (a character of several bytes stays whole).
            std::size_t n = 0;
            while (pos_ + n < puffer_.size()) {
                const char b = puffer_[pos_ + n];
                if (b == zitat || b == '<' || b == '&' || leer(static_cast<unsigned char>(b))) {
                    break;
                }
                ++n;
            }
            if (pos_ + n == puffer_.size() && !quelleZuEnde_) {
                // The run may go on in the next piece: hold back a character's lead bytes.
                while (n > 0 && (static_cast<unsigned char>(puffer_[pos_ + n - 1]) & 0x80) != 0) {
                    --n;
                }
                if (n == 0) {
                    sichern(puffer_.size() - pos_ + 1);
                    continue;
                }
            }
            anhaengen(a.wert, std::string_view(puffer_).substr(pos_, n));
            weiter(n);
        }
        textVerwerfen_ = verwerfen;
    }
    // Namespace declarations hold for this element and those inside it.
    const std::size_t tiefe = offen_.size() + 1;
    for (std::size_t i = 0; i < attributAnzahl_; ++i) {
        const std::string& n = attribute_[i].name;
        if (n == "xmlns") {
            bindungen_.push_back({"", attribute_[i].wert, tiefe});
        } else if (n.rfind("xmlns:", 0) == 0) {
            bindungen_.push_back({n.substr(6), attribute_[i].wert, tiefe});
        }
    }
    if (offen_.size() >= Tiefenhoechstmass) {
        Fehler("Die Elemente sind tiefer als " + std::to_string(Tiefenhoechstmass) +
               " Ebenen geschachtelt.");
    }
    offen_.push_back(std::move(qualifiziert));
    namenAufloesen(offen_.back());
    wurzelGesehen_ = true;
}

void Xmlscanner::endeLesen() {
    weiter(2);  // "</"
    // Mostly the end tag is the open element's and stands whole in the buffer.
    if (!offen_.empty()) {
        const std::string& offen = offen_.back();
        const std::size_t n = offen.size();
        if (pos_ + n < puffer_.size() && puffer_.compare(pos_, n, offen) == 0 &&
            puffer_[pos_ + n] == '>') {
            weiter(n + 1);
            namenAufloesen(offen);
            return;
        }
    }
    const std::string qualifiziert = qualifizierterName();
    leerraum();
    if (zeichen(0) != '>') {
        Fehler("Im schließenden Element </" + qualifiziert + "> fehlt \">\".");
    }
    weiter(1);
    if (offen_.empty()) {
        Fehler("Das Element </" + qualifiziert + "> schließt kein offenes Element.");
    }
    if (offen_.back() != qualifiziert) {
        Fehler("Das Element <" + offen_.back() + "> wird mit </" + qualifiziert + "> geschlossen.");
    }
    namenAufloesen(qualifiziert);
}

Xmlscanner::Art Xmlscanner::Naechstes() {
    // The end of the element at hand: its namespace bindings go with it.
    const auto schliessen = [this] {
        const std::size_t tiefe = offen_.size();
        while (!bindungen_.empty() && bindungen_.back().tiefe >= tiefe) {
            bindungen_.pop_back();
        }
        offen_.pop_back();
    };
    if (leerelement_) {
        leerelement_ = false;
        schliessen();
        return Art::Ende;
    }
    for (;;) {
        if (wurzelGesehen_ && offen_.empty()) {
            return Art::Dokumentende;
        }
        const int c = zeichen(0);
        if (c < 0) {
            if (!offen_.empty()) {
                Fehler("Die Datei endet, bevor das Element <" + offen_.back() +
                       "> geschlossen ist; sie ist wohl abgeschnitten.");
            }
            Fehler(wurzelGesehen_ ? "Die Datei endet unerwartet."
                                  : "Die Datei enthält kein XML-Element; ist sie leer?");
        }
        if (c != '<') {
            if (offen_.empty()) {
                if (leer(c) || (c == 0xEF && zeichen(1) == 0xBB && zeichen(2) == 0xBF)) {
                    weiter(leer(c) ? 1 : 3);
                    continue;
                }
                Fehler("Vor dem ersten Element steht Text; ist das eine XML-Datei?");
            }
            textLesen();
            // White space with a line break between tags is the file's layout, no text.
            if (textVerwerfen_ || (!text_.empty() && (textMitReferenz_ || !layout(text_)))) {
                return Art::Text;
            }
            continue;
        }
        const int d = zeichen(1);
        if (d == '?') {
            if (!wurzelGesehen_ && zeichen(2) == 'x' && zeichen(3) == 'm' && zeichen(4) == 'l' &&
                leer(zeichen(5))) {
                deklarationLesen();
            } else {
                ueberspringenBis("?>", "einer Verarbeitungsanweisung");
            }
            continue;
        }
        if (d == '!') {
            if (zeichen(2) == '-' && zeichen(3) == '-') {
                weiter(4);
                ueberspringenBis("-->", "einem Kommentar");
                continue;
            }
            if (sichern(9) && std::string_view(puffer_).substr(pos_, 9) == "<![CDATA[") {
                if (offen_.empty()) {
                    Fehler("Ein CDATA-Abschnitt steht außerhalb der Elemente.");
                }
                weiter(9);
                // Found on the bytes as they stand; the text goes through the character set.
                std::string roh;
                for (;;) {
                    if (!sichern(3)) {
                        Fehler(
                            "Die Datei endet in einem CDATA-Abschnitt; sie ist wohl "
                            "abgeschnitten.");
                    }
                    const std::string_view rest = std::string_view(puffer_).substr(pos_);
                    const std::size_t f = rest.find("]]>");
                    if (f != std::string_view::npos) {
                        roh.append(rest.substr(0, f));
                        weiter(f + 3);
                        break;
                    }
                    roh.append(rest.substr(0, rest.size() - 2));
                    weiter(rest.size() - 2);
                }
                text_.clear();
                letztesCr_ = false;
                anhaengen(text_, roh);
                return Art::Text;
            }
            if (sichern(9) && std::string_view(puffer_).substr(pos_, 9) == "<!DOCTYPE") {
                doctypeUeberspringen();
                continue;
            }
            Fehler("Nach \"<!\" folgt weder ein Kommentar noch ein CDATA-Abschnitt.");
        }
        if (d == '/') {
            endeLesen();
            schliessen();
            return Art::Ende;
        }
        if (wurzelGesehen_ && offen_.empty()) {
            return Art::Dokumentende;
        }
        anfangLesen();
        return Art::Anfang;
    }
}

std::string_view Xmlscanner::Attribut(std::string_view name) const {
    for (std::size_t i = 0; i < attributAnzahl_; ++i) {
        const std::string& n = attribute_[i].name;
        if (lokal(n) == name && n.rfind("xmlns", 0) != 0) {
            return attribute_[i].wert;
        }
    }
    return {};
}

bool Xmlscanner::HatAttribut(std::string_view name) const {
    for (std::size_t i = 0; i < attributAnzahl_; ++i) {
        const std::string& n = attribute_[i].name;
        if (lokal(n) == name && n.rfind("xmlns", 0) != 0) {
            return true;
        }
    }
    return false;
}

void Xmlscanner::Ueberspringen() {
    const std::size_t tiefe = offen_.size();
    textVerwerfen_ = true;
    try {
        while (offen_.size() >= tiefe) {
            if (Naechstes() == Art::Dokumentende) {
                break;
            }
        }
    } catch (...) {
        textVerwerfen_ = false;
        throw;
    }
    textVerwerfen_ = false;
}

}  // namespace folian::austausch
