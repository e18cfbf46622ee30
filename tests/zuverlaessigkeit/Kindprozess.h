// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running a piece of a test in a child process (fork): to kill it at a chosen file operation, to
// let it hold a card file's lock while the parent works, or to change what only a child may
// change (its user, its file size limit, its mounts).

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace folian::test {

struct Kindende {
    bool getoetet = false;  // ended by a signal
    int signal = 0;
    int code = 0;  // exit code when not killed
};

// Runs `arbeit` in a child and waits for it; the child ends with the value `arbeit` returns, or
// with 99 when it throws.
Kindende ImKindAusfuehren(const std::function<int()>& arbeit);

// A child that runs `arbeit` and then waits until it is released; the parent goes on as soon as
// `arbeit` has returned (for example after the child has taken a lock).
class WartendesKind {
  public:
    explicit WartendesKind(const std::function<void()>& arbeit);
    ~WartendesKind();  // releases the child and waits for it
    WartendesKind(const WartendesKind&) = delete;
    WartendesKind& operator=(const WartendesKind&) = delete;

    // Lets the child end; returns how it ended.
    Kindende Freigeben();

  private:
    pid_t kind_ = -1;
    int freigabe_ = -1;  // writing end; closing it releases the child
    Kindende ende_;
};

// A child that runs `arbeit` alongside the parent; `Warten` waits for its end.
class NebenlaeufigesKind {
  public:
    explicit NebenlaeufigesKind(const std::function<int()>& arbeit);
    ~NebenlaeufigesKind();
    NebenlaeufigesKind(const NebenlaeufigesKind&) = delete;
    NebenlaeufigesKind& operator=(const NebenlaeufigesKind&) = delete;

    Kindende Warten();

  private:
    pid_t kind_ = -1;
    Kindende ende_;
};

// What a sync tool or a program on another machine may do to a file while others read it: cuts
// the file `name`, whose contents are `inhalt`, to a third and writes the rest back, `takt`
// each, for `dauer` (for a child: 0 when it ran to the end, else the step that failed).
int KuerzenUndWiederherstellen(const std::string& name, std::span<const std::uint8_t> inhalt,
                               std::chrono::milliseconds dauer, std::chrono::milliseconds takt);

}  // namespace folian::test
