// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of the removal and copy commands in the card window: the card window's fixture and
// what these tests check afterwards (the files of a card file byte for byte, its invariants, the
// undo files and the window's status).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {

using Indexliste = std::vector<std::pair<std::string, std::int32_t>>;

// Record `nummer` of the bytes of a data file.
Bytes Satz(const Bytes& datendatei, std::size_t nummer);
// `satz` with another MatchCode, set as the program does it in its card buffer.
Bytes MitMatchCode(Bytes satz, const std::string& matchCode);

class Karteifenstertest : public Fenstertest {
  protected:
    // Fails the test when the card file breaks one of its invariants.
    void Pruefen(const Kartendatei& datei);
    // The three files of `datei` hold exactly these bytes, and the card file is sound.
    void Erwarte(const Kartendatei& datei, const Bytes& daten, const Indexliste& index,
                 std::int32_t tagWert);

    // The undo files in the working directory.
    Bytes Wiederherstellungseintrag() { return DateiLesen(ort.Datei("WIEDERH.DFT")); }
    Bytes Wiederherstellungskarte() { return DateiLesen(ort.Datei("WIEDERH.DDD")); }

    // Deletes the current card, answering both questions with "Ja", through the tool button;
    // `meldung` is the message expected then.
    void AktuelleLoeschen(const std::optional<QString>& meldung = std::nullopt);
    // Restores through the menu.
    void Wiederherstellen() { Waehlen("Wiederherstellen1"); }

    // Position, the status text and the shown MatchCode of the window, and no hourglass.
    void ErwarteAnzeige(std::int32_t position, const QString& status, const QString& matchCode);
};

}  // namespace folian::test
