// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Textdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"

namespace folian {

namespace {
// Large enough that a long text costs few writes; only the pages used become resident.
constexpr std::size_t Puffergroesse = 512 * 1024;
// A text that replaces a file is flushed when it is complete; what is written of it is handed
// to the disk in pieces of this size meanwhile, so that the flush waits only for the last one.
constexpr std::int64_t AnstossBytes = 8 << 20;
constexpr char Textende = 26;
}  // namespace

namespace {

// Creates a scratch file beside `ziel` under a name no other file bears (exclusive creation,
// with a suffix of its own), so that no file of the user's is truncated or removed.
int scratchAnlegen(const std::string& ziel, std::string& name) {
    static std::mt19937_64 zufall{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    for (int versuch = 0; versuch < 100; ++versuch) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08llx.neu",
                      static_cast<unsigned long long>(zufall() & 0xFFFFFFFFu));
        name = ziel + suffix;
        const int fd = Dateisystem::Oeffnen(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

Textschreiber::Textschreiber(std::string name, bool beiseite)
    : name_(std::move(name)), schreibname_(name_), beiseite_(beiseite) {
    bool geraet = false;
    if (beiseite_) {
        // A rename replaces the name, not the file: through a symbolic link the link itself
        // would be replaced, the other names of a file with several (hard links) would keep the
        // old text, and a terminal or a pipe cannot be renamed over at all. So the text goes
        // beside the link's target; a file with several names and anything that is not a
        // regular file are written straight into.
        struct stat st {};
        if (::stat(name_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            geraet = true;
            beiseite_ = false;
        } else if (st.st_nlink > 1) {
            schreibname_ = Dateisystem::Verweisziel(name_);
            beiseite_ = false;
        } else {
            ziel_ = Dateisystem::Verweisziel(name_);
        }
    }
    if (geraet) {
        fd_ = Dateisystem::GeraetOeffnen(name_);
        if (fd_ < 0) {
            SystemfehlerWerfen(name_);
        }
    } else if (beiseite_) {
        fd_ = scratchAnlegen(ziel_, schreibname_);
        if (fd_ < 0) {
            SystemfehlerWerfen(name_);
        }
    } else {
        fd_ = Dateisystem::Oeffnen(schreibname_, O_WRONLY | O_CREAT | O_TRUNC);
        if (fd_ < 0) {
            SystemfehlerWerfen(name_);
        }
    }
    puffer_.reserve(Puffergroesse);
}

Textschreiber::Textschreiber(std::string name, Ueberschreiben)
    : name_(std::move(name)), schreibname_(name_), beiseite_(false) {
    struct stat st {};
    if (::lstat(name_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
        st.st_uid == ::geteuid()) {
        fd_ = Dateisystem::Oeffnen(name_, O_WRONLY | O_NOFOLLOW);
        // What was opened must still be that file alone (no name put in its place meanwhile).
        struct stat offen {};
        if (fd_ >= 0 && ::fstat(fd_, &offen) == 0 && offen.st_dev == st.st_dev &&
            offen.st_ino == st.st_ino && offen.st_nlink == 1) {
            kuerzen_ = true;
            puffer_.reserve(Puffergroesse);
            return;
        }
        if (fd_ >= 0) {
            Dateisystem::Schliessen(fd_);
            fd_ = -1;
        }
    }
    LoeschenFallsVorhanden(name_);
    fd_ = Dateisystem::Oeffnen(name_, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd_ < 0) {
        SystemfehlerWerfen(name_);
    }
    puffer_.reserve(Puffergroesse);
}

Textschreiber::~Textschreiber() {
    if (fd_ >= 0) {
        Dateisystem::Schliessen(fd_);
        if (beiseite_) {
            Dateisystem::Loeschen(schreibname_);
        }
    }
}

void Textschreiber::leeren() {
    if (puffer_.empty()) {
        return;
    }
    const ssize_t n = Dateisystem::SchreibenAn(fd_, puffer_.data(), puffer_.size(), versatz_);
    if (n < 0) {
        SystemfehlerWerfen(name_);
    }
    if (static_cast<std::size_t>(n) != puffer_.size()) {
        throw DateiFehler(Fehlercode::DatentraegerVoll, name_);
    }
    versatz_ += n;
    puffer_.clear();
    if (beiseite_ && versatz_ - angestossen_ >= AnstossBytes) {
        Dateisystem::ZurueckschreibenAnstossen(fd_, angestossen_, versatz_ - angestossen_);
        angestossen_ = versatz_;
    }
}

void Textschreiber::Schreiben(std::string_view text) {
    if (puffer_.size() + text.size() > Puffergroesse) {
        leeren();
    }
    if (text.size() > Puffergroesse) {
        puffer_.assign(text);
        leeren();
        return;
    }
    puffer_.append(text);
}

void Textschreiber::Zeile(std::string_view text) {
    Schreiben(text);
    Schreiben("\r\n");
}

void Textschreiber::Schliessen() {
    if (fd_ < 0) {
        return;
    }
    leeren();
    if (kuerzen_ && Dateisystem::Groesse(fd_) != versatz_ &&
        Dateisystem::Kuerzen(fd_, versatz_) != 0) {
        SystemfehlerWerfen(name_);
    }
    if (beiseite_ && Dateisystem::Synchronisieren(fd_) != 0) {
        SystemfehlerWerfen(name_);
    }
    const int fd = fd_;
    fd_ = -1;
    if (Dateisystem::Schliessen(fd) != 0 && errno != EINTR) {
        if (beiseite_) {
            Dateisystem::Loeschen(schreibname_);
        }
        SystemfehlerWerfen(name_);
    }
    if (beiseite_) {
        // The new text keeps the mode (a private list stays private) and owner of the old one.
        Dateisystem::RechteUebernehmen(ziel_, schreibname_);
        if (Dateisystem::Umbenennen(schreibname_, ziel_) != 0) {
            const int e = errno;
            Dateisystem::Loeschen(schreibname_);
            errno = e;
            SystemfehlerWerfen(name_);
        }
        Dateisystem::VerzeichnisSynchronisieren(ziel_);
    }
}

Zeilenleser::Zeilenleser(std::string name) : datei_(std::move(name)) {}

bool Zeilenleser::Ende() {
    const int c = datei_.Ansehen();
    return c < 0 || c == Textende;
}

std::string Zeilenleser::Zeile(std::size_t maxZeichen) {
    std::string zeile;
    for (;;) {
        const int c = datei_.Ansehen();
        if (c < 0 || c == Textende) {
            break;
        }
        datei_.Naechstes();
        if (c == '\r') {
            if (datei_.Ansehen() == '\n') {
                datei_.Naechstes();
            }
            break;
        }
        if (zeile.size() < maxZeichen) {
            zeile.push_back(static_cast<char>(c));
        }
    }
    return zeile;
}

std::vector<std::string> ZeilenAusText(std::string_view text, std::size_t maxZeilen,
                                       std::size_t maxZeichen) {
    std::vector<std::string> zeilen;
    std::size_t i = 0;
    const auto ende = [&] { return i >= text.size() || text[i] == Textende; };
    while (!ende() && zeilen.size() < maxZeilen) {
        std::string zeile;
        while (!ende()) {
            const char c = text[i++];
            if (c == '\r') {
                if (i < text.size() && text[i] == '\n') {
                    ++i;
                }
                break;
            }
            if (zeile.size() < maxZeichen) {
                zeile.push_back(c);
            }
        }
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

std::optional<std::int32_t> ZahlAusText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negativ = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) {
        return std::nullopt;
    }
    std::int64_t wert = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        wert = wert * 10 + (c - '0');
        if (wert > 2147483648LL) {
            return std::nullopt;
        }
    }
    if (negativ) {
        wert = -wert;
    }
    if (wert > 2147483647LL) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(wert);
}

std::optional<std::string> ErsteZeileAbholen(const std::string& name, std::size_t maxZeichen) {
    if (!Dateisystem::Existiert(name)) {
        return std::nullopt;
    }
    std::string zeile;
    {
        Zeilenleser leser(name);
        zeile = leser.Zeile(maxZeichen);
    }
    LoeschenFallsVorhanden(name);
    return zeile;
}

void LoeschenFallsVorhanden(const std::string& name) {
    if (Dateisystem::Existiert(name) && Dateisystem::Loeschen(name) != 0 && errno != ENOENT) {
        SystemfehlerWerfen(name);
    }
}

void EinzeiligeDateiSchreiben(const std::string& name, std::string_view zeile) {
    Textschreiber schreiber(name);
    schreiber.Zeile(zeile);
    schreiber.Schliessen();
}

}  // namespace folian
