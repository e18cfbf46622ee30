// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Lesepuffer.h"

#include <fcntl.h>

#include <algorithm>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"

namespace folian {

namespace {
// Reads a file front to back through one 64 KiB buffer, whose unread bytes lie between pos_ and
// ende_; versatz_ is the file offset of the next read. Ansehen alone refills the buffer, and the
// other reading methods go through it when nothing unread is left.
constexpr std::size_t Puffergroesse = 64 * 1024;
}  // namespace

Lesepuffer::Lesepuffer(std::string name) : name_(std::move(name)), puffer_(Puffergroesse) {
    fd_ = Dateisystem::Oeffnen(name_, O_RDONLY);
    if (fd_ < 0) {
        SystemfehlerWerfen(name_);
    }
}

Lesepuffer::~Lesepuffer() {
    Dateisystem::Schliessen(fd_);
}

int Lesepuffer::Ansehen(std::size_t abstand) {
    // Loops because one read may bring fewer bytes than `abstand` needs. `abstand` must stay below
    // the buffer size: with the buffer full and pos_ at 0, the next read would ask for zero bytes,
    // and its 0 would count as the end of the file.
    while (pos_ + abstand >= ende_ && !dateiEnde_) {
        // Keep the unread bytes and fill up behind them.
        if (pos_ > 0) {
            std::copy(puffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
                      puffer_.begin() + static_cast<std::ptrdiff_t>(ende_), puffer_.begin());
            ende_ -= pos_;
            pos_ = 0;
        }
        const ssize_t n =
            Dateisystem::LesenAn(fd_, puffer_.data() + ende_, puffer_.size() - ende_, versatz_);
        if (n < 0) {
            SystemfehlerWerfen(name_);
        }
        if (n == 0) {
            dateiEnde_ = true;
        }
        versatz_ += n;
        ende_ += static_cast<std::size_t>(n);
    }
    if (pos_ + abstand >= ende_) {
        return -1;
    }
    return static_cast<unsigned char>(puffer_[pos_ + abstand]);
}

std::string_view Lesepuffer::Stueck() {
    const std::string_view stueck = Vorrat();
    pos_ = ende_;
    return stueck;
}

std::string_view Lesepuffer::Vorrat() {
    if (pos_ >= ende_ && Ansehen() < 0) {
        return {};
    }
    return {puffer_.data() + pos_, ende_ - pos_};
}

int Lesepuffer::Naechstes() {
    const int c = Ansehen();
    if (c >= 0) {
        ++pos_;
    }
    return c;
}

}  // namespace folian
