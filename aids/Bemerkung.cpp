// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Bemerkung.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/DateiFehler.h"
#include "store/Kartensperre.h"
#include "store/Satzdatei.h"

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

// One character or line break of a remark: how the editor shows it ("\n" for every line
// break) and the bytes it stands for (stored Windows-1252, or the editor's UTF-8).
struct Stueck {
    std::string_view editor;
    std::string_view bytes;
};

std::string_view zeichenImEditor(unsigned char byte) {
    // Cp1252NachUtf8 of every single byte, made once, so that pieces can point into it.
    static const std::array<std::string, 256> tafel = [] {
        std::array<std::string, 256> t;
        for (std::size_t b = 0; b < t.size(); ++b) {
            const char c = static_cast<char>(b);
            t[b] = Cp1252NachUtf8(std::string_view(&c, 1));
        }
        return t;
    }();
    return tafel[byte];
}

std::vector<Stueck> gespeicherteStuecke(std::string_view gespeichert) {
    std::vector<Stueck> stuecke;
    stuecke.reserve(gespeichert.size());
    for (std::size_t i = 0; i < gespeichert.size(); ++i) {
        const char c = gespeichert[i];
        if (c == '\r' && i + 1 < gespeichert.size() && gespeichert[i + 1] == '\n') {
            stuecke.push_back({"\n", gespeichert.substr(i, 2)});
            ++i;
        } else if (c == '\r' || c == '\n') {
            stuecke.push_back({"\n", gespeichert.substr(i, 1)});
        } else {
            stuecke.push_back(
                {zeichenImEditor(static_cast<unsigned char>(c)), gespeichert.substr(i, 1)});
        }
    }
    return stuecke;
}

std::vector<Stueck> editorStuecke(std::string_view text);

// For each piece of the editor text, the stored piece it was left as, or none: the longest
// common sequence of the two (compared as the editor shows them), so that every character and
// line break the user did not touch keeps its stored bytes wherever the user typed around it.
// Common beginnings and ends are matched first; between them a table of at most
// `TabelleMaximum` cells is used, beyond it (only for texts far longer than a remark) the
// middle counts as typed.
std::vector<std::optional<std::size_t>> zuordnung(const std::vector<Stueck>& alt,
                                                  const std::vector<Stueck>& neu) {
    constexpr std::size_t TabelleMaximum = 1'000'000;
    std::vector<std::optional<std::size_t>> zu(neu.size());
    const std::size_t kuerzer = std::min(alt.size(), neu.size());
    std::size_t anfang = 0;
    while (anfang < kuerzer && alt[anfang].editor == neu[anfang].editor) {
        zu[anfang] = anfang;
        ++anfang;
    }
    std::size_t ende = 0;
    while (anfang + ende < kuerzer &&
           alt[alt.size() - 1 - ende].editor == neu[neu.size() - 1 - ende].editor) {
        zu[neu.size() - 1 - ende] = alt.size() - 1 - ende;
        ++ende;
    }
    const std::size_t n = alt.size() - anfang - ende;
    const std::size_t m = neu.size() - anfang - ende;
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > TabelleMaximum) {
        return zu;
    }
    // laenge[i][j]: the longest common sequence of alt[anfang + i ..] and neu[anfang + j ..].
    std::vector<std::uint32_t> laenge((n + 1) * (m + 1), 0);
    const auto feld = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
        return laenge[i * (m + 1) + j];
    };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            feld(i, j) = alt[anfang + i].editor == neu[anfang + j].editor
                             ? feld(i + 1, j + 1) + 1
                             : std::max(feld(i + 1, j), feld(i, j + 1));
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        if (alt[anfang + i].editor == neu[anfang + j].editor) {
            zu[anfang + j] = anfang + i;
            ++i;
            ++j;
        } else if (feld(i + 1, j) >= feld(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return zu;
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

namespace {

std::vector<Stueck> editorStuecke(std::string_view text) {
    std::vector<Stueck> stuecke;
    stuecke.reserve(text.size());
    durchlaufen(text, [&](std::size_t anfang, std::size_t laenge, std::size_t bytes) {
        const std::string_view stueck = text.substr(anfang, laenge);
        stuecke.push_back({bytes == 2 ? std::string_view("\n") : stueck, stueck});
        return true;
    });
    return stuecke;
}

}  // namespace

Umwandlung BemerkungAusEditor(std::string_view editortext, std::string_view gespeichert) {
    const std::vector<Stueck> alt = gespeicherteStuecke(gespeichert);
    const std::vector<Stueck> neu = editorStuecke(editortext);
    const std::vector<std::optional<std::size_t>> zu = zuordnung(alt, neu);

    Umwandlung ergebnis;
    std::string getippt;  // UTF-8 of the typed pieces since the last kept one
    const auto getipptUebernehmen = [&] {
        const Umwandlung u = Utf8NachCp1252(getippt);
        getippt.clear();
        ergebnis.text.append(u.text);
        ergebnis.unzulaessig = u.unzulaessig;
        ergebnis.ungueltigesUtf8 = u.ungueltigesUtf8;
        return u.Ok();
    };
    for (std::size_t j = 0; j < neu.size(); ++j) {
        if (!zu[j]) {
            getippt.append(neu[j].editor == "\n" ? std::string_view("\r\n") : neu[j].bytes);
            continue;
        }
        if (!getipptUebernehmen()) {
            return ergebnis;
        }
        ergebnis.text.append(alt[*zu[j]].bytes);
    }
    getipptUebernehmen();
    return ergebnis;
}

std::size_t BemerkungLaenge(std::string_view editortext, std::string_view gespeichert) {
    const std::vector<Stueck> alt = gespeicherteStuecke(gespeichert);
    const std::vector<Stueck> neu = editorStuecke(editortext);
    const std::vector<std::optional<std::size_t>> zu = zuordnung(alt, neu);
    std::size_t summe = 0;
    for (std::size_t j = 0; j < neu.size(); ++j) {
        summe += zu[j] ? alt[*zu[j]].bytes.size() : (neu[j].editor == "\n" ? 2 : 1);
    }
    return summe;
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
