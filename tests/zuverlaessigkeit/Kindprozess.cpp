// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/Kindprozess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace folian::test {

namespace {

Kindende warten(pid_t kind) {
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0) {
    }
    Kindende e;
    if (WIFSIGNALED(status)) {
        e.getoetet = true;
        e.signal = WTERMSIG(status);
    } else if (WIFEXITED(status)) {
        e.code = WEXITSTATUS(status);
    }
    return e;
}

}  // namespace

namespace {

pid_t starten(const std::function<int()>& arbeit) {
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind < 0) {
        throw std::runtime_error("fork fehlgeschlagen");
    }
    if (kind == 0) {
        int code = 99;
        try {
            code = arbeit();
        } catch (...) {
            code = 99;
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    return kind;
}

}  // namespace

NebenlaeufigesKind::NebenlaeufigesKind(const std::function<int()>& arbeit)
    : kind_(starten(arbeit)) {}

Kindende ImKindAusfuehren(const std::function<int()>& arbeit) {
    return warten(starten(arbeit));
}

NebenlaeufigesKind::~NebenlaeufigesKind() {
    Warten();
}

Kindende NebenlaeufigesKind::Warten() {
    if (kind_ > 0) {
        ende_ = warten(kind_);
        kind_ = -1;
    }
    return ende_;
}

WartendesKind::WartendesKind(const std::function<void()>& arbeit) {
    int bereit[2];
    int freigabe[2];
    if (::pipe(bereit) != 0 || ::pipe(freigabe) != 0) {
        throw std::runtime_error("pipe fehlgeschlagen");
    }
    std::fflush(nullptr);
    kind_ = ::fork();
    if (kind_ < 0) {
        throw std::runtime_error("fork fehlgeschlagen");
    }
    if (kind_ == 0) {
        ::close(bereit[0]);
        ::close(freigabe[1]);
        int code = 0;
        try {
            arbeit();
        } catch (...) {
            code = 99;
        }
        const char c = 'x';
        (void)!::write(bereit[1], &c, 1);
        char d;
        while (::read(freigabe[0], &d, 1) > 0) {
        }
        ::_exit(code);
    }
    ::close(bereit[1]);
    ::close(freigabe[0]);
    freigabe_ = freigabe[1];
    char c;
    (void)!::read(bereit[0], &c, 1);
    ::close(bereit[0]);
}

Kindende WartendesKind::Freigeben() {
    if (kind_ > 0) {
        ::close(freigabe_);
        ende_ = warten(kind_);
        kind_ = -1;
    }
    return ende_;
}

WartendesKind::~WartendesKind() {
    Freigeben();
}

int KuerzenUndWiederherstellen(const std::string& name, std::span<const std::uint8_t> inhalt,
                               std::chrono::milliseconds dauer, std::chrono::milliseconds takt) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return 1;
    }
    const std::size_t drittel = inhalt.size() / 3;
    const auto ende = std::chrono::steady_clock::now() + dauer;
    int schritt = 0;
    while (schritt == 0 && std::chrono::steady_clock::now() < ende) {
        if (::ftruncate(fd, static_cast<off_t>(drittel)) != 0) {
            schritt = 2;
            break;
        }
        std::this_thread::sleep_for(takt);
        const std::size_t rest = inhalt.size() - drittel;
        if (::pwrite(fd, inhalt.data() + drittel, rest, static_cast<off_t>(drittel)) !=
            static_cast<ssize_t>(rest)) {
            schritt = 3;
        }
        std::this_thread::sleep_for(takt);
    }
    ::close(fd);
    return schritt;
}

}  // namespace folian::test
