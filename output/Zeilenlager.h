// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the lines of a pass in the order of the data file wait until they are written in index
// order (the ASCII export).
//
// `Zeilenspeicher` is one block of memory of the system's own pages that grows without copying
// what it holds (mremap), so that a table of lines never stands twice in memory.
//
// `Zeilenauslagerung` takes the lines of a large card file, whose lines do not fit into memory
// together: each line goes into the compartment of its window of positions, and the
// compartments into one scratch file without a name (it vanishes with the program, whatever
// ends it), from which each window's lines are read back when its turn comes. The data file is
// so read once, whatever its size, and the lines are written and read once more.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace folian {

class Zeilenspeicher {
  public:
    // Reserves `kapazitaet` bytes (the pages become resident when they are written). The
    // first `erwartet` of them are made resident by a thread of their own meanwhile, so that
    // the system's clearing of fresh pages does not hold up the one who fills them.
    explicit Zeilenspeicher(std::size_t kapazitaet, std::size_t erwartet = 0);
    ~Zeilenspeicher();
    Zeilenspeicher(const Zeilenspeicher&) = delete;
    Zeilenspeicher& operator=(const Zeilenspeicher&) = delete;

    // Makes room for `bytes` more behind the end; the block may move.
    void Platz(std::size_t bytes) {
        if (groesse_ + bytes > kapazitaet_) {
            wachsen(groesse_ + bytes);
        }
    }
    char* Ende() { return anfang_ + groesse_; }
    void Vorruecken(std::size_t bytes) { groesse_ += bytes; }
    const char* Daten() const { return anfang_; }
    std::size_t Groesse() const { return groesse_; }

  private:
    void wachsen(std::size_t mindestens);
    void vorbereitenBeenden();

    char* anfang_ = nullptr;
    std::size_t groesse_ = 0;
    std::size_t kapazitaet_ = 0;
    std::atomic<bool> halt_{false};
    std::thread vorbereiter_;
};

class Zeilenauslagerung {
  public:
    // Creates the scratch file in the folder `ordner` (file error naming the folder when it
    // cannot), with `faecher` compartments, each gathered in memory up to `pufferJeFach` bytes
    // before it is written.
    Zeilenauslagerung(const std::string& ordner, std::size_t faecher, std::size_t pufferJeFach);
    ~Zeilenauslagerung();
    Zeilenauslagerung(const Zeilenauslagerung&) = delete;
    Zeilenauslagerung& operator=(const Zeilenauslagerung&) = delete;

    // Room in compartment `fach` for a line of at most `hoechstens` bytes: where it is to be
    // written. Then `Abgelegt` files it as the line of `position`, `laenge` bytes.
    char* Platz(std::size_t fach, std::size_t hoechstens);
    void Abgelegt(std::size_t fach, std::uint32_t position, std::size_t laenge);
    // The bytes that compartment `fach` takes in memory (its lines with a few bytes each).
    std::size_t Bytes(std::size_t fach) const { return faecher_[fach].bytes; }
    // Reads compartment `fach` into `ziel`, behind what it holds, and hands the place of each
    // line in it to `lesen(position, anfang, laenge)` in the order they were filed.
    void Auslesen(std::size_t fach, Zeilenspeicher& ziel,
                  const std::function<void(std::uint32_t, std::size_t, std::size_t)>& lesen);

  private:
    struct Stueck {
        std::int64_t versatz;
        std::size_t bytes;
    };
    struct Fach {
        std::unique_ptr<char[]> puffer;  // `pufferJeFach_` bytes once used
        std::size_t belegt = 0;
        std::vector<Stueck> stuecke;
        std::size_t bytes = 0;
    };
    void schreiben(Fach& fach);

    std::string name_;  // for messages: the folder
    int fd_ = -1;
    std::int64_t ende_ = 0;
    std::size_t pufferJeFach_;
    std::vector<Fach> faecher_;
};

}  // namespace folian
