// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/DateiFehler.h"

#include <sys/stat.h>

#include <cerrno>

#include "store/Dateisystem.h"

namespace folian {

std::string Fehlertext(int code) {
    switch (code) {
        case Fehlercode::DateiNichtGefunden:
            return "Datei nicht gefunden";
        case Fehlercode::UngueltigerDateiname:
            return "Ungültiger Dateiname";
        case Fehlercode::ZuVieleDateien:
            return "Zu viele Dateien geöffnet";
        case Fehlercode::ZugriffVerweigert:
            return "Dateizugriff verweigert";
        case Fehlercode::UngueltigesLaufwerk:
            return "Ungültiges Laufwerk";
        case Fehlercode::LesenNachDateiende:
            return "Lesen nach Dateiende (EOF)";
        case Fehlercode::DatentraegerVoll:
            return "Kapazität des Datenträgers erschöpft";
        case Fehlercode::UngueltigeZahl:
            return "Ungültige numerische Eingabe";
        case Fehlercode::Geraetefehler:
            return "I/O-Fehler 31: Der Datenträger meldet einen Ein-/Ausgabefehler";
        case Fehlercode::KarteiBeschaedigt:
            return "Die Kartei ist beschädigt";
        case Fehlercode::KarteiGesperrt:
            return "Die Kartei wird gerade von einem anderen Programm geändert";
        case Fehlercode::AnsichtVeraltet:
            return "Dieser Rechner sieht die Kartei nicht im neuesten Stand";
        default:
            return "I/O-Fehler " + std::to_string(code);
    }
}

int CodeAusErrno(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            return Fehlercode::DateiNichtGefunden;
        case ENAMETOOLONG:
        case EINVAL:
        case EISDIR:
            return Fehlercode::UngueltigerDateiname;
        case EMFILE:
        case ENFILE:
            return Fehlercode::ZuVieleDateien;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        case ELOOP:
        case Dateisystem::KeineGewoehnlicheDatei:
            return Fehlercode::ZugriffVerweigert;
        case ENODEV:
        case ENXIO:
            return Fehlercode::UngueltigesLaufwerk;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return Fehlercode::DatentraegerVoll;
        case EIO:
            // errno 5 would read as "Dateizugriff verweigert"; a failing device is the
            // general failure of the run time's table.
            return Fehlercode::Geraetefehler;
        default:
            return e > 0 ? e : 0;
    }
}

DateiFehler::DateiFehler(int code, std::string datei, std::string erlaeuterung)
    : code_(code), datei_(std::move(datei)), erlaeuterung_(std::move(erlaeuterung)) {
    meldung_ = Meldung();
}

std::string DateiFehler::Meldung() const {
    std::string text = Fehlertext(code_);
    if (!erlaeuterung_.empty()) {
        text += "\n\n" + erlaeuterung_;
    }
    if (!datei_.empty()) {
        text += "\n\nDatei: " + datei_;
    }
    return text;
}

namespace {

// What a file of that name is, when it is no regular file ("eine benannte Pipe (FIFO)").
std::string sonderdateiArt(const std::string& datei) {
    struct stat st {};
    if (::stat(datei.c_str(), &st) != 0) {
        return {};
    }
    if (S_ISDIR(st.st_mode)) {
        return "ein Verzeichnis";
    }
    if (S_ISFIFO(st.st_mode)) {
        return "eine benannte Pipe (FIFO)";
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        return "ein Gerät";
    }
    if (S_ISSOCK(st.st_mode)) {
        return "ein Socket";
    }
    return {};
}

}  // namespace

std::string ErlaeuterungAusErrno(int e, const std::string& datei) {
    switch (e) {
        case ELOOP:
            return "Die Datei ist eine symbolische Verknüpfung. Das Programm legt diese Datei "
                   "selbst an und folgt dabei keiner Verknüpfung, damit keine andere Datei "
                   "überschrieben wird; bitte entfernen Sie die Verknüpfung.";
        case EISDIR:
        case Dateisystem::KeineGewoehnlicheDatei: {
            const std::string art = e == EISDIR ? "ein Verzeichnis" : sonderdateiArt(datei);
            return "Die Datei ist keine gewöhnliche Datei" +
                   (art.empty() ? std::string() : ", sondern " + art) +
                   ". Das Programm liest und schreibt nur gewöhnliche Dateien.";
        }
        default:
            return {};
    }
}

void SystemfehlerWerfen(const std::string& datei) {
    const int e = errno;
    throw DateiFehler(CodeAusErrno(e), datei, ErlaeuterungAusErrno(e, datei));
}

}  // namespace folian
