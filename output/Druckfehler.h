// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A print job that cannot be started, continued or finished. The message is German (UTF-8) and
// meant to be shown to the user as it is.

#include <string>

#include "store/Meldefehler.h"

namespace folian {

class Druckfehler : public Meldefehler {
  public:
    explicit Druckfehler(const std::string& meldung) : Meldefehler(meldung) {}
};

}  // namespace folian
