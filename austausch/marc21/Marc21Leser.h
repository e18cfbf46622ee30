// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readers of MARC 21 records, streaming record by record with bounded memory:
//   - `Iso2709Leser`: the exchange format of ".mrc" files (leader, directory, fields; records
//     one after another, line ends between them tolerated);
//   - `MarcXmlLeser`: MARCXML ("collection" of "record" elements, or one "record"), and the
//     responses of SRU catalogue servers (searchRetrieveResponse) that carry MARCXML records,
//     packed as XML or as escaped text.
// A damaged record is handed on as such (`fehler` names it and says why) and reading goes on
// with the next one; input that cannot be read on at all (malformed XML) throws Formatfehler,
// naming the line.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "austausch/Bytequelle.h"
#include "austausch/marc21/Marc21Satz.h"

namespace folian::austausch {

class Marc21Leser {
  public:
    virtual ~Marc21Leser() = default;
    // The next record into `satz`, or a damaged one: then `fehler` says which and why (German)
    // and `satz` holds nothing useful. False at the end of the input.
    virtual bool Naechster(Marc21Satz& satz, std::string& fehler) = 0;
    virtual const Bytequelle& Quelle() const = 0;
};

class Iso2709Leser : public Marc21Leser {
  public:
    explicit Iso2709Leser(Bytequelle& quelle);
    bool Naechster(Marc21Satz& satz, std::string& fehler) override;
    const Bytequelle& Quelle() const override { return quelle_; }

  private:
    bool auffuellen(std::size_t bis);
    bool satzZerlegen(std::string_view satz, Marc21Satz& ziel, std::string& fehler) const;

    Bytequelle& quelle_;
    std::string puffer_;
    std::size_t pos_ = 0;
    bool ende_ = false;
    std::int64_t nummer_ = 0;
    std::uint64_t versatz_ = 0;  // of puffer_[0] in the source
};

class MarcXmlLeser : public Marc21Leser {
  public:
    explicit MarcXmlLeser(Bytequelle& quelle);
    ~MarcXmlLeser() override;
    bool Naechster(Marc21Satz& satz, std::string& fehler) override;
    const Bytequelle& Quelle() const override { return quelle_; }

    // The number of records that an SRU response says the server found in all (its
    // numberOfRecords), once the reader has come past it; none for other files.
    std::optional<std::int64_t> Trefferzahl() const;
    // The messages of an SRU response's diagnostics (an unknown index, a syntax error), once
    // the reader has come past them.
    const std::vector<std::string>& Diagnosen() const;

  private:
    struct Zustand;
    Bytequelle& quelle_;
    std::unique_ptr<Zustand> z_;
};

// Whether the start of a file looks like ISO 2709: a record length of five digits and, at
// position 20 to 23 of the leader, the entry map "4500"; or the record terminator where the
// length says.
bool SiehtAusWieIso2709(std::string_view anfang);

}  // namespace folian::austausch
