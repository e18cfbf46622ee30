// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What another program does beside the one under test: hold a card file's lock, or run a shell
// command line.

#include <string>
#include <utility>

namespace folian::test {

// Another program holding a card file's lock: an open file of its own with flock on it,
// exclusive or shared (as a reader holds it). With `kurzWarten`, this process waits only 50 ms
// for the lock while it stands (the usual wait of 2 s again afterwards).
class FremdeSperre {
  public:
    explicit FremdeSperre(const std::string& kartendatei, bool geteilt = false,
                          bool kurzWarten = true);
    ~FremdeSperre();
    FremdeSperre(const FremdeSperre&) = delete;
    FremdeSperre& operator=(const FremdeSperre&) = delete;

  private:
    int fd_;
    bool kurzWarten_;
};

// Runs a shell command line; the exit code (-1 when it did not end normally) and the standard
// output.
std::pair<int, std::string> Befehlszeile(const std::string& befehlszeile);

}  // namespace folian::test
