// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/Programmlauf.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace folian::test {

const std::string& KarteiProgramm() {
    static const std::string programm = KARTEI_PROGRAMM;
    return programm;
}

const std::string& FensterProgramm() {
    static const std::string programm = FOLIAN_PROGRAMM;
    return programm;
}

Programmende ProgrammAusfuehren(const std::string& programm, const Programmaufruf& aufruf) {
    int aus[2];
    int fehler[2];
    if (::pipe2(aus, O_CLOEXEC) != 0 || ::pipe2(fehler, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe fehlgeschlagen");
    }
    std::vector<std::string> worte{programm};
    worte.insert(worte.end(), aufruf.argumente.begin(), aufruf.argumente.end());
    std::vector<std::string> umgebung = aufruf.umgebung;
    std::vector<char*> argv;
    for (std::string& wort : worte) {
        argv.push_back(wort.data());
    }
    argv.push_back(nullptr);

    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind < 0) {
        throw std::runtime_error("fork fehlgeschlagen");
    }
    if (kind == 0) {
        ::dup2(aus[1], STDOUT_FILENO);
        ::dup2(fehler[1], STDERR_FILENO);
        // As a shell starts it: a signal the test process ignores is not ignored by the program.
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        for (std::string& eintrag : umgebung) {
            ::putenv(eintrag.data());
        }
        if (aufruf.dateigrenze) {
            const rlimit grenze{static_cast<rlim_t>(*aufruf.dateigrenze),
                                static_cast<rlim_t>(*aufruf.dateigrenze)};
            ::setrlimit(RLIMIT_FSIZE, &grenze);
        }
        if (::chdir(aufruf.ordner.c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(programm.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(aus[1]);
    ::close(fehler[1]);
    if (aufruf.nebenher) {
        aufruf.nebenher(kind);
    }

    Programmende ende;
    const auto frist = std::chrono::steady_clock::now() + aufruf.frist;
    pollfd rohre[2] = {{aus[0], POLLIN, 0}, {fehler[0], POLLIN, 0}};
    std::string* ziele[2] = {&ende.aus, &ende.fehler};
    int offen = 2;
    while (offen > 0) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
            frist - std::chrono::steady_clock::now());
        if (rest.count() <= 0) {
            ende.abgelaufen = true;
            ::kill(kind, SIGKILL);
            break;
        }
        if (::poll(rohre, 2, static_cast<int>(rest.count())) < 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (rohre[i].fd < 0 || rohre[i].revents == 0) {
                continue;
            }
            char puffer[4096];
            const ssize_t n = ::read(rohre[i].fd, puffer, sizeof puffer);
            if (n > 0) {
                ziele[i]->append(puffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (n < 0 && errno != EINTR)) {
                ::close(rohre[i].fd);
                rohre[i].fd = -1;
                --offen;
            }
        }
    }
    for (const pollfd& rohr : rohre) {
        if (rohr.fd >= 0) {
            ::close(rohr.fd);
        }
    }
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        ende.getoetet = true;
        ende.signal = WTERMSIG(status);
    } else if (WIFEXITED(status)) {
        ende.code = WEXITSTATUS(status);
    }
    return ende;
}

}  // namespace folian::test
