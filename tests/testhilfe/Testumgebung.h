// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folders a test program may use as the user's own: CTest runs every test program with
// FOLIAN_TESTHEIM, HOME and the XDG base folders set to folders of its own in the build tree
// (tests/Testumgebung.cmake). A program started without them would read and write the real
// home, cache and settings of whoever runs it, so the test mains refuse to run.

#include <string>

namespace folian::test {

// Empty when the environment is the test program's own (the folders are created); otherwise
// the reason, in a sentence for the developer who started the program by hand.
std::string TestumgebungFehler();

// For the mains: prints the reason and returns false when the environment is not sound.
bool TestumgebungPruefen();

}  // namespace folian::test
