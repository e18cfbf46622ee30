// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a reader of a foreign format takes its bytes from: a file (through the store's file
// layer, regular files only), a piece of memory (a response of a catalogue server), or a member
// of a zip archive (tellico/Zipquelle.h). Each says how far it has come, for the progress.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace folian::austausch {

class Bytequelle {
  public:
    virtual ~Bytequelle() = default;
    // Up to `anzahl` bytes into `ziel`; 0 at the end. Throws DateiFehler or Formatfehler.
    virtual std::size_t Lesen(char* ziel, std::size_t anzahl) = 0;
    // Bytes read so far and the whole size (0 when not known), for the progress.
    virtual std::uint64_t Gelesen() const = 0;
    virtual std::uint64_t Groesse() const = 0;
    // The name for messages (the file's name).
    virtual const std::string& Name() const = 0;
};

class Dateiquelle : public Bytequelle {
  public:
    // Opens `datei` for reading (DateiFehler when it cannot be opened or is no regular file).
    explicit Dateiquelle(std::string datei, std::uint64_t ab = 0);
    ~Dateiquelle() override;
    Dateiquelle(const Dateiquelle&) = delete;
    Dateiquelle& operator=(const Dateiquelle&) = delete;

    std::size_t Lesen(char* ziel, std::size_t anzahl) override;
    std::uint64_t Gelesen() const override { return versatz_; }
    std::uint64_t Groesse() const override { return groesse_; }
    const std::string& Name() const override { return datei_; }

  private:
    std::string datei_;
    int fd_ = -1;
    std::uint64_t versatz_ = 0;
    std::uint64_t groesse_ = 0;
};

class Speicherquelle : public Bytequelle {
  public:
    Speicherquelle(std::string_view daten, std::string name)
        : daten_(daten), name_(std::move(name)) {}
    std::size_t Lesen(char* ziel, std::size_t anzahl) override;
    std::uint64_t Gelesen() const override { return pos_; }
    std::uint64_t Groesse() const override { return daten_.size(); }
    const std::string& Name() const override { return name_; }

  private:
    std::string_view daten_;
    std::string name_;
    std::size_t pos_ = 0;
};

// The first up to `anzahl` bytes of a file (for the recognition of its format).
std::string DateianfangLesen(const std::string& datei, std::size_t anzahl);

}  // namespace folian::austausch
