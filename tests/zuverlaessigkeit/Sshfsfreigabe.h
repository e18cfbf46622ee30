// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder served by an ssh server of the test's own (its own host key, configuration and port
// on 127.0.0.1) and mounted several times with sshfs. Each mount stands for another machine that
// shares the folder: the kernel keeps locks, names, sizes and contents per mount, as two machines
// would. The test starts and stops it; where root, FUSE, the ssh server or sshfs are missing (a
// fresh CI machine may lack /dev/fuse), `Grund` says why and the test skips.

#include <sys/types.h>

#include <string>
#include <vector>

namespace folian::test {

class Sshfsfreigabe {
  public:
    // `einbindungen`: the sshfs options of each mount, "-o" values such as "cache=no" (none:
    // sshfs's default caching).
    explicit Sshfsfreigabe(const std::vector<std::vector<std::string>>& einbindungen);
    ~Sshfsfreigabe();
    Sshfsfreigabe(const Sshfsfreigabe&) = delete;
    Sshfsfreigabe& operator=(const Sshfsfreigabe&) = delete;

    bool Bereit() const { return grund_.empty(); }
    const std::string& Grund() const { return grund_; }

    // The served folder itself, and the mount point of mount `i`.
    const std::string& Freigabe() const { return freigabe_; }
    const std::string& Einbindung(std::size_t i) const { return punkte_.at(i); }

  private:
    void starten(const std::vector<std::vector<std::string>>& einbindungen);
    std::string ordner_;  // keys, configuration, the folder and the mount points
    std::string freigabe_;
    std::vector<std::string> punkte_;
    std::vector<bool> eingebunden_;
    pid_t server_ = -1;
    std::string grund_;
};

}  // namespace folian::test
