// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Bytequelle.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"

namespace folian::austausch {

Dateiquelle::Dateiquelle(std::string datei, std::uint64_t ab)
    : datei_(std::move(datei)), versatz_(ab) {
    fd_ = Dateisystem::Oeffnen(datei_, O_RDONLY);
    if (fd_ < 0) {
        SystemfehlerWerfen(datei_);
    }
    const std::int64_t groesse = Dateisystem::Groesse(fd_);
    groesse_ = groesse > 0 ? static_cast<std::uint64_t>(groesse) : 0;
}

Dateiquelle::~Dateiquelle() {
    Dateisystem::Schliessen(fd_);
}

std::size_t Dateiquelle::Lesen(char* ziel, std::size_t anzahl) {
    const ssize_t n = Dateisystem::LesenAn(fd_, ziel, anzahl, static_cast<off_t>(versatz_));
    if (n < 0) {
        SystemfehlerWerfen(datei_);
    }
    versatz_ += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
}

std::size_t Speicherquelle::Lesen(char* ziel, std::size_t anzahl) {
    const std::size_t n = std::min(anzahl, daten_.size() - pos_);
    if (n > 0) {
        std::memcpy(ziel, daten_.data() + pos_, n);
    }
    pos_ += n;
    return n;
}

std::string DateianfangLesen(const std::string& datei, std::size_t anzahl) {
    Dateiquelle quelle(datei);
    std::string anfang(anzahl, '\0');
    std::size_t gelesen = 0;
    while (gelesen < anzahl) {
        const std::size_t n = quelle.Lesen(anfang.data() + gelesen, anzahl - gelesen);
        if (n == 0) {
            break;
        }
        gelesen += n;
    }
    anfang.resize(gelesen);
    return anfang;
}

}  // namespace folian::austausch
