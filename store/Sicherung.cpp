// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Sicherung.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"

namespace folian {

namespace {

constexpr std::size_t Kopierblock = 1 << 20;

std::string dateiname(const std::string& pfad) {
    const auto schnitt = pfad.find_last_of('/');
    return schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
}

std::string ordnerVon(const std::string& pfad) {
    const auto schnitt = pfad.find_last_of('/');
    if (schnitt == std::string::npos) {
        return ".";
    }
    return schnitt == 0 ? "/" : pfad.substr(0, schnitt);
}

std::string kopiename(const std::string& ziel) {
    return ziel + ".kopie";
}

// Whether a name is taken (a link that points nowhere counts).
bool belegt(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0;
}

void entfernen(const std::string& name) {
    if (Dateisystem::Loeschen(name) != 0 && errno != ENOENT) {
        SystemfehlerWerfen(name);
    }
}

// The folders a backup created, removed again (the last first) unless the backup stands: a
// backup that fails or is refused leaves no empty folder behind.
class Ordnerwache {
  public:
    Ordnerwache() = default;
    Ordnerwache(const Ordnerwache&) = delete;
    Ordnerwache& operator=(const Ordnerwache&) = delete;
    ~Ordnerwache() {
        for (auto o = angelegt_.rbegin(); o != angelegt_.rend(); ++o) {
            if (::rmdir(o->c_str()) != 0) {
                break;  // not empty: something of someone else's went in
            }
        }
    }
    void Angelegt(const std::string& ordner) { angelegt_.push_back(ordner); }
    void Behalten() { angelegt_.clear(); }

  private:
    std::vector<std::string> angelegt_;
};

// Creates `ordner`: true when it was created, false when it is a folder already.
bool einenOrdnerAnlegen(const std::string& ordner) {
    if (::mkdir(ordner.c_str(), 0777) == 0) {
        Dateisystem::VerzeichnisSynchronisieren(ordner);
        return true;
    }
    if (errno != EEXIST) {
        SystemfehlerWerfen(ordner);
    }
    std::error_code fehler;
    if (!std::filesystem::is_directory(ordner, fehler)) {
        throw DateiFehler(Fehlercode::ZugriffVerweigert, ordner, "Das Ziel ist kein Ordner.");
    }
    return false;
}

// Creates the folder and its missing parents; each new one is flushed into its parent and noted
// by `wache`.
void ordnerAnlegen(const std::string& ordner, Ordnerwache& wache) {
    std::error_code fehler;
    if (std::filesystem::is_directory(ordner, fehler)) {
        return;
    }
    const std::filesystem::path pfad(ordner);
    if (pfad.has_parent_path() && pfad.parent_path() != pfad) {
        ordnerAnlegen(pfad.parent_path().string(), wache);
    }
    if (einenOrdnerAnlegen(ordner)) {
        wache.Angelegt(ordner);
    }
}

// A folder of its own for a dated backup inside `ordner`: "JJJJ-MM-TT-hhmmss", or when a backup
// of the same second has that one, the name with "-2", "-3" ... appended.
std::string datumsordnerAnlegen(const std::string& ordner, std::time_t zeit, Ordnerwache& wache) {
    ordnerAnlegen(ordner, wache);
    const std::string basis = (ordner.back() == '/' ? ordner : ordner + "/") + Datumsordner(zeit);
    for (int nummer = 1; nummer < 10000; ++nummer) {
        const std::string name = nummer == 1 ? basis : basis + "-" + std::to_string(nummer);
        if (einenOrdnerAnlegen(name)) {
            wache.Angelegt(name);
            return name;
        }
    }
    errno = EEXIST;
    SystemfehlerWerfen(basis);
}

class Deskriptor {
  public:
    explicit Deskriptor(int fd) : fd_(fd) {}
    ~Deskriptor() {
        if (fd_ >= 0) {
            Dateisystem::Schliessen(fd_);
        }
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int fd() const { return fd_; }
    // Closes it and reports a failing close (the data may not have reached the file).
    int Schliessen() {
        const int r = Dateisystem::Schliessen(fd_);
        fd_ = -1;
        return r;
    }

  private:
    int fd_;
};

// Copies `quelle` byte for byte into the new file `ziel` (never through a link there).
void kopieren(const std::string& quelle, const std::string& ziel, std::vector<char>& puffer) {
    const Deskriptor ein(Dateisystem::Oeffnen(quelle, O_RDONLY | O_NONBLOCK));
    if (ein.fd() < 0) {
        SystemfehlerWerfen(quelle);
    }
    struct stat st {};
    if (::fstat(ein.fd(), &st) != 0) {
        SystemfehlerWerfen(quelle);
    }
    if (!S_ISREG(st.st_mode)) {
        throw DateiFehler(Fehlercode::ZugriffVerweigert, quelle,
                          "Das ist keine gewöhnliche Datei; es wurde nichts gesichert.");
    }
    Deskriptor aus(Dateisystem::Oeffnen(ziel, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
    if (aus.fd() < 0) {
        SystemfehlerWerfen(ziel);
    }
    off_t versatz = 0;
    for (;;) {
        const ssize_t n = Dateisystem::LesenAn(ein.fd(), puffer.data(), puffer.size(), versatz);
        if (n < 0) {
            SystemfehlerWerfen(quelle);
        }
        if (n == 0) {
            break;
        }
        const ssize_t m =
            Dateisystem::SchreibenAn(aus.fd(), puffer.data(), static_cast<std::size_t>(n), versatz);
        if (m != n) {
            if (m >= 0) {
                errno = ENOSPC;
            }
            SystemfehlerWerfen(ziel);
        }
        versatz += n;
    }
    if (aus.Schliessen() != 0) {
        SystemfehlerWerfen(ziel);
    }
}

void synchronisieren(const std::string& name) {
    const Deskriptor d(Dateisystem::Oeffnen(name, O_RDONLY));
    if (d.fd() < 0 || Dateisystem::Synchronisieren(d.fd()) != 0) {
        SystemfehlerWerfen(name);
    }
}

}  // namespace

std::string Datumsordner(std::time_t zeit) {
    std::tm t{};
    ::localtime_r(&zeit, &t);
    char b[32];
    std::strftime(b, sizeof b, "%Y-%m-%d-%H%M%S", &t);
    return b;
}

Sicherungsergebnis KarteiSichern(const Kartendateien& quelle, const std::string& ziel,
                                 bool ersetzen, std::optional<std::time_t> datum) {
    Sicherungsergebnis ergebnis;
    if (ziel.empty()) {
        throw DateiFehler(Fehlercode::UngueltigerDateiname, ziel);
    }
    if (!Dateisystem::Existiert(quelle.Datendatei) && !Dateisystem::Existiert(quelle.Indexdatei) &&
        !Dateisystem::Existiert(quelle.Tagdatei)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, quelle.Datendatei);
    }
    // Declared first, so that it removes the folders it created after the scratch files in them.
    Ordnerwache wache;
    std::string zielordner = ziel;
    if (datum) {
        zielordner = datumsordnerAnlegen(ziel, *datum, wache);
    } else {
        ordnerAnlegen(zielordner, wache);
    }
    ergebnis.ordner = zielordner;
    const std::string ordner = zielordner.back() == '/' ? zielordner : zielordner + "/";
    ergebnis.ziel = {ordner + dateiname(quelle.Datendatei), ordner + dateiname(quelle.Indexdatei),
                     ordner + dateiname(quelle.Tagdatei)};
    const auto zielKennung = Dateisystem::Kennung(zielordner);
    if (zielKennung && Dateisystem::Kennung(ordnerVon(quelle.Datendatei)) == zielKennung) {
        ergebnis.stand = Sicherungsstand::ZielIstKartei;
        return ergebnis;
    }
    const std::string ziele[] = {ergebnis.ziel.Datendatei, ergebnis.ziel.Indexdatei,
                                 ergebnis.ziel.Tagdatei};
    const std::string quellen[] = {quelle.Datendatei, quelle.Indexdatei, quelle.Tagdatei};
    if (!ersetzen) {
        for (const std::string& z : ziele) {
            if (belegt(z)) {
                ergebnis.stand = Sicherungsstand::KopieVorhanden;
                return ergebnis;
            }
        }
    }
    for (const std::string& z : ziele) {
        entfernen(kopiename(z));  // left by a backup that crashed
    }

    // Everything that can fail before the renames removes the scratch files again.
    struct Aufraeumen {
        const std::string* ziele;
        bool aktiv = true;
        ~Aufraeumen() {
            if (aktiv) {
                for (int i = 0; i < 3; ++i) {
                    Dateisystem::Loeschen(kopiename(ziele[i]));
                }
            }
        }
    } aufraeumen{ziele};

    {
        // Under the shared lock only the copying: a writer waits for it no longer than that.
        // The tag first, then the index, then the data file, as the card file's readers go.
        const Lesesperre sperre(quelle);
        std::vector<char> puffer(Kopierblock);
        for (int i : {2, 1, 0}) {
            kopieren(quellen[i], kopiename(ziele[i]), puffer);
        }
    }
    for (const std::string& z : ziele) {
        synchronisieren(kopiename(z));
    }
    Dateisystem::VerzeichnisSynchronisieren(ergebnis.ziel.Datendatei);

    ergebnis.pruefung =
        KarteiPruefen({kopiename(ziele[0]), kopiename(ziele[1]), kopiename(ziele[2])});
    if (!ergebnis.pruefung.Ok()) {
        ergebnis.stand = Sicherungsstand::PruefungFehlgeschlagen;
        return ergebnis;
    }
    aufraeumen.aktiv = false;
    // The tag file goes first and comes back last: a copy that has its tag file is whole, the
    // old one or the new one. One without it is rejected by `kartei pruefen`, and the program
    // refuses to create a card file over it.
    const auto umbenennen = [](const std::string& z) {
        if (Dateisystem::Umbenennen(kopiename(z), z) != 0) {
            SystemfehlerWerfen(z);
        }
    };
    if (belegt(ergebnis.ziel.Tagdatei)) {
        entfernen(ergebnis.ziel.Tagdatei);
        Dateisystem::VerzeichnisSynchronisieren(ergebnis.ziel.Tagdatei);
    }
    umbenennen(ergebnis.ziel.Datendatei);
    umbenennen(ergebnis.ziel.Indexdatei);
    Dateisystem::VerzeichnisSynchronisieren(ergebnis.ziel.Datendatei);
    umbenennen(ergebnis.ziel.Tagdatei);
    Dateisystem::VerzeichnisSynchronisieren(ergebnis.ziel.Tagdatei);
    wache.Behalten();
    return ergebnis;
}

}  // namespace folian
