// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Sperrhalter.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <sstream>

#include "store/Dateisystem.h"

namespace folian {

namespace {

constexpr std::string_view Kopfzeile = "Folian-Sperre 1";
constexpr std::size_t Hoechstlaenge = 64;  // of one value

std::mutex& vorgabeSperre() {
    static std::mutex m;
    return m;
}
std::optional<std::string>& rechnervorgabe() {
    static std::optional<std::string> v;
    return v;
}

// A value as it may stand on its line: no control characters, at most Hoechstlaenge bytes.
std::string bereinigt(std::string_view wert) {
    std::string s;
    for (const char c : wert) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            s += c;
        }
    }
    if (s.size() > Hoechstlaenge) {
        s.resize(Hoechstlaenge);
    }
    return s;
}

// The first line of a file of the system's.
std::string dateiZeile(const std::string& name) {
    const std::string text = Dateisystem::SystemangabeLesen(name, 4096).value_or(std::string());
    return text.substr(0, text.find('\n'));
}

// Field 22 of /proc/PID/stat (the start time) and the state (field 3); empty when unreadable.
struct Prozessstand {
    char zustand = 0;
    std::string beginn;
};
Prozessstand prozessstand(long pid) {
    const std::string text =
        Dateisystem::SystemangabeLesen("/proc/" + std::to_string(pid) + "/stat", 4096)
            .value_or(std::string());
    const auto klammer = text.rfind(')');
    if (klammer == std::string::npos) {
        return {};
    }
    std::istringstream rest(text.substr(klammer + 1));
    Prozessstand p;
    rest >> p.zustand;
    std::string feld;
    for (int i = 4; i <= 22 && rest >> feld; ++i) {
        if (i == 22) {
            p.beginn = feld;
        }
    }
    return p;
}

std::string eigenerRechner() {
    {
        const std::lock_guard g(vorgabeSperre());
        if (rechnervorgabe()) {
            return *rechnervorgabe();
        }
    }
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return "?";
    }
    return bereinigt(name);
}

std::string eigenerSystemstart() {
    char ns[128] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
    return bereinigt(dateiZeile("/proc/sys/kernel/random/boot_id") + " " +
                     (n > 0 ? std::string(ns, static_cast<std::size_t>(n)) : std::string()));
}

std::string eigenerBenutzer() {
    struct passwd pw {};
    struct passwd* ergebnis = nullptr;
    char puffer[1024];
    if (::getpwuid_r(::geteuid(), &pw, puffer, sizeof puffer, &ergebnis) == 0 && ergebnis) {
        return bereinigt(pw.pw_name);
    }
    return std::to_string(::geteuid());
}

std::string neueKennung() {
    static std::mutex m;
    static std::random_device quelle;
    const std::lock_guard g(m);
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", quelle(), quelle());
    return text;
}

std::int64_t alsZahl(const std::string& s) {
    try {
        std::size_t ende = 0;
        const long long z = std::stoll(s, &ende);
        return ende == s.size() ? z : -1;
    } catch (...) {
        return -1;
    }
}

}  // namespace

std::int64_t Weltzeit() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Sperrhalter EigenerSperrhalter(bool lesen) {
    // What stays for the life of a process is asked once (a child made by fork asks anew).
    static std::mutex m;
    static Sperrhalter fest;
    Sperrhalter h;
    {
        const std::lock_guard g(m);
        if (fest.prozess != static_cast<long>(::getpid())) {
            fest.prozess = static_cast<long>(::getpid());
            fest.systemstart = eigenerSystemstart();
            fest.prozessbeginn = prozessstand(fest.prozess).beginn;
            fest.programm = bereinigt(dateiZeile("/proc/self/comm"));
            fest.benutzer = eigenerBenutzer();
        }
        h = fest;
    }
    h.lesen = lesen;
    h.rechner = eigenerRechner();
    h.kennung = neueKennung();
    h.zeit = Weltzeit();
    return h;
}

std::string SperrhalterText(const Sperrhalter& h) {
    std::string text = std::string(Kopfzeile) + "\n";
    const auto zeile = [&](const char* name, const std::string& wert) {
        text += std::string(name) + ": " + bereinigt(wert) + "\n";
    };
    zeile("Art", h.lesen ? "lesen" : "schreiben");
    zeile("Rechner", h.rechner);
    zeile("Systemstart", h.systemstart);
    zeile("Prozess", std::to_string(h.prozess) + " " + h.prozessbeginn);
    zeile("Programm", h.programm);
    zeile("Benutzer", h.benutzer);
    zeile("Kennung", h.kennung);
    zeile("Zeit", std::to_string(h.zeit));
    zeile("Auffrischung", std::to_string(h.auffrischung));
    text.resize(Sperrhalter::Laenge - 1, ' ');
    text += '\n';
    return text;
}

std::optional<Sperrhalter> SperrhalterAusText(std::string_view text) {
    std::istringstream zeilen{std::string(text)};
    std::string zeile;
    if (!std::getline(zeilen, zeile) || zeile != Kopfzeile) {
        return std::nullopt;
    }
    Sperrhalter h;
    bool art = false;
    while (std::getline(zeilen, zeile)) {
        const auto doppelpunkt = zeile.find(": ");
        if (doppelpunkt == std::string::npos) {
            continue;
        }
        const std::string name = zeile.substr(0, doppelpunkt);
        const std::string wert = zeile.substr(doppelpunkt + 2);
        if (name == "Art") {
            h.lesen = wert == "lesen";
            art = wert == "lesen" || wert == "schreiben";
        } else if (name == "Rechner") {
            h.rechner = wert;
        } else if (name == "Systemstart") {
            h.systemstart = wert;
        } else if (name == "Prozess") {
            const auto leer = wert.find(' ');
            h.prozess = static_cast<long>(alsZahl(wert.substr(0, leer)));
            h.prozessbeginn = leer == std::string::npos ? std::string() : wert.substr(leer + 1);
        } else if (name == "Programm") {
            h.programm = wert;
        } else if (name == "Benutzer") {
            h.benutzer = wert;
        } else if (name == "Kennung") {
            h.kennung = wert;
        } else if (name == "Zeit") {
            h.zeit = alsZahl(wert);
        } else if (name == "Auffrischung") {
            h.auffrischung = alsZahl(wert);
        }
    }
    if (!art || h.kennung.empty() || h.prozess <= 0 || h.zeit < 0) {
        return std::nullopt;
    }
    return h;
}

bool AufDiesemRechner(const Sperrhalter& h) {
    return h.rechner == eigenerRechner() && h.systemstart == EigenerSperrhalter(false).systemstart;
}

bool ProzessBeendet(const Sperrhalter& h) {
    if (h.prozess <= 0) {
        return true;
    }
    if (::kill(static_cast<pid_t>(h.prozess), 0) != 0 && errno == ESRCH) {
        return true;
    }
    const Prozessstand p = prozessstand(h.prozess);
    if (p.zustand == 0) {
        return false;  // not readable here: it may live
    }
    return p.zustand == 'Z' || p.zustand == 'X' || p.beginn != h.prozessbeginn;
}

std::string SperrhalterBeschreibung(const Sperrhalter& h) {
    std::string text = "auf dem Rechner „" + bereinigt(h.rechner) + "“ von „" +
                       bereinigt(h.programm) + "“ (Prozess " + std::to_string(h.prozess);
    if (!h.benutzer.empty()) {
        text += ", Benutzer " + bereinigt(h.benutzer);
    }
    return text + ")";
}

void RechnernameVorgeben(std::optional<std::string> name) {
    const std::lock_guard g(vorgabeSperre());
    rechnervorgabe() = std::move(name);
}

}  // namespace folian
