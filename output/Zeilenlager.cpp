// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Zeilenlager.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"

namespace folian {

namespace {

// Large blocks in pages of 2 MiB where the system offers them: fewer page faults while they
// are filled.
void grossePlatzeHolen(void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    ::madvise(p, bytes, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

// A record in a compartment: the position (4 bytes), the length of the line (2 bytes), the line.
constexpr std::size_t Kopfbytes = 6;

}  // namespace

Zeilenspeicher::Zeilenspeicher(std::size_t kapazitaet, std::size_t erwartet) {
    wachsen(std::max<std::size_t>(kapazitaet, 1));
#ifdef MADV_POPULATE_WRITE
    static constexpr std::size_t Schritt = 2u << 20;
    const std::size_t bis = std::min(erwartet, kapazitaet_);
    if (bis >= 4 * Schritt) {
        // Only the system writes the pages here (it makes them resident and zero), so the
        // filling of the block beside it meets either a fresh page or one made ready.
        vorbereiter_ = std::thread([this, bis] {
            for (std::size_t i = 0; i < bis && !halt_.load(std::memory_order_relaxed);
                 i += Schritt) {
                if (::madvise(anfang_ + i, std::min(Schritt, bis - i), MADV_POPULATE_WRITE) != 0) {
                    break;
                }
            }
        });
    }
#else
    (void)erwartet;
#endif
}

Zeilenspeicher::~Zeilenspeicher() {
    vorbereitenBeenden();
    if (anfang_ != nullptr) {
        ::munmap(anfang_, kapazitaet_);
    }
}

void Zeilenspeicher::vorbereitenBeenden() {
    if (vorbereiter_.joinable()) {
        halt_ = true;
        vorbereiter_.join();
    }
}

void Zeilenspeicher::wachsen(std::size_t mindestens) {
    // The block may move: the thread that makes its pages ready must be done with it.
    vorbereitenBeenden();
    const std::size_t neu = std::max(mindestens, kapazitaet_ + kapazitaet_ / 2);
    void* p = anfang_ == nullptr
                  ? ::mmap(nullptr, neu, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                  : ::mremap(anfang_, kapazitaet_, neu, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) {
        throw std::bad_alloc();
    }
    grossePlatzeHolen(p, neu);
    anfang_ = static_cast<char*>(p);
    kapazitaet_ = neu;
}

Zeilenauslagerung::Zeilenauslagerung(const std::string& ordner, std::size_t faecher,
                                     std::size_t pufferJeFach)
    : name_(ordner),
      pufferJeFach_(std::max<std::size_t>(pufferJeFach, 64 * 1024)),
      faecher_(faecher) {
    // A file without a name where the system can make one; otherwise one with a name of its
    // own that is erased at once.
    fd_ = Dateisystem::Oeffnen(ordner, O_RDWR | O_TMPFILE, 0600);
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ||
                    errno == Dateisystem::KeineGewoehnlicheDatei)) {
        static std::mt19937_64 zufall{std::random_device{}() ^
                                      static_cast<std::uint64_t>(::getpid())};
        for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
            char suffix[48];
            std::snprintf(suffix, sizeof suffix, "/.export.%08llx.tmp",
                          static_cast<unsigned long long>(zufall() & 0xFFFFFFFFu));
            const std::string name = ordner + suffix;
            fd_ = Dateisystem::Oeffnen(name, O_RDWR | O_CREAT | O_EXCL, 0600);
            if (fd_ >= 0) {
                Dateisystem::Loeschen(name);
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    if (fd_ < 0) {
        SystemfehlerWerfen(name_);
    }
}

Zeilenauslagerung::~Zeilenauslagerung() {
    if (fd_ >= 0) {
        Dateisystem::Schliessen(fd_);
    }
}

void Zeilenauslagerung::schreiben(Fach& fach) {
    if (fach.belegt == 0) {
        return;
    }
    const ssize_t n = Dateisystem::SchreibenAn(fd_, fach.puffer.get(), fach.belegt, ende_);
    if (n < 0) {
        SystemfehlerWerfen(name_);
    }
    if (static_cast<std::size_t>(n) != fach.belegt) {
        throw DateiFehler(Fehlercode::DatentraegerVoll, name_);
    }
    fach.stuecke.push_back({ende_, fach.belegt});
    ende_ += n;
    fach.belegt = 0;
}

char* Zeilenauslagerung::Platz(std::size_t nummer, std::size_t hoechstens) {
    Fach& fach = faecher_[nummer];
    if (!fach.puffer) {
        fach.puffer = std::make_unique_for_overwrite<char[]>(pufferJeFach_);
    }
    if (fach.belegt + Kopfbytes + hoechstens > pufferJeFach_) {
        schreiben(fach);
    }
    return fach.puffer.get() + fach.belegt + Kopfbytes;
}

void Zeilenauslagerung::Abgelegt(std::size_t nummer, std::uint32_t position, std::size_t laenge) {
    Fach& fach = faecher_[nummer];
    const auto l = static_cast<std::uint16_t>(laenge);
    char* kopf = fach.puffer.get() + fach.belegt;
    std::memcpy(kopf, &position, 4);
    std::memcpy(kopf + 4, &l, 2);
    fach.belegt += Kopfbytes + laenge;
    fach.bytes += Kopfbytes + laenge;
}

void Zeilenauslagerung::Auslesen(
    std::size_t nummer, Zeilenspeicher& ziel,
    const std::function<void(std::uint32_t, std::size_t, std::size_t)>& lesen) {
    Fach& fach = faecher_[nummer];
    schreiben(fach);
    fach.puffer.reset();
    for (const Stueck& s : fach.stuecke) {
        // Read straight into the memory of the lines; their heads stay between them.
        ziel.Platz(s.bytes);
        char* stueck = ziel.Ende();
        const ssize_t n = Dateisystem::LesenAn(fd_, stueck, s.bytes, s.versatz);
        if (n < 0) {
            SystemfehlerWerfen(name_);
        }
        if (static_cast<std::size_t>(n) != s.bytes) {
            throw DateiFehler(Fehlercode::LesenNachDateiende, name_);
        }
        for (std::size_t i = 0; i + Kopfbytes <= s.bytes;) {
            std::uint32_t position = 0;
            std::uint16_t laenge = 0;
            std::memcpy(&position, stueck + i, 4);
            std::memcpy(&laenge, stueck + i + 4, 2);
            i += Kopfbytes;
            lesen(position, ziel.Groesse() + i, laenge);
            i += laenge;
        }
        ziel.Vorruecken(s.bytes);
    }
    fach.stuecke.clear();
}

}  // namespace folian
