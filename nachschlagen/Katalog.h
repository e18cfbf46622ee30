// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The local catalogue: book records from MARC 21 files (kartei katalog) in an SQLite file of
// the user's data folder, looked up by ISBN (an ISBN-10 and its ISBN-13 alike) and searched by
// the words of title, subtitle and author (a full-text index).
//
// The file is never half-written: records are taken in within a transaction (Aufnahme) that is
// committed whole or not at all, and SQLite's journal brings a file back after a crash. A record
// whose ISBN the catalogue already holds replaces the older record, so taking in a newer data
// set updates the catalogue instead of doubling it.

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "nachschlagen/Fund.h"

struct sqlite3;
struct sqlite3_stmt;

namespace folian {

// A failure of the catalogue, with a German message that names the file.
class KatalogFehler : public std::runtime_error {
  public:
    explicit KatalogFehler(const QString& meldung)
        : std::runtime_error(meldung.toStdString()), meldung_(meldung) {}
    const QString& Meldung() const { return meldung_; }

  private:
    QString meldung_;
};

// One record to take in: its valid ISBNs as 13 digits each, its texts and where it came from.
struct Katalogsatz {
    std::vector<std::string> isbn13;
    Fund fund;  // quelle is "Katalog"; herkunft names the record (file and record number)
};

class Katalog {
  public:
    enum class Art { Lesen, Schreiben };
    // Opens (Schreiben: creates, with its folder) the catalogue file `pfad`. Throws KatalogFehler
    // when it cannot be opened or is no catalogue (another file, a damaged one).
    Katalog(const QString& pfad, Art art);
    ~Katalog();
    Katalog(const Katalog&) = delete;
    Katalog& operator=(const Katalog&) = delete;

    const QString& Pfad() const { return pfad_; }
    std::int64_t Anzahl();

    // The record of the ISBN `isbn13`; of several, the one taken in last.
    std::optional<Fund> NachIsbn(const std::string& isbn13);
    // The records whose title, subtitle or author hold all the words of `worte` (as words or
    // their beginnings), best matches first, at most `hoechstens`.
    std::vector<Fund> NachTitel(const QString& worte, int hoechstens);

    // Records taken in within one transaction: committed by Abschliessen, rolled back when the
    // object ends without it (an error, a cancel), so nothing of them is kept.
    class Aufnahme {
      public:
        explicit Aufnahme(Katalog& katalog);
        ~Aufnahme();
        Aufnahme(const Aufnahme&) = delete;
        Aufnahme& operator=(const Aufnahme&) = delete;
        // False (nothing taken in) for a record without an ISBN, which no lookup can find.
        bool Aufnehmen(const Katalogsatz& satz);
        // The records replaced by newer ones so far.
        std::int64_t Ersetzt() const { return ersetzt_; }
        void Abschliessen();

      private:
        Katalog& katalog_;
        bool offen_ = true;
        std::int64_t ersetzt_ = 0;
    };

  private:
    void ausfuehren(const char* sql);
    sqlite3_stmt* anweisung(const char* sql);
    [[noreturn]] void fehler(const QString& was);
    Fund fundAusZeile(sqlite3_stmt* zeile);

    QString pfad_;
    sqlite3* db_ = nullptr;
    struct Anweisungen;
    std::unique_ptr<Anweisungen> anweisungen_;
};

}  // namespace folian
