// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An error whose message (German, UTF-8) is meant for the user as it stands, such as a print job
// that cannot be started. The error wrapper of the windows shows it like a file error's text.
// File errors themselves are `DateiFehler`.

#include <stdexcept>
#include <string>

namespace folian {

class Meldefehler : public std::runtime_error {
  public:
    explicit Meldefehler(const std::string& meldung) : std::runtime_error(meldung) {}
};

}  // namespace folian
