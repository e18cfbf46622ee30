#pragma once
// A print job that cannot be started, continued or finished. The message is German (UTF-8) and
// meant to be shown to the user as it is.

#include <stdexcept>
#include <string>

namespace folian {

class Druckfehler : public std::runtime_error {
  public:
    explicit Druckfehler(const std::string& meldung) : std::runtime_error(meldung) {}
};

}  // namespace folian
