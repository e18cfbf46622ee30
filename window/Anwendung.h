// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's start: the application object, German Qt, the windows created once each in
// start order, and the event loop until the card window closes.

#include <memory>

namespace folian {

class Oberflaeche;
class TKartei;
class TForm1;

// Creates every window of the program once, in start order. The card window comes first; it is
// the main window and owns the others (Startfenster.h), which it holds as TForm1::Fenster() and
// which stay hidden until a command shows them modally. The tests create the windows the same
// way.
std::unique_ptr<TForm1> FensterErzeugen(TKartei& kartei, Oberflaeche& ui);

// Runs the program and returns its exit code.
int AnwendungAusfuehren(int argc, char** argv);

}  // namespace folian
