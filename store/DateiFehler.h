// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one exception type for file errors. It carries the error code of the run time's table
// (2, 3, 4, 5, 15, 100, 101, 106, or another code shown as "I/O-Fehler %d"), the file it
// concerns and, where the code alone does not say enough, a further explanation.

#include <exception>
#include <string>

namespace folian {

namespace Fehlercode {
inline constexpr int DateiNichtGefunden = 2;
inline constexpr int UngueltigerDateiname = 3;
inline constexpr int ZuVieleDateien = 4;
inline constexpr int ZugriffVerweigert = 5;
inline constexpr int UngueltigesLaufwerk = 15;
inline constexpr int LesenNachDateiende = 100;
inline constexpr int DatentraegerVoll = 101;
inline constexpr int UngueltigeZahl = 106;
inline constexpr int Geraetefehler = 31;  // a device that reports an input/output error
// Our own code for a card file whose files contradict each other (not a system error).
inline constexpr int KarteiBeschaedigt = 1000;
// Our own code for a card file that another program is changing at the moment.
inline constexpr int KarteiGesperrt = 1001;
// Our own code for a card file in a shared folder whose files this machine does not see in one
// state (a mount that keeps the sizes of another machine's change for a while).
inline constexpr int AnsichtVeraltet = 1002;
}  // namespace Fehlercode

// The German text of an error code (UTF-8).
std::string Fehlertext(int code);

// The error code for a system error number (errno).
int CodeAusErrno(int errnoWert);

class DateiFehler : public std::exception {
  public:
    DateiFehler(int code, std::string datei, std::string erlaeuterung = {});

    int Code() const { return code_; }
    const std::string& Datei() const { return datei_; }
    const std::string& Erlaeuterung() const { return erlaeuterung_; }

    // What the error report shows: the code's text, then the explanation, then the file.
    std::string Meldung() const;

    const char* what() const noexcept override { return meldung_.c_str(); }

  private:
    int code_;
    std::string datei_;
    std::string erlaeuterung_;
    std::string meldung_;
};

// The explanation of a system error number about `datei` where its code's text alone would
// mislead: a symbolic link that is not followed, a directory or a named pipe where a file is
// expected. Empty for the others.
std::string ErlaeuterungAusErrno(int errnoWert, const std::string& datei);

// Throws the file error for the current errno about `datei`.
[[noreturn]] void SystemfehlerWerfen(const std::string& datei);

}  // namespace folian
