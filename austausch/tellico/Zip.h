// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Zip archives through libzip: a member read as a Bytequelle (Tellico's tellico.xml inside a
// .tc file), and an archive written from files. The archive is opened through the store's file
// layer (regular files only); a truncated or damaged archive is a Formatfehler that says so.

#include <cstdint>
#include <string>

#include "austausch/Bytequelle.h"

struct zip;
struct zip_file;

namespace folian::austausch {

class Zipquelle : public Bytequelle {
  public:
    // Opens the member `mitglied` of the archive `datei`.
    Zipquelle(const std::string& datei, const std::string& mitglied);
    ~Zipquelle() override;
    Zipquelle(const Zipquelle&) = delete;
    Zipquelle& operator=(const Zipquelle&) = delete;

    std::size_t Lesen(char* ziel, std::size_t anzahl) override;
    std::uint64_t Gelesen() const override { return gelesen_; }
    std::uint64_t Groesse() const override { return groesse_; }
    const std::string& Name() const override { return name_; }

  private:
    std::string datei_;
    std::string name_;  // "datei (tellico.xml)"
    zip* archiv_ = nullptr;
    zip_file* mitglied_ = nullptr;
    std::uint64_t gelesen_ = 0;
    std::uint64_t groesse_ = 0;
};

// Writes the zip archive `ziel` with one member `mitglied` holding the file `inhalt`
// (compressed). The archive takes the name `ziel` only when it is complete.
void ZipSchreiben(const std::string& ziel, const std::string& mitglied, const std::string& inhalt);

}  // namespace folian::austausch
