// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file read front to back through a buffer (RAII), byte by byte with a look ahead of a few
// bytes or piece by piece: the reader under the program's text files (Textdatei.h) and the
// delimited text files of an import (output/AsciiEinlesen.h). All access goes through the file
// layer (Dateisystem.h); a read that fails is the file error of the failing call.
//
// The records of a card file have their own read-ahead in Satzdatei.h (by record number, and a
// view of the file for random reads).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folian {

class Lesepuffer {
  public:
    // Opens `name` for reading (file error when it cannot be opened).
    explicit Lesepuffer(std::string name);
    ~Lesepuffer();
    Lesepuffer(const Lesepuffer&) = delete;
    Lesepuffer& operator=(const Lesepuffer&) = delete;

    const std::string& Name() const { return name_; }

    // The byte `abstand` places behind the next one (0: the next one itself), -1 when the file
    // ends in front of it. Looks ahead less than the buffer's size (64 KiB).
    int Ansehen(std::size_t abstand = 0);
    // The next byte, -1 at the end of the file.
    int Naechstes();
    // The bytes not yet read that the buffer holds, after reading the next piece of the file
    // when it holds none; empty at the end of the file. They count as read; the view is valid
    // until the next call.
    std::string_view Stueck();
    // The bytes not yet read that the buffer holds, after reading the next piece of the file
    // when it holds none; empty at the end of the file. Unlike `Stueck` they stay unread until
    // `Weiter` counts some of them as read; the view is valid until the next other call.
    std::string_view Vorrat();
    // Counts the next `anzahl` bytes of `Vorrat` as read.
    void Weiter(std::size_t anzahl) { pos_ += anzahl; }

  private:
    std::string name_;
    std::vector<char> puffer_;
    int fd_ = -1;
    std::int64_t versatz_ = 0;
    std::size_t pos_ = 0;
    std::size_t ende_ = 0;
    bool dateiEnde_ = false;
};

}  // namespace folian
