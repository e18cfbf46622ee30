// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A note of the card files found sound, so that adding cards one after the other checks the
// whole card file only once: adding a card keeps a sound card file sound, so after a full check
// (or a valid note) and the addition the new state is noted as sound as well. The note holds,
// per card file, what the system tells of its three files (identity, size, times of change);
// any change by anyone to any of them, through any program, gives them a new time of change,
// and the note no longer applies. It is only written once the system's clock for those times
// has moved on beyond them, so that a change right behind it cannot carry the same time.
//
// With the note goes the range of record numbers the index names, so that the next addition
// need not read the whole index for it; the addition checks that the files agree with it
// (TKartei::KarteHinzufuegen) and checks the whole card file when they do not.
//
// A note decides where a card is written, so it is only trusted where nobody but the system can
// have made it lie:
//   - the time of change of a file's inode (ctime) can be set by no program, but only file
//     systems that keep one of their own have it; FUSE mounts (sshfs), network shares and the
//     FAT family report the time of the last change of contents instead, which `touch -d` or
//     `cp -p` sets back. On such file systems (Dateisystem::EigeneUmstellzeit) nothing is
//     noted and no note is trusted;
//   - the note file and its folder must belong to the user and be writable by nobody else
//     (Dateisystem::NotizLesen);
//   - each note carries the version of the check's rules (Pruefregelfassung) in its key, so a
//     later, stricter check does not trust what an older one found sound.
//
// The notes lie in the user's cache folder ($XDG_CACHE_HOME/folian/pruefvermerke, else
// ~/.cache/folian/pruefvermerke), a few dozen at most: a first line that names the format, then
// one line per card file of decimal numbers separated by blanks: the version of the check's
// rules; for the data file, the index and the tag file in turn their device, inode, size, time
// of the last change of contents and of the inode (nanoseconds); whether the index is empty
// (1 or 0), its least and its greatest record number. The version and the data file's device
// and inode are the note's key. Notes only save work: one that cannot be read or written, or
// that does not fit, means the full check.

#include <optional>

#include "store/Dateinamen.h"
#include "store/Kartenzugriff.h"

namespace folian {

// When the card file stands exactly as noted sound: the range of record numbers its index
// names, noted with it; none otherwise.
std::optional<Datennummernbereich> AlsGesundVermerkt(const Kartendateien& dateien);
// Notes the card file as it stands now as sound, with the range of record numbers its index
// names (the caller holds its exclusive lock and knows both). Waits up to a few milliseconds
// for the clock; does nothing when a file system does not keep times fine enough to tell a
// later change or keeps no time of change of its own.
void AlsGesundVermerken(const Kartendateien& dateien, const Datennummernbereich& nummern);

}  // namespace folian
