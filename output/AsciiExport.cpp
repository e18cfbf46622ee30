#include "AsciiExport.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "DateiFehler.h"
#include "Dateisystem.h"
#include "Feld.h"
#include "Indexdurchlauf.h"
#include "Indexersetzung.h"
#include "Textdatei.h"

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

}  // namespace

void Exportieren(TKartei& kartei, const std::string& dateiname, const Exportformat& format) {
    const Lesesperre sperre(kartei.Dateien());
    kartei.TagLesen();

    eigeneDateiAusschliessen(kartei.Dateien(), dateiname);
    schreibschutzPruefen(dateiname);
    Textschreiber datei(dateiname, true);
    Zeilenbauer zeile;
    datei.Zeile(zeile.Bauen(format, [](const Feldbeschreibung& b) { return b.name; }));

    Indexdurchlauf durchlauf(kartei.Dateien(), kartei.TagWert, kartei.IndexEintrag2, kartei.Karte2);
    while (durchlauf.Naechste()) {
        datei.Zeile(zeile.Bauen(
            format, [&](const Feldbeschreibung& b) { return kartei.Karte2.Text(b.feld); }));
    }
    durchlauf.Schliessen();
    datei.Schliessen();
}

void ExportiereAscii(TKartei& kartei, const std::string& dateiname, char trenner,
                     bool anfuehrungszeichen) {
    Exportieren(kartei, dateiname, {trenner, anfuehrungszeichen, false});
}

}  // namespace folian
