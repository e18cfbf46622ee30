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
}  // namespace

Satzdatei::Satzdatei(std::string name, std::size_t satzgroesse, Oeffnungsart art)
    : name_(std::move(name)), satzgroesse_(satzgroesse) {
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

void Satzdatei::Kuerzen(std::int64_t bytes) {
    pruefeOffen();
    pufferAnzahl_ = 0;
    if (Dateisystem::Kuerzen(fd_, bytes) != 0) {
        SystemfehlerWerfen(name_);
    }
}

void Satzdatei::Synchronisieren() {
    pruefeOffen();
    if (Dateisystem::Synchronisieren(fd_) != 0) {
        SystemfehlerWerfen(name_);
    }
}

void Satzdatei::Schliessen() {
    if (fd_ < 0) {
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    if (Dateisystem::Schliessen(fd) != 0 && errno != EINTR) {
        SystemfehlerWerfen(name_);
    }
}

}  // namespace folian
