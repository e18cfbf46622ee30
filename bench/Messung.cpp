// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Messung.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

extern char** environ;

namespace {

std::atomic<std::size_t> heapAktuell{0};
std::atomic<std::size_t> heapSpitze{0};

// Every allocation carries its size in front, so that delete can count it back.
constexpr std::size_t Kopf = alignof(std::max_align_t);

void* belegen(std::size_t n) {
    void* p = std::malloc(n + Kopf);
    if (!p) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(p) = n;
    const std::size_t jetzt = heapAktuell.fetch_add(n) + n;
    std::size_t spitze = heapSpitze.load();
    while (jetzt > spitze && !heapSpitze.compare_exchange_weak(spitze, jetzt)) {
    }
    return static_cast<char*>(p) + Kopf;
}

void freigeben(void* p) noexcept {
    if (!p) {
        return;
    }
    char* anfang = static_cast<char*>(p) - Kopf;
    heapAktuell.fetch_sub(*reinterpret_cast<std::size_t*>(anfang));
    std::free(anfang);
}

}  // namespace

void* operator new(std::size_t n) {
    return belegen(n);
}
void* operator new[](std::size_t n) {
    return belegen(n);
}
void operator delete(void* p) noexcept {
    freigeben(p);
}
void operator delete[](void* p) noexcept {
    freigeben(p);
}
void operator delete(void* p, std::size_t) noexcept {
    freigeben(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    freigeben(p);
}

namespace folian::bench {

Dauer Median(int laeufe, const std::function<void()>& messen,
             const std::function<void()>& vorbereiten) {
    std::vector<Dauer> zeiten;
    for (int i = 0; i < laeufe; ++i) {
        if (vorbereiten) {
            vorbereiten();
        }
        const auto anfang = std::chrono::steady_clock::now();
        messen();
        zeiten.push_back(std::chrono::steady_clock::now() - anfang);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

void Ausfuehren(const std::vector<std::string>& argumente) {
    std::vector<char*> argv;
    for (const auto& a : argumente) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    // The commands' output goes to /dev/null, as in "cat DATEI > /dev/null".
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int r = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (r != 0) {
        throw std::runtime_error("kann " + argumente[0] + " nicht starten");
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(argumente[0] + " ist fehlgeschlagen");
    }
}

namespace {

Kindlauf warten(pid_t pid, std::chrono::steady_clock::time_point anfang, const std::string& name,
                int ausgang = 0) {
    int status = 0;
    struct rusage verbrauch {};
    if (::wait4(pid, &status, 0, &verbrauch) != pid) {
        throw std::runtime_error("wait4 für " + name + " ist fehlgeschlagen");
    }
    Kindlauf l;
    l.zeit = std::chrono::steady_clock::now() - anfang;
    l.spitzeKiB = verbrauch.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != ausgang) {
        throw std::runtime_error(name + " ist fehlgeschlagen");
    }
    return l;
}

}  // namespace

Kindlauf KommandoMessen(const std::vector<std::string>& argumente, int ausgang) {
    // A child started from this process begins with this process's resident memory as its
    // peak; GNU time, small itself, starts the command and reports the command's own peak.
    static const bool zeitDa = ::access("/usr/bin/time", X_OK) == 0;
    std::vector<std::string> befehl;
    const std::string spitzeDatei = "/tmp/folian-bench-spitze-" + std::to_string(::getpid());
    if (zeitDa) {
        befehl = {"/usr/bin/time", "-f", "%M", "-o", spitzeDatei};
    }
    befehl.insert(befehl.end(), argumente.begin(), argumente.end());
    std::vector<char*> argv;
    for (const auto& a : befehl) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (ausgang != 0) {
        // The message of a refusal that is expected.
        posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    const auto anfang = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int r = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (r != 0) {
        throw std::runtime_error("kann " + argumente[0] + " nicht starten");
    }
    Kindlauf l = warten(pid, anfang, argumente[0], ausgang);
    if (zeitDa) {
        if (std::FILE* f = std::fopen(spitzeDatei.c_str(), "r")) {
            long kib = 0;
            if (std::fscanf(f, "%ld", &kib) == 1) {
                l.spitzeKiB = kib;
            }
            std::fclose(f);
        }
        std::remove(spitzeDatei.c_str());
    }
    return l;
}

Kindlauf KindMessen(const std::function<void()>& arbeit) {
    std::fflush(nullptr);
    const auto anfang = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork ist fehlgeschlagen");
    }
    if (pid == 0) {
        int code = 0;
        try {
            arbeit();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "folian_bench: %s\n", e.what());
            code = 1;
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    return warten(pid, anfang, "Kindprozess");
}

Kindlauf MedianKind(int laeufe, const std::function<Kindlauf()>& lauf,
                    const std::function<void()>& vorbereiten) {
    std::vector<Dauer> zeiten;
    long spitze = 0;
    for (int i = 0; i < laeufe; ++i) {
        if (vorbereiten) {
            vorbereiten();
        }
        const Kindlauf l = lauf();
        zeiten.push_back(l.zeit);
        spitze = std::max(spitze, l.spitzeKiB);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return {zeiten[zeiten.size() / 2], spitze};
}

std::size_t HeapAktuell() {
    return heapAktuell.load();
}
std::size_t HeapSpitze() {
    return heapSpitze.load();
}
void HeapSpitzeZuruecksetzen() {
    heapSpitze.store(heapAktuell.load());
}

}  // namespace folian::bench
