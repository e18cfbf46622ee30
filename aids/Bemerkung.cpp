#include "Bemerkung.h"

#include "DateiFehler.h"
#include "Kartensperre.h"
#include "Satzdatei.h"

namespace folian {

namespace {

constexpr std::string_view Zeilentrenner = "\u2028";
constexpr std::string_view Absatztrenner = "\u2029";

// The length in bytes of the line break at `i` of the editor text, 0 when there is none.
std::size_t zeilenumbruchBei(std::string_view text, std::size_t i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("\r\n")) {
        return 2;
    }
    if (rest.starts_with('\r') || rest.starts_with('\n')) {
        return 1;
    }
    if (rest.starts_with(Zeilentrenner) || rest.starts_with(Absatztrenner)) {
        return 3;
    }
    return 0;
}

bool istFolgebyte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Walks the editor text piece by piece (a line break or one character) and calls
// `schritt(anfang, laenge, gespeicherteBytes)`; stops when it returns false.
template <typename Schritt>
void durchlaufen(std::string_view text, Schritt schritt) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t laenge = zeilenumbruchBei(text, i);
        std::size_t bytes = 2;
        if (laenge == 0) {
            laenge = 1;
            while (i + laenge < text.size() && istFolgebyte(text[i + laenge])) {
                ++laenge;
            }
            bytes = 1;
        }
        if (!schritt(i, laenge, bytes)) {
            return;
        }
        i += laenge;
    }
}

}  // namespace

bool BemerkungMoeglich(TKartei& kartei) {
    if (kartei.Datendatei.empty() || !kartei.TagdateiVorhanden()) {
        return false;
    }
    kartei.TagLesen();
    return kartei.Position >= 0 && kartei.Position <= kartei.TagWert;
}

std::string BemerkungLesen(TKartei& kartei) {
    kartei.KarteLesen(kartei.Position);
    return std::string(kartei.Karte.Text(Feld::Bemerkung));
}

void BemerkungSpeichern(TKartei& kartei, std::string_view bemerkung) {
    if (bemerkung.size() > BemerkungMaximum) {
        const bool trenntZeilenumbruch =
            bemerkung[BemerkungMaximum - 1] == '\r' && bemerkung[BemerkungMaximum] == '\n';
        bemerkung = bemerkung.substr(0, BemerkungMaximum - (trenntZeilenumbruch ? 1 : 0));
    }
    const Kartensperre sperre(kartei.Datendatei);
    kartei.Vervollstaendigen();  // before writing in place (see KarteSchreiben)
    {
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        index.Lesen(kartei.Position, kartei.IndexEintrag.Bytes());
    }
    Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Schreiben);
    const std::int32_t d = kartei.IndexEintrag.Datennummer();
    daten.Lesen(d, kartei.Karte.Bytes());
    kartei.Karte.TextSetzen(Feld::Bemerkung, bemerkung);
    daten.Schreiben(d, kartei.Karte.Bytes());
    daten.Synchronisieren();
    daten.Schliessen();
}

std::string BemerkungFuerEditor(std::string_view gespeichert) {
    std::string text;
    text.reserve(gespeichert.size());
    for (std::size_t i = 0; i < gespeichert.size(); ++i) {
        const char c = gespeichert[i];
        if (c == '\r') {
            if (i + 1 < gespeichert.size() && gespeichert[i + 1] == '\n') {
                ++i;
            }
            text.push_back('\n');
        } else if (c == '\n') {
            text.push_back('\n');
        } else {
            text.append(Cp1252NachUtf8(std::string_view(&gespeichert[i], 1)));
        }
    }
    return text;
}

Umwandlung BemerkungAusEditor(std::string_view editortext) {
    std::string einheitlich;
    einheitlich.reserve(editortext.size() + editortext.size() / 8);
    durchlaufen(editortext, [&](std::size_t anfang, std::size_t laenge, std::size_t bytes) {
        if (bytes == 2) {
            einheitlich.append("\r\n");
        } else {
            einheitlich.append(editortext.substr(anfang, laenge));
        }
        return true;
    });
    return Utf8NachCp1252(einheitlich);
}

std::size_t BemerkungLaenge(std::string_view editortext) {
    std::size_t summe = 0;
    durchlaufen(editortext, [&](std::size_t, std::size_t, std::size_t bytes) {
        summe += bytes;
        return true;
    });
    return summe;
}

std::string_view BemerkungKuerzen(std::string_view editortext) {
    std::size_t summe = 0;
    std::size_t ende = editortext.size();
    durchlaufen(editortext, [&](std::size_t anfang, std::size_t, std::size_t bytes) {
        if (summe + bytes > BemerkungMaximum) {
            ende = anfang;
            return false;
        }
        summe += bytes;
        return true;
    });
    return editortext.substr(0, ende);
}

}  // namespace folian
