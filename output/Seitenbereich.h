// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory pages of its own, mapped from the system, for the large tables of the card list. The
// pages start as zeros and take memory only where they are written, so room can be reserved
// for the largest case at no cost; the area grows in place or moves without copying (mremap)
// and goes back to the system whole when it is freed or cut. Areas of 2 MiB and more ask for
// the system's large pages: on a machine where a fresh page costs more to come by than what is
// written into it, and for tables written at random places, they save most of that cost.

#include <cstddef>

namespace folian {

class Seitenbereich {
  public:
    Seitenbereich() = default;
    Seitenbereich(Seitenbereich&& anderer) noexcept;
    Seitenbereich& operator=(Seitenbereich&& anderer) noexcept;
    Seitenbereich(const Seitenbereich&) = delete;
    Seitenbereich& operator=(const Seitenbereich&) = delete;
    ~Seitenbereich();

    // Makes the area `bytes` large (rounded up to whole pages): what it holds stays up to the
    // smaller size, bytes added are zero. Throws std::bad_alloc when the system refuses.
    void Bemessen(std::size_t bytes);

    char* Daten() { return anfang_; }
    const char* Daten() const { return anfang_; }
    std::size_t Groesse() const { return groesse_; }

    // `bytes` rounded up to whole pages.
    static std::size_t AufSeiten(std::size_t bytes);

  private:
    void freigeben() noexcept;

    char* anfang_ = nullptr;
    std::size_t groesse_ = 0;
};

}  // namespace folian
