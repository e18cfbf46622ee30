// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// German order (DIN 5007): ä with a, ö with o, ü with u, ß as ss, case ignored, numbers by their
// value ("Band 9" before "Band 10"). Every view that sorts texts (the list, the statistics, the
// shelf list, the lending overview) takes it from here: ICU's German collation, as QCollator
// gives it for QLocale(German, Germany), case-insensitive and numeric. Texts are Windows-1252
// bytes, as the cards hold them.
//
// Sorts make ICU's sort keys directly, as bytes side by side in one area: QCollator's keys are
// objects of their own on the heap each, which at hundreds of thousands of texts cost several
// times the memory and, scattered, most of the time of the sort. Both use the same settings and
// give the same order.

#include <QCollator>
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace folian {

// A collator for German order. Not to be shared between threads: each takes its own.
QCollator DeutscherVergleicher();

// Windows-1252 bytes as a Qt string.
QString Cp1252AlsQString(std::string_view cp1252);

// Whether `a` comes before `b` in German order (a few texts; for many, sort by keys below).
bool DeutschVor(const QCollator& vergleicher, std::string_view a, std::string_view b);

// An order of texts: `folge` the numbers of the texts in German order, equal texts in ascending
// number; `gleichVorher[i]` is 1 when the text at folge[i] equals the one before it in German
// order (case and accents aside as the order sees them), so that equal texts form runs.
struct Deutschfolge {
    std::vector<std::int32_t> folge;
    std::vector<std::uint8_t> gleichVorher;
    // The same texts from the last to the first, equal texts still in ascending number.
    std::vector<std::int32_t> Absteigend() const;
};

// The order of `anzahl` texts, `text(i)` the i-th. The sort keys are made once per text, in
// parts side by side on large inputs, the texts taken in the order of `lesefolge` when given
// (every number once: the order in which they lie in memory); `text` must be callable from
// several threads at once.
Deutschfolge DeutschOrdnen(std::int64_t anzahl,
                           const std::function<std::string_view(std::int64_t)>& text,
                           const std::vector<std::int32_t>* lesefolge = nullptr);

// The same for texts that are no card bytes but Qt strings (names built for a view).
Deutschfolge DeutschOrdnen(const std::vector<QString>& texte);

}  // namespace folian
