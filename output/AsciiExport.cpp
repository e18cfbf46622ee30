// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/AsciiExport.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "output/Indexdurchlauf.h"
#include "output/Zeilenlager.h"
#include "store/DateiFehler.h"
#include "store/Dateilauf.h"
#include "store/Dateisystem.h"
#include "store/Feld.h"
#include "store/Indexersetzung.h"
#include "store/Satzdatei.h"
#include "store/Textdatei.h"

namespace folian {

namespace {

// Memory for the lines held before they are written in index order.
constexpr std::size_t ZeilenbytesHoechstens = 160u << 20;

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

// The longest line: eighteen fields of at most 255 bytes, each quotation mark doubled at worst,
// with their quotes and separators, and CR LF. The copies of full field length of a line
// without RFC 4180 stay far inside it.
constexpr std::size_t LaengsteZeile = Exportfelder * (2 * 255 + 3) + 2;

// One line of the export in a buffer that holds the longest possible line.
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

    // The line of a card with CR LF at its end. Without RFC 4180 every field is copied whole
    // as its record holds it, in a copy of the field's full length (no loop over its bytes);
    // the bytes behind the text are overwritten by what follows.
    std::string_view Karte(const Exportformat& format, const TKarte& karte) {
        ende_ = KarteSchreiben(format, karte, puffer_.data());
        return {puffer_.data(), ende_};
    }
    // The same line written to `ziel`, which has room for the longest line (LaengsteZeile);
    // its length.
    std::size_t KarteSchreiben(const Exportformat& format, const TKarte& karte, char* ziel) {
        char* p = ziel;
        if (format.rfc4180) {
            const std::string_view z =
                Bauen(format, [&karte](const Feldbeschreibung& b) { return karte.Text(b.feld); });
            std::memmove(p, z.data(), z.size());
            p += z.size();
        } else {
            const std::uint8_t* satz = karte.Bytes().data();
            const auto felder = std::make_index_sequence<Exportfelder>();
            p = format.anfuehrungszeichen ? ungeprueft<true>(p, satz, format.trenner, felder)
                                          : ungeprueft<false>(p, satz, format.trenner, felder);
        }
        *p++ = '\r';
        *p++ = '\n';
        return static_cast<std::size_t>(p - ziel);
    }

  private:
    template <bool Anfuehrung, std::size_t... I>
    static char* ungeprueft(char* p, const std::uint8_t* satz, char trenner,
                            std::index_sequence<I...>) {
        ((p = ungeprueftesFeld<Anfuehrung, I>(p, satz, trenner)), ...);
        return p;
    }
    template <bool Anfuehrung, std::size_t I>
    static char* ungeprueftesFeld(char* p, const std::uint8_t* satz, char trenner) {
        constexpr Feldbeschreibung b = Kartenfelder[I];
        // The field's bytes lie inside the record: its maximum follows its length byte.
        static_assert(b.versatz + 1 + b.maximum <= TKarte::Groesse);
        if constexpr (I > 0) {
            *p++ = trenner;
        }
        if constexpr (Anfuehrung) {
            *p++ = '"';
        }
        const std::size_t laenge = satz[b.versatz] > b.maximum ? b.maximum : satz[b.versatz];
        std::memcpy(p, satz + b.versatz + 1, b.maximum);
        p += laenge;
        if constexpr (Anfuehrung) {
            *p++ = '"';
        }
        return p;
    }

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

    std::array<char, LaengsteZeile> puffer_;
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

// The mean length of a card's line, judged by the lines of up to 256 cards spread over the
// data file.
double zeilenlaengeSchaetzen(const Dateilauf& lauf, Satzdatei& daten, const Exportformat& format) {
    const std::int64_t n = lauf.Besuchbar();
    if (n == 0) {
        return 0;
    }
    Zeilenbauer zeile;
    TKarte karte;
    const std::int64_t proben = std::min<std::int64_t>(n, 256);
    std::size_t bytes = 0;
    for (std::int64_t i = 0; i < proben; ++i) {
        daten.LesenMehrere(lauf.DatennummerNachRang(i * n / proben), 1, karte.Bytes());
        bytes += zeile.Karte(format, karte).size();
    }
    return static_cast<double>(bytes) / static_cast<double>(proben);
}

// How many cards' lines fit into `zeilenbytes` of memory, lines of the mean length `laenge`
// (with room to spare); all cards when their lines surely fit.
std::int64_t kartenProFenster(std::int64_t n, double laenge, std::size_t zeilenbytes) {
    if (n * static_cast<std::int64_t>(LaengsteZeile) <= static_cast<std::int64_t>(zeilenbytes)) {
        return std::max<std::int64_t>(n, 1);
    }
    // Per card: its line with half as much again to spare, and its place in the window.
    const double jeKarte = 1.5 * laenge + 8.0;
    return std::max<std::int64_t>(
        1, static_cast<std::int64_t>(static_cast<double>(zeilenbytes) / jeKarte));
}

// The folder for the scratch file of the lines: the export file's own (it has room for the
// export), or the folder for temporary files when the export goes to a terminal or a pipe.
std::string auslagerungsordner(const std::string& dateiname) {
    std::error_code fehler;
    const auto status = std::filesystem::status(dateiname, fehler);
    if (!fehler && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        const auto tmp = std::filesystem::temp_directory_path(fehler);
        return fehler ? std::string("/tmp") : tmp.string();
    }
    const auto pfad =
        std::filesystem::weakly_canonical(std::filesystem::absolute(dateiname), fehler);
    const auto ordner = (fehler ? std::filesystem::absolute(dateiname) : pfad).parent_path();
    return ordner.empty() ? std::string(".") : ordner.string();
}

// A line's place in the window's memory: where it begins (above) and its length (the lowest
// 16 bits; a line is shorter than 64 KiB).
std::uint64_t lage(std::size_t anfang, std::size_t laenge) {
    static_assert(LaengsteZeile < (1u << 16));
    return (static_cast<std::uint64_t>(anfang) << 16) | laenge;
}
// Above the place, the part whose memory holds the line (at most eight parts).
constexpr unsigned TeilBit = 61;
constexpr std::uint64_t TeilMaske = std::uint64_t{7} << TeilBit;

}  // namespace

void Exportieren(TKartei& kartei, const std::string& dateiname, const Exportformat& format) {
    Exportieren(kartei, dateiname, format, ZeilenbytesHoechstens);
}

void Exportieren(TKartei& kartei, const std::string& dateiname, const Exportformat& format,
                 std::size_t zeilenbytes) {
    const Lesesperre sperre(kartei.Dateien());
    kartei.TagLesen();

    eigeneDateiAusschliessen(kartei.Dateien(), dateiname);
    schreibschutzPruefen(dateiname);
    Textschreiber datei(dateiname, true);
    // The lines are built as the card file's bytes; a UTF-8 export converts each as it is
    // written (the header is ASCII).
    std::string utf8;
    const auto schreiben = [&datei, &utf8, &format](std::string_view zeile) {
        if (format.kodierung == Kodierung::Windows1252) {
            datei.Schreiben(zeile);
            return;
        }
        utf8.clear();
        Cp1252NachUtf8Anhaengen(zeile, utf8);
        datei.Schreiben(utf8);
    };
    Zeilenbauer zeile;
    datei.Zeile(zeile.Bauen(format, [](const Feldbeschreibung& b) { return b.name; }));

    Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    // The data file is read front to back once and the lines are written in index order: held
    // in memory when they fit, otherwise filed by windows of positions into a scratch file and
    // taken back window by window.
    Dateilauf lauf(index, daten, kartei.TagWert);
    const std::int64_t n = lauf.Lesbar();
    const double laenge = zeilenlaengeSchaetzen(lauf, daten, format);
    const std::int64_t proFenster = kartenProFenster(n, laenge, zeilenbytes);
    const std::int64_t fenster = (n + proFenster - 1) / proFenster;
    Grosstabelle<std::uint64_t> lagen(static_cast<std::size_t>(std::min(n, proFenster)), 0);
    // The lines of the positions `von` to `bis` - 1, from the memory of the part (the top two
    // bits of their place) that built them, fetched a few positions ahead, so that the jumps
    // through the memory do not wait for it line by line.
    const auto ausgeben = [&](std::int64_t von, std::int64_t bis,
                              const std::vector<const Zeilenspeicher*>& speicher) {
        constexpr std::int64_t Voraus = 16;
        const auto ort = [&](std::uint64_t l) {
            return speicher[l >> TeilBit]->Daten() + ((l & ~TeilMaske) >> 16);
        };
        for (std::int64_t p = von; p < bis; ++p) {
            if (p + Voraus < bis) {
                __builtin_prefetch(ort(lagen[static_cast<std::size_t>(p + Voraus - von)]));
            }
            const std::uint64_t l = lagen[static_cast<std::size_t>(p - von)];
            schreiben(std::string_view(ort(l), l & 0xFFFF));
        }
    };
    // The data file is read in parts side by side: each part builds its lines into memory of
    // its own (and files those of later windows into a scratch file of its own).
    const unsigned teile = lauf.Teile();
    std::vector<Zeilenbauer> bauer(teile);
    const auto teilLage = [](unsigned teil, std::size_t anfang, std::size_t laenge) {
        return lage(anfang, laenge) | (static_cast<std::uint64_t>(teil) << TeilBit);
    };
    const auto speicherAnlegen = [&](std::int64_t karten) {
        std::vector<std::unique_ptr<Zeilenspeicher>> speicher;
        for (unsigned t = 0; t < teile; ++t) {
            speicher.push_back(std::make_unique<Zeilenspeicher>(
                std::min(zeilenbytes, static_cast<std::size_t>(karten) * LaengsteZeile),
                static_cast<std::size_t>(laenge * static_cast<double>(karten) / teile)));
        }
        return speicher;
    };
    const auto zeigen = [](const std::vector<std::unique_ptr<Zeilenspeicher>>& speicher) {
        std::vector<const Zeilenspeicher*> z;
        for (const auto& s : speicher) {
            z.push_back(s.get());
        }
        return z;
    };
    if (fenster <= 1) {
        const auto speicher = speicherAnlegen(n);
        lauf.NebeneinanderBesuchen([&](unsigned t, std::int32_t p, const TKarte& karte) {
            Zeilenspeicher& zeilen = *speicher[t];
            zeilen.Platz(LaengsteZeile);
            const std::size_t l = bauer[t].KarteSchreiben(format, karte, zeilen.Ende());
            lagen[static_cast<std::size_t>(p)] = teilLage(t, zeilen.Groesse(), l);
            zeilen.Vorruecken(l);
        });
        ausgeben(0, n, zeigen(speicher));
    } else {
        // The lines of the first window stay in memory, those of the others wait in the
        // compartments of the parts' scratch files, each compartment's buffer in proportion,
        // so that all of them take a few MiB.
        std::vector<std::unique_ptr<Zeilenauslagerung>> lager;
        for (unsigned t = 0; t < teile; ++t) {
            lager.push_back(std::make_unique<Zeilenauslagerung>(
                auslagerungsordner(dateiname), static_cast<std::size_t>(fenster),
                std::min<std::size_t>(1u << 20,
                                      (16u << 20) / static_cast<std::size_t>(fenster) / teile)));
        }
        {
            const auto speicher = speicherAnlegen(proFenster);
            lauf.NebeneinanderBesuchen([&](unsigned t, std::int32_t p, const TKarte& karte) {
                const auto fach = static_cast<std::size_t>(p / proFenster);
                if (fach == 0) {
                    Zeilenspeicher& zeilen = *speicher[t];
                    zeilen.Platz(LaengsteZeile);
                    const std::size_t l = bauer[t].KarteSchreiben(format, karte, zeilen.Ende());
                    lagen[static_cast<std::size_t>(p)] = teilLage(t, zeilen.Groesse(), l);
                    zeilen.Vorruecken(l);
                } else {
                    const std::size_t l = bauer[t].KarteSchreiben(
                        format, karte, lager[t]->Platz(fach, LaengsteZeile));
                    lager[t]->Abgelegt(fach, static_cast<std::uint32_t>(p), l);
                }
            });
            ausgeben(0, proFenster, zeigen(speicher));
        }
        for (std::int64_t f = 1; f < fenster; ++f) {
            const std::int64_t von = f * proFenster;
            const std::int64_t bis = std::min(n, von + proFenster);
            const auto fach = static_cast<std::size_t>(f);
            std::size_t bytes = 0;
            for (const auto& l : lager) {
                bytes += l->Bytes(fach);
            }
            Zeilenspeicher zeilen(bytes, bytes);
            std::fill(lagen.begin(), lagen.end(), 0);
            for (const auto& l : lager) {
                l->Auslesen(fach, zeilen,
                            [&](std::uint32_t p, std::size_t anfang, std::size_t laenge) {
                                lagen[static_cast<std::size_t>(p - von)] = lage(anfang, laenge);
                            });
            }
            ausgeben(von, bis, {&zeilen});
        }
    }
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
                     bool anfuehrungszeichen, Kodierung kodierung) {
    Exportieren(kartei, dateiname, {trenner, anfuehrungszeichen, false, kodierung});
}

}  // namespace folian
