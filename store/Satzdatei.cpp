// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Satzdatei.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"

namespace folian {

namespace {
constexpr std::size_t VorauslesenBytes = 256 * 1024;
// After this many reads at random places the file is mapped; a single card's read or write
// never is.
constexpr std::int64_t SprungLesenBisZumAbbild = 8;
}  // namespace

Satzdatei::Satzdatei(std::string name, std::size_t satzgroesse, Oeffnungsart art)
    : name_(std::move(name)), satzgroesse_(satzgroesse), art_(art) {
    int flags = 0;
    switch (art) {
        case Oeffnungsart::Lesen:
            flags = O_RDONLY;
            break;
        case Oeffnungsart::Schreiben:
            flags = O_RDWR;
            break;
        case Oeffnungsart::Neu:
            flags = O_RDWR | O_CREAT | O_TRUNC;
            break;
        case Oeffnungsart::NeuExklusiv:
            flags = O_RDWR | O_CREAT | O_EXCL;
            break;
    }
    if (name_.empty()) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, name_);
    }
    fd_ = Dateisystem::Oeffnen(name_, flags);
    if (fd_ < 0) {
        SystemfehlerWerfen(name_);
    }
}

Satzdatei::~Satzdatei() {
    abbildFreigeben();
    if (fd_ >= 0) {
        Dateisystem::Schliessen(fd_);
    }
}

void Satzdatei::pruefeOffen() const {
    if (fd_ < 0) {
        throw DateiFehler(Fehlercode::Geraetefehler, name_, "Die Datei ist nicht geöffnet.");
    }
}

std::int64_t Satzdatei::Bytegroesse() const {
    pruefeOffen();
    const std::int64_t g = Dateisystem::Groesse(fd_);
    if (g < 0) {
        SystemfehlerWerfen(name_);
    }
    return g;
}

std::int64_t Satzdatei::Anzahl() const {
    return Bytegroesse() / static_cast<std::int64_t>(satzgroesse_);
}

void Satzdatei::lesefehler(std::int64_t nummer) const {
    throw DateiFehler(Fehlercode::LesenNachDateiende, name_,
                      "Der Datensatz " + std::to_string(nummer) + " liegt außerhalb der Datei.");
}

bool Satzdatei::imAbbild(std::int64_t nummer, std::size_t bytes) const {
    return abbild_ && nummer >= 0 &&
           static_cast<std::uint64_t>(nummer) * satzgroesse_ + bytes <= abbildBytes_;
}

void Satzdatei::abbildenNachBedarf() {
    if (abbildVersucht_ || ++sprungLesen_ < SprungLesenBisZumAbbild) {
        return;
    }
    abbildVersucht_ = true;
    const std::int64_t groesse = Dateisystem::Groesse(fd_);
    if (groesse <= 0) {
        return;
    }
    const bool schreibbar = art_ != Oeffnungsart::Lesen;
    void* p = Dateisystem::Abbilden(fd_, static_cast<std::size_t>(groesse), schreibbar,
                                    schreibbar && allesSchreiben_);
    if (p) {
        abbild_ = static_cast<std::uint8_t*>(p);
        abbildBytes_ = static_cast<std::size_t>(groesse);
    }
}

void Satzdatei::abbildFreigeben() {
    Dateisystem::AbbildFreigeben(abbild_, abbildBytes_);
    abbild_ = nullptr;
    abbildBytes_ = 0;
}

const std::uint8_t* Satzdatei::Gepuffert(std::int64_t nummer) const {
    if (imAbbild(nummer, satzgroesse_)) {
        return abbild_ + static_cast<std::size_t>(nummer) * satzgroesse_;
    }
    if (nummer >= pufferAnfang_ && nummer < pufferAnfang_ + pufferAnzahl_) {
        return puffer_.data() + static_cast<std::size_t>(nummer - pufferAnfang_) * satzgroesse_;
    }
    return nullptr;
}

void Satzdatei::Vormerken(std::int64_t nummer) const {
    if (!imAbbild(nummer, satzgroesse_)) {
        return;
    }
    const std::uint8_t* p = abbild_ + static_cast<std::size_t>(nummer) * satzgroesse_;
    for (std::size_t versatz = 0; versatz < satzgroesse_; versatz += 64) {
        __builtin_prefetch(p + versatz);
    }
}

void Satzdatei::FolgeAnkuendigen() const {
    if (fd_ >= 0) {
        Dateisystem::FolgeAnkuendigen(fd_);
    }
}

void Satzdatei::ZurueckschreibenAnstossen(std::int64_t nummer, std::int64_t anzahl) const {
    if (fd_ >= 0 && anzahl > 0) {
        const auto groesse = static_cast<std::int64_t>(satzgroesse_);
        Dateisystem::ZurueckschreibenAnstossen(fd_, nummer * groesse, anzahl * groesse);
    }
}

void Satzdatei::Lesen(std::int64_t nummer, std::span<std::uint8_t> ziel) {
    pruefeOffen();
    if (nummer < 0) {
        lesefehler(nummer);
    }
    if (imAbbild(nummer, satzgroesse_)) {
        if (Dateisystem::Zugriff(Dateioperation::Lesen)) {
            SystemfehlerWerfen(name_);
        }
        std::memcpy(ziel.data(), abbild_ + static_cast<std::size_t>(nummer) * satzgroesse_,
                    satzgroesse_);
        return;
    }
    if (nummer >= pufferAnfang_ && nummer < pufferAnfang_ + pufferAnzahl_) {
        std::memcpy(
            ziel.data(),
            puffer_.data() + static_cast<std::size_t>(nummer - pufferAnfang_) * satzgroesse_,
            satzgroesse_);
        letzteNummer_ = nummer;
        return;
    }
    folgeLaenge_ = (nummer == letzteNummer_ + 1) ? folgeLaenge_ + 1 : 0;
    letzteNummer_ = nummer;
    if (folgeLaenge_ >= 2) {
        // Reading runs forward record by record: fetch a large block at once.
        const auto proBlock =
            std::max<std::int64_t>(1, static_cast<std::int64_t>(VorauslesenBytes / satzgroesse_));
        puffer_.resize(static_cast<std::size_t>(proBlock) * satzgroesse_);
        const ssize_t n =
            Dateisystem::LesenAn(fd_, puffer_.data(), puffer_.size(),
                                 static_cast<off_t>(nummer) * static_cast<off_t>(satzgroesse_));
        if (n < 0) {
            pufferAnzahl_ = 0;
            SystemfehlerWerfen(name_);
        }
        pufferAnfang_ = nummer;
        pufferAnzahl_ = n / static_cast<ssize_t>(satzgroesse_);
        if (pufferAnzahl_ == 0) {
            lesefehler(nummer);
        }
        std::memcpy(ziel.data(), puffer_.data(), satzgroesse_);
        return;
    }
    abbildenNachBedarf();
    if (imAbbild(nummer, satzgroesse_)) {
        Lesen(nummer, ziel);
        return;
    }
    const ssize_t n =
        Dateisystem::LesenAn(fd_, ziel.data(), satzgroesse_,
                             static_cast<off_t>(nummer) * static_cast<off_t>(satzgroesse_));
    if (n < 0) {
        SystemfehlerWerfen(name_);
    }
    if (static_cast<std::size_t>(n) != satzgroesse_) {
        lesefehler(nummer);
    }
}

void Satzdatei::LesenMehrere(std::int64_t nummer, std::int64_t anzahl,
                             std::span<std::uint8_t> ziel) {
    pruefeOffen();
    if (nummer < 0) {
        lesefehler(nummer);
    }
    const std::size_t bytes = static_cast<std::size_t>(anzahl) * satzgroesse_;
    const ssize_t n = Dateisystem::LesenAn(
        fd_, ziel.data(), bytes, static_cast<off_t>(nummer) * static_cast<off_t>(satzgroesse_));
    if (n < 0) {
        SystemfehlerWerfen(name_);
    }
    if (static_cast<std::size_t>(n) != bytes) {
        lesefehler(nummer + n / static_cast<ssize_t>(satzgroesse_));
    }
}

void Satzdatei::Schreiben(std::int64_t nummer, std::span<const std::uint8_t> quelle) {
    SchreibenMehrere(nummer, quelle.first(satzgroesse_));
}

void Satzdatei::SchreibenMehrere(std::int64_t nummer, std::span<const std::uint8_t> quelle) {
    pruefeOffen();
    if (nummer < 0) {
        throw DateiFehler(
            Fehlercode::LesenNachDateiende, name_,
            "Der Datensatz " + std::to_string(nummer) + " liegt außerhalb der Datei.");
    }
    if (art_ != Oeffnungsart::Lesen && imAbbild(nummer, quelle.size())) {
        // Inside the file as it was mapped: overwriting in place needs no new space.
        if (Dateisystem::Zugriff(Dateioperation::Schreiben)) {
            SystemfehlerWerfen(name_);
        }
        std::memcpy(abbild_ + static_cast<std::size_t>(nummer) * satzgroesse_, quelle.data(),
                    quelle.size());
        abbildGeschrieben_ = true;
        pufferAnzahl_ = 0;
        return;
    }
    const off_t versatz = static_cast<off_t>(nummer) * static_cast<off_t>(satzgroesse_);
    const std::int64_t groesseVorher = Dateisystem::Groesse(fd_);
    const ssize_t n = Dateisystem::SchreibenAn(fd_, quelle.data(), quelle.size(), versatz);
    // What was read ahead may now be stale.
    pufferAnzahl_ = 0;
    if (n >= 0 && static_cast<std::size_t>(n) == quelle.size()) {
        return;
    }
    const int e = n < 0 ? errno : 0;
    if (groesseVorher >= 0 && Dateisystem::Groesse(fd_) > groesseVorher) {
        Dateisystem::Kuerzen(fd_, groesseVorher);
    }
    if (n < 0) {
        errno = e;
        SystemfehlerWerfen(name_);
    }
    throw DateiFehler(Fehlercode::DatentraegerVoll, name_);
}

void Satzdatei::Synchronisieren() {
    pruefeOffen();
    if (abbildGeschrieben_) {
        if (Dateisystem::AbbildSynchronisieren(abbild_, abbildBytes_) != 0) {
            SystemfehlerWerfen(name_);
        }
        abbildGeschrieben_ = false;
    }
    if (Dateisystem::Synchronisieren(fd_) != 0) {
        SystemfehlerWerfen(name_);
    }
}

void Satzdatei::Schliessen() {
    if (fd_ < 0) {
        return;
    }
    abbildFreigeben();
    const int fd = fd_;
    fd_ = -1;
    if (Dateisystem::Schliessen(fd) != 0 && errno != EINTR) {
        SystemfehlerWerfen(name_);
    }
}

}  // namespace folian
