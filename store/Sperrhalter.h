// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who holds a card file's lock in a shared folder: what a lock file there says about the program
// that made it (Belegung.h), so that a program that finds it can name the holder in its message
// and tell a lock in use from one left behind by a program that died.
//
// The file is text of a fixed length (Laenge bytes: a line per value, padded with spaces), so
// that a mount that keeps a file's old size for a while still reads it whole:
//   Folian-Sperre 1
//   Art: schreiben | lesen
//   Rechner: <host name>
//   Systemstart: <boot id of that machine> <pid namespace>
//   Prozess: <process id> <start time of the process in clock ticks since boot>
//   Programm: <program name>
//   Benutzer: <user name>
//   Kennung: <random number of this hold, hexadecimal>
//   Zeit: <milliseconds since 1970 by the holder's clock at the last refresh>
//   Auffrischung: <how often the holder has refreshed it>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folian {

struct Sperrhalter {
    bool lesen = false;
    std::string rechner;
    std::string systemstart;
    long prozess = 0;
    std::string prozessbeginn;
    std::string programm;
    std::string benutzer;
    std::string kennung;
    std::int64_t zeit = 0;
    std::int64_t auffrischung = 0;
    bool operator==(const Sperrhalter&) const = default;

    static constexpr std::size_t Laenge = 512;
};

// This process as a holder, with a new `kennung` and the current time.
Sperrhalter EigenerSperrhalter(bool lesen);

// The file's text (exactly Sperrhalter::Laenge bytes) and back; none for a text that is not such
// a file (empty, cut short, another program's).
std::string SperrhalterText(const Sperrhalter& halter);
std::optional<Sperrhalter> SperrhalterAusText(std::string_view text);

// Whether `halter` runs on this machine (same host name, same boot and the same process
// namespace), where its process can be looked at.
bool AufDiesemRechner(const Sperrhalter& halter);
// On this machine: whether its process has ended (no such process, a zombie, or another process
// under its number now).
bool ProzessBeendet(const Sperrhalter& halter);

// For messages: "auf dem Rechner „laptop“ von „kartei“ (Prozess 4711, Benutzer anna)". The
// values come from a file that anyone with access to the folder may write: control characters
// are left out.
std::string SperrhalterBeschreibung(const Sperrhalter& halter);

// Milliseconds since 1970 by this machine's clock.
std::int64_t Weltzeit();

// Tests: this process counts as running on the machine of that name (none: its own name).
void RechnernameVorgeben(std::optional<std::string> name);

}  // namespace folian
