// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts what the reliability tests have run (kill points, injections, damaged files) and
// prints the totals when the test program ends.

#include <string>

namespace folian::test {

void Zaehlen(const std::string& was, long anzahl);

}  // namespace folian::test
