// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timing for the benchmark: the median of several runs, external commands as the limits, and
// the peak heap memory of an operation.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace folian::bench {

using Dauer = std::chrono::duration<double, std::milli>;

// Runs `vorbereiten` (not timed) and `messen` (timed) `laeufe` times; returns the median.
Dauer Median(int laeufe, const std::function<void()>& messen,
             const std::function<void()>& vorbereiten = {});

// Runs an external command (argv) and waits; throws when it fails.
void Ausfuehren(const std::vector<std::string>& argumente);

// One run of a child process: its wall time (process start included) and its peak resident
// memory (VmHWM, from the rusage that wait4 reports).
struct Kindlauf {
    Dauer zeit{};
    long spitzeKiB = 0;
};

// Runs an external command (argv, output to /dev/null) and measures it; throws when it ends
// with another exit code than `ausgang` (for a refusal that is measured: its message to
// /dev/null as well).
Kindlauf KommandoMessen(const std::vector<std::string>& argumente, int ausgang = 0);
// Runs `arbeit` in a forked child and measures it; throws when the child fails.
Kindlauf KindMessen(const std::function<void()>& arbeit);

// The median time and the highest peak memory of `laeufe` runs; `vorbereiten` is not timed.
Kindlauf MedianKind(int laeufe, const std::function<Kindlauf()>& lauf,
                    const std::function<void()>& vorbereiten = {});

// The heap in use: the benchmark counts every operator new/delete.
std::size_t HeapAktuell();
std::size_t HeapSpitze();
void HeapSpitzeZuruecksetzen();

}  // namespace folian::bench
