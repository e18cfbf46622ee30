// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testhilfe/Fremdprogramm.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "store/Kartensperre.h"

namespace folian::test {

FremdeSperre::FremdeSperre(const std::string& kartendatei, bool geteilt, bool kurzWarten)
    : fd_(::open(Sperrdateiname(kartendatei).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)),
      kurzWarten_(kurzWarten) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, (geteilt ? LOCK_SH : LOCK_EX) | LOCK_NB), 0);
    if (kurzWarten_) {
        SperrwartezeitSetzen(std::chrono::milliseconds(50));
    }
}

FremdeSperre::~FremdeSperre() {
    if (kurzWarten_) {
        SperrwartezeitSetzen(std::chrono::milliseconds(2000));
    }
    ::close(fd_);
}

std::pair<int, std::string> Befehlszeile(const std::string& befehlszeile) {
    std::FILE* rohr = ::popen(befehlszeile.c_str(), "r");
    if (!rohr) {
        return {-1, {}};
    }
    std::string aus;
    char puffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(puffer, 1, sizeof puffer, rohr)) > 0) {
        aus.append(puffer, n);
    }
    const int status = ::pclose(rohr);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, aus};
}

}  // namespace folian::test
