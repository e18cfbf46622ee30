// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line-oriented text files as the program writes and reads them: lines end with CR LF when
// written; when read, a line ends at its carriage return, a line feed right after it is skipped,
// and a byte 26 ends the text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Lesepuffer.h"

namespace folian {

// Writes a text file through a buffer. With `beiseite`, the text goes into a scratch file of a
// name of its own beside the target (beside a symbolic link's target), which takes the target's
// place, with its mode, only when `Schliessen` has written it completely; a writer destroyed
// before that removes its scratch file and leaves the target as it was. A target with several
// names (hard links) and one that is no regular file (a terminal, a pipe, /dev/stdout) are
// written straight into.
class Textschreiber {
  public:
    explicit Textschreiber(std::string name, bool beiseite = false);
    // Writes over the bytes of `name` when it is a regular file of this process's user with no
    // other name, and cuts it to what was written at `Schliessen`: writing into the pages the
    // file already has spares freeing them and taking new ones. Anything else under `name` (a
    // link, a file with several names, another user's file) is removed and `name` made anew.
    // For the program's own lists, which are no card files: not safe against a crash.
    struct Ueberschreiben {};
    Textschreiber(std::string name, Ueberschreiben);
    ~Textschreiber();
    Textschreiber(const Textschreiber&) = delete;
    Textschreiber& operator=(const Textschreiber&) = delete;

    void Schreiben(std::string_view text);
    void Zeile(std::string_view text);  // text, then CR LF
    // Writes what is buffered, flushes it to the disk and closes (and renames) the file.
    void Schliessen();

  private:
    void leeren();

    std::string name_;
    std::string schreibname_;
    std::string ziel_;  // with `beiseite`: the file the scratch file replaces
    bool beiseite_;
    int fd_ = -1;
    std::int64_t versatz_ = 0;
    std::int64_t angestossen_ = 0;  // bytes handed to the disk so far
    bool kuerzen_ = false;          // written over an old file: cut it at the end
    std::string puffer_;
};

// Reads a text file line by line with the reading rules above.
class Zeilenleser {
  public:
    explicit Zeilenleser(std::string name);  // the file must exist
    Zeilenleser(const Zeilenleser&) = delete;
    Zeilenleser& operator=(const Zeilenleser&) = delete;

    // True at the end of the file or at a byte 26.
    bool Ende();
    // Reads one line, keeps at most `maxZeichen` bytes of it and skips the rest of the line.
    std::string Zeile(std::size_t maxZeichen);

  private:
    Lesepuffer datei_;
};

// The same rules on text in memory (used for parsing what was read or received).
std::vector<std::string> ZeilenAusText(std::string_view text, std::size_t maxZeilen,
                                       std::size_t maxZeichen);

// A decimal integer as the program's text files hold it: leading blanks skipped, an optional
// sign, digits to the end of the text. Anything else, or a number outside 32 bits, is none.
std::optional<std::int32_t> ZahlAusText(std::string_view text);

// Creates `name` anew holding the single line `zeile` (CR LF).
void EinzeiligeDateiSchreiben(const std::string& name, std::string_view zeile);

// The hand-over files between the windows: the first line of `name` (at most `maxZeichen`
// bytes kept), after which the file is erased; none when there is no such file.
std::optional<std::string> ErsteZeileAbholen(const std::string& name, std::size_t maxZeichen);

// Erases `name` if it exists.
void LoeschenFallsVorhanden(const std::string& name);

}  // namespace folian
