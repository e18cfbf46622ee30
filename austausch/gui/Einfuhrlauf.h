// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An import (austausch/Einfuhr.h) on a thread of its own, so that the window shows its
// progress and can cancel it: the window asks now and then how far it has come, takes the
// report's new lines and answers the duplicate questions the import puts to it. The whole
// report goes into a scratch file as it comes, so that it can be saved however long it is.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "austausch/Einfuhr.h"

class QTemporaryFile;

namespace folian::austausch {

class Einfuhrlauf {
  public:
    explicit Einfuhrlauf(Einfuhrauftrag auftrag);
    ~Einfuhrlauf();  // cancels and waits for the thread
    Einfuhrlauf(const Einfuhrlauf&) = delete;
    Einfuhrlauf& operator=(const Einfuhrlauf&) = delete;

    void Starten();
    void Abbrechen() { abbrechen_ = true; }
    bool Fertig() const { return fertig_; }

    // How far it has come: bytes of the source read, its size, cards taken.
    std::uint64_t Gelesen() const { return gelesen_; }
    std::uint64_t Groesse() const { return groesse_; }
    std::int64_t Karten() const { return karten_; }

    // The lines of the report that came since the last call.
    std::vector<std::string> NeueZeilen();
    // The duplicate question the import waits for (asked by Dublettenwahl::Fragen), none when
    // it waits for none; `Antworten` lets it go on.
    std::optional<std::string> OffeneFrage();
    void Antworten(bool hinzufuegen);

    // Once Fertig: the result, or the message of an error that ended it (a file error, input
    // that cannot be read at all).
    const Einfuhrergebnis& Ergebnis() const { return ergebnis_; }
    const std::optional<std::string>& Fehler() const { return fehler_; }
    // The whole report (UTF-8, one line each).
    std::string Berichtsdatei() const;

  private:
    void laufen();
    void zeile(std::string_view text);

    Einfuhrauftrag auftrag_;
    std::thread faden_;
    std::atomic<bool> abbrechen_{false};
    std::atomic<bool> fertig_{false};
    std::atomic<std::uint64_t> gelesen_{0};
    std::atomic<std::uint64_t> groesse_{0};
    std::atomic<std::int64_t> karten_{0};
    std::mutex sperre_;
    std::condition_variable antwortDa_;
    std::deque<std::string> zeilen_;
    std::optional<std::string> frage_;
    std::optional<bool> antwort_;
    std::unique_ptr<QTemporaryFile> bericht_;
    Einfuhrergebnis ergebnis_;
    std::optional<std::string> fehler_;
};

}  // namespace folian::austausch
