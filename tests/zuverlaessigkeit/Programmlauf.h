// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real `kartei` program as a separate process in a chosen folder, with a time limit, so
// that a command that would hang fails the test instead of blocking it, and optionally under a
// file-size limit (as `ulimit -f` sets it).

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace folian::test {

struct Programmende {
    bool abgelaufen = false;  // still running at the time limit: killed
    bool getoetet = false;    // ended by a signal (the limit's kill included)
    int signal = 0;
    int code = -1;  // exit code when not killed
    std::string aus;
    std::string fehler;
};

struct Programmaufruf {
    std::vector<std::string> argumente;  // without the program name
    std::string ordner = ".";            // the working folder of the program
    std::chrono::milliseconds frist{10000};
    std::optional<long> dateigrenze;    // bytes (RLIMIT_FSIZE); none: no limit
    std::vector<std::string> umgebung;  // "NAME=wert" added to the program's environment
    // Runs in the test while the program runs, right after its start (it may end the program).
    std::function<void(pid_t)> nebenher;
};

// The `kartei` and the `folian` program of this build.
const std::string& KarteiProgramm();
const std::string& FensterProgramm();

Programmende ProgrammAusfuehren(const std::string& programm, const Programmaufruf& aufruf);

}  // namespace folian::test
