// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the bytes of card files by hand, field by field at the offsets of the format, so that
// tests can compare what the program writes with bytes it did not produce itself.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace folian::test {

using Bytes = std::vector<std::uint8_t>;

// One field of a card record as the format places it: offset of its length byte and maximum.
struct Feldlage {
    const char* name;
    std::size_t versatz;
    std::size_t maximum;
};
extern const std::vector<Feldlage> Feldlagen;  // MatchCode ... Bemerkung, in record order

// A 1005-byte card record. Fields not named are empty; the bytes behind each text are `fuell`.
Bytes Kartensatz(std::uint16_t markiert, const std::map<std::string, std::string>& felder,
                 std::uint8_t fuell = 0);
// A 55-byte index entry.
Bytes Indexsatz(const std::string& matchCode, std::int32_t datennummer, std::uint8_t fuell = 0);
// A 4-byte tag record.
Bytes Tagsatz(std::int32_t wert);

// Sets one text field of a card record in place, as a program that reuses its buffer does: the
// length byte and the text's bytes change, the bytes behind the new text stay.
void TextEinsetzen(Bytes& satz, const std::string& feld, const std::string& text);
// The bytes of an index file holding the entries (MatchCode, record number) in this order.
Bytes Indexbytes(const std::vector<std::pair<std::string, std::int32_t>>& index);
// The text of an index list ("vemo.idx", "vemo.id_"): two CR LF lines per entry.
std::string Listentext(const std::vector<std::pair<std::string, std::int32_t>>& index);

Bytes Verketten(std::initializer_list<Bytes> teile);
Bytes Verketten(const std::vector<Bytes>& teile);
void DateiSchreiben(const std::string& name, const Bytes& inhalt);
Bytes DateiLesen(const std::string& name);  // empty when missing
bool DateiExistiert(const std::string& name);
std::string TextLesen(const std::string& name);

// A whole card file "<basis>.KRT/.IDX/.TAG" from cards given as (MatchCode, record number)
// index entries in index order and the data records by number.
struct Kartendatei {
    std::string basis;
    std::string krt() const { return basis + ".KRT"; }
    std::string idx() const { return basis + ".IDX"; }
    std::string tag() const { return basis + ".TAG"; }
};
Kartendatei KarteiSchreiben(const std::string& basis, const std::vector<Bytes>& datensaetze,
                            const std::vector<std::pair<std::string, std::int32_t>>& index,
                            std::int32_t tagWert);
// The simple case: cards whose record number equals their position, MatchCodes in order.
Kartendatei EinfacheKartei(const std::string& basis, const std::vector<std::string>& matchCodes,
                           std::uint16_t markiert = 0);

}  // namespace folian::test
