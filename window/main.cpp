// SPDX-License-Identifier: GPL-3.0-or-later
// Folian 2.0: a card index for a private book collection.
#include "window/Anwendung.h"

int main(int argc, char** argv) {
    return folian::AnwendungAusfuehren(argc, argv);
}
