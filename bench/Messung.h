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

// The heap in use: the benchmark counts every operator new/delete.
std::size_t HeapAktuell();
std::size_t HeapSpitze();
void HeapSpitzeZuruecksetzen();

}  // namespace folian::bench
