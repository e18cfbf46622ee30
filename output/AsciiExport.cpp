// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/AsciiExport.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "output/Indexdurchlauf.h"
#include "store/DateiFehler.h"
#include "store/Dateilauf.h"
#include "store/Dateisystem.h"
#include "store/Feld.h"
#include "store/Indexersetzung.h"
#include "store/Satzdatei.h"
#include "store/Textdatei.h"

namespace folian {

namespace {

// The exported fields in header order: every text field but the remark.
constexpr std::size_t Exportfelder = 18;
static_assert(Kartenfelder[Exportfelder].feld == Feld::Bemerkung);

bool brauchtAnfuehrung(std::string_view text, char trenner) {
    for (const char c : text) {
        if (c == trenner || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

// One line of the export in a buffer that holds the longest possible line: eighteen fields of
// at most 255 bytes, each quotation mark doubled at worst, with their quotes and separators.
class Zeilenbauer {
  public:
    template <typename Text>
    std::string_view Bauen(const Exportformat& format, Text text) {
        ende_ = 0;
        for (std::size_t i = 0; i < Exportfelder; ++i) {
            if (i > 0) {
                zeichen(format.trenner);
            }
            feld(text(Kartenfelder[i]), format);
        }
        return {puffer_.data(), ende_};
    }

  private:
    void zeichen(char c) { puffer_[ende_++] = c; }
    void anhaengen(std::string_view text) {
        std::memcpy(puffer_.data() + ende_, text.data(), text.size());
        ende_ += text.size();
    }
    void feld(std::string_view text, const Exportformat& format) {
        if (!format.rfc4180) {
            if (format.anfuehrungszeichen) {
                zeichen('"');
            }
            anhaengen(text);
            if (format.anfuehrungszeichen) {
                zeichen('"');
            }
            return;
        }
        if (!format.anfuehrungszeichen && !brauchtAnfuehrung(text, format.trenner)) {
            anhaengen(text);
            return;
        }
        zeichen('"');
        for (const char c : text) {
            if (c == '"') {
                zeichen('"');
            }
            zeichen(c);
        }
        zeichen('"');
    }

    std::array<char, Exportfelder*(2 * 255 + 3)> puffer_;
    std::size_t ende_ = 0;
};

// Renaming over an existing file needs no write permission on it; a write-protected export file
// must stay protected, so it is tried for writing (without changing it) first.
void schreibschutzPruefen(const std::string& dateiname) {
    struct stat st {};
    if (::stat(dateiname.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        // Nothing there yet, or a terminal or pipe, which the writer opens itself.
        return;
    }
    const int fd = Dateisystem::Oeffnen(dateiname, O_WRONLY);
    if (fd < 0) {
        SystemfehlerWerfen(dateiname);
    }
    Dateisystem::Schliessen(fd);
}

// An export file that is one of the card file's own files would destroy the cards it reads.
void eigeneDateiAusschliessen(const Kartendateien& dateien, const std::string& dateiname) {
    for (const std::string* datei : {&dateien.Datendatei, &dateien.Indexdatei, &dateien.Tagdatei}) {
        std::error_code fehler;
        if (std::filesystem::equivalent(dateiname, *datei, fehler) && !fehler) {
            throw DateiFehler(Fehlercode::ZugriffVerweigert, dateiname,
                              "Die Exportdatei ist eine Datei der Kartei selbst und wird nicht "
                              "überschrieben.");
        }
    }
}

// Memory for the lines held before they are written in index order.
constexpr std::size_t ZeilenbytesHoechstens = 160u << 20;

// How many cards' lines fit into that memory, judged by the lines of up to 256 cards spread
// over the data file (with room to spare); all cards when their lines surely fit.
std::int64_t kartenProFenster(const Dateilauf& lauf, Satzdatei& daten, const Exportformat& format) {
    const std::int64_t n = lauf.Besuchbar();
    if (n * static_cast<std::int64_t>(Exportfelder * (2 * 255 + 3)) <=
        static_cast<std::int64_t>(ZeilenbytesHoechstens)) {
        return std::max<std::int64_t>(n, 1);
    }
    Zeilenbauer zeile;
    TKarte karte;
    const std::int64_t proben = std::min<std::int64_t>(n, 256);
    std::size_t bytes = 0;
    for (std::int64_t i = 0; i < proben; ++i) {
        daten.LesenMehrere(lauf.DatennummerNachRang(i * n / proben), 1, karte.Bytes());
        bytes +=
            zeile.Bauen(format, [&karte](const Feldbeschreibung& b) { return karte.Text(b.feld); })
                .size();
    }
    // Per card: its line with half as much again to spare, and the two offsets of the window.
    const double jeKarte = 1.5 * static_cast<double>(bytes) / static_cast<double>(proben) + 16.0;
    return std::max<std::int64_t>(
        1, static_cast<std::int64_t>(static_cast<double>(ZeilenbytesHoechstens) / jeKarte));
}

}  // namespace

void Exportieren(TKartei& kartei, const std::string& dateiname, const Exportformat& format) {
    const Lesesperre sperre(kartei.Dateien());
    kartei.TagLesen();

    eigeneDateiAusschliessen(kartei.Dateien(), dateiname);
    schreibschutzPruefen(dateiname);
    Textschreiber datei(dateiname, true);
    Zeilenbauer zeile;
    datei.Zeile(zeile.Bauen(format, [](const Feldbeschreibung& b) { return b.name; }));

    Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    // The data file is read front to back and the lines are written in index order, as many
    // cards at a time as fit into the memory set aside for their lines.
    Dateilauf lauf(index, daten, kartei.TagWert);
    const auto text = [](const TKarte& karte) {
        return [&karte](const Feldbeschreibung& b) { return karte.Text(b.feld); };
    };
    const std::int64_t proFenster = kartenProFenster(lauf, daten, format);
    InIndexfolge(
        lauf, proFenster,
        static_cast<std::size_t>(ZeilenbytesHoechstens / static_cast<std::size_t>(proFenster)),
        [&](std::int32_t, const TKarte& karte, Grosstabelle<std::uint8_t>& ablage) {
            const std::string_view z = zeile.Bauen(format, text(karte));
            ablage.insert(ablage.end(), z.begin(), z.end());
        },
        [&](std::int32_t, std::span<const std::uint8_t> bytes) {
            datei.Zeile(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        });
    if (lauf.Fehlerhaft()) {
        RohenLesefehlerWerfen(index, daten, lauf.Lesbar());
    }
    // The scan's buffers hold the last entry and card, as after a pass in index order.
    if (kartei.TagWert >= 0) {
        index.Lesen(kartei.TagWert, kartei.IndexEintrag2.Bytes());
        daten.Lesen(kartei.IndexEintrag2.Datennummer(), kartei.Karte2.Bytes());
    }
    index.Schliessen();
    daten.Schliessen();
    datei.Schliessen();
}

void ExportiereAscii(TKartei& kartei, const std::string& dateiname, char trenner,
                     bool anfuehrungszeichen) {
    Exportieren(kartei, dateiname, {trenner, anfuehrungszeichen, false});
}

}  // namespace folian
