// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file of fixed-size records, open for the lifetime of the object (RAII). Records are
// addressed by their number; a record that lies wholly or partly behind the end of the file is
// the file error "Lesen nach Dateiende (EOF)", a write the disk cannot take is "Kapazität des
// Datenträgers erschöpft". Sequential reads are served from a read-ahead buffer, every other read
// and every write is one call of the system. The file is never mapped into memory: another
// program may shorten it at any moment (a sync tool, a copy over it, a program on another machine
// of a shared folder), and a view of it would end this program with a bus error at the first
// access behind the new end, where a read simply finds the end and reports it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace folian {

enum class Oeffnungsart {
    Lesen,        // the file must exist; reading only
    Schreiben,    // the file must exist; reading and writing
    Neu,          // created, or truncated to no records when it exists
    NeuExklusiv,  // created; a file of that name that exists already is an error
};

class Satzdatei {
  public:
    Satzdatei(std::string name, std::size_t satzgroesse, Oeffnungsart art);
    ~Satzdatei();
    Satzdatei(const Satzdatei&) = delete;
    Satzdatei& operator=(const Satzdatei&) = delete;

    const std::string& Name() const { return name_; }
    std::size_t Satzgroesse() const { return satzgroesse_; }

    // The number of whole records in the file.
    std::int64_t Anzahl() const;
    // The size of the file in bytes.
    std::int64_t Bytegroesse() const;

    void Lesen(std::int64_t nummer, std::span<std::uint8_t> ziel);
    void Schreiben(std::int64_t nummer, std::span<const std::uint8_t> quelle);
    // Reads `anzahl` consecutive records starting at `nummer` into `ziel` (anzahl × Satzgroesse).
    void LesenMehrere(std::int64_t nummer, std::int64_t anzahl, std::span<std::uint8_t> ziel);
    // Reads the records `von` to `bis` - 1 front to back, `proStueck` at a time, and hands each
    // one's bytes (Satzgroesse()) to `sehen(nummer, bytes)`; when it returns false, the reading
    // ends there.
    template <class Sehen>
    void StueckweiseLesen(std::int64_t von, std::int64_t bis, std::int64_t proStueck,
                          Sehen&& sehen) {
        std::vector<std::uint8_t> stueck;
        for (std::int64_t i = von; i < bis; i += proStueck) {
            const std::int64_t anzahl = bis - i < proStueck ? bis - i : proStueck;
            stueck.resize(static_cast<std::size_t>(anzahl) * satzgroesse_);
            LesenMehrere(i, anzahl, stueck);
            for (std::int64_t j = 0; j < anzahl; ++j) {
                if (!sehen(i + j, stueck.data() + static_cast<std::size_t>(j) * satzgroesse_)) {
                    return;
                }
            }
        }
    }
    // Writes consecutive records starting at `nummer` in one call. A write that fails after it
    // has lengthened the file (a full disk taking only part of a record) cuts the file back to
    // its former size, so no partial record is left behind.
    void SchreibenMehrere(std::int64_t nummer, std::span<const std::uint8_t> quelle);

    // Tells that the file will be read front to back in large pieces (`LesenMehrere`).
    void FolgeAnkuendigen() const;
    // Starts writing the records `nummer` to `nummer` + `anzahl` - 1 to the disk without waiting
    // (a hint, no flush: see Dateisystem::ZurueckschreibenAnstossen).
    void ZurueckschreibenAnstossen(std::int64_t nummer, std::int64_t anzahl) const;
    // Cuts the file to `bytes` (to take back what a failed command appended).
    void Kuerzen(std::int64_t bytes);
    // Flushes the file's contents to the disk.
    void Synchronisieren();
    // Closes the file and reports a failing close; the destructor closes silently.
    void Schliessen();

  private:
    void pruefeOffen() const;
    [[noreturn]] void lesefehler(std::int64_t nummer) const;

    std::string name_;
    std::size_t satzgroesse_;
    int fd_ = -1;

    // Read-ahead: the records [pufferAnfang_, pufferAnfang_ + pufferAnzahl_) are in puffer_.
    std::vector<std::uint8_t> puffer_;
    std::int64_t pufferAnfang_ = 0;
    std::int64_t pufferAnzahl_ = 0;
    std::int64_t letzteNummer_ = -2;
    std::int64_t folgeLaenge_ = 0;  // consecutive sequential reads so far
};

}  // namespace folian
