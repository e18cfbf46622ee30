// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh scratch directory that is the working directory for the lifetime of the object; the
// previous working directory comes back and the scratch directory is removed afterwards.

#include <string>

namespace folian::test {

class Arbeitsverzeichnis {
  public:
    Arbeitsverzeichnis();
    ~Arbeitsverzeichnis();
    Arbeitsverzeichnis(const Arbeitsverzeichnis&) = delete;
    Arbeitsverzeichnis& operator=(const Arbeitsverzeichnis&) = delete;

    const std::string& Pfad() const { return pfad_; }
    // `name` inside the scratch directory, as a full path.
    std::string Datei(const std::string& name) const { return pfad_ + "/" + name; }

  private:
    std::string pfad_;
    std::string vorher_;
};

}  // namespace folian::test
