// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An allocator for the large tables of a pass over millions of cards (record numbers, hashes,
// kept bytes): each table gets pages of its own from the system and gives them back when it is
// freed. From the ordinary heap, a freed table of tens of MiB may stay with the process and
// add to its resident memory when the next pass allocates its own.

#include <sys/mman.h>

#include <cstddef>
#include <new>
#include <vector>

namespace folian {

template <typename T>
struct Grossspeicher {
    using value_type = T;
    Grossspeicher() = default;
    template <typename U>
    Grossspeicher(const Grossspeicher<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 0) {
            return nullptr;
        }
        void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (p) {
            ::munmap(p, n * sizeof(T));
        }
    }
    template <typename U>
    bool operator==(const Grossspeicher<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using Grosstabelle = std::vector<T, Grossspeicher<T>>;

}  // namespace folian
