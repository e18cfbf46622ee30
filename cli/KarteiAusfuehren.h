// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The `kartei` tool as a function, so that tests can run it in-process: `argumente` are the
// arguments behind the program name, results go to `aus`, messages to `fehler`; the result is
// the exit code (Befehl.h: 0 success, 1 problems found, 2 usage error, 3 file error).

#include <ostream>
#include <string>
#include <vector>

namespace folian::cli {

int KarteiAusfuehren(const std::vector<std::string>& argumente, std::ostream& aus,
                     std::ostream& fehler);

}  // namespace folian::cli
