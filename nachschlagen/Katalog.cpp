// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Katalog.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace folian {

namespace {

// The card fields a catalogue record holds, in the order of the table's columns.
constexpr std::array<Feld, 11> Katalogfelder{
    Feld::Titel, Feld::Untertitel, Feld::Autor, Feld::Verlag,  Feld::Reihe,  Feld::Sachgebiet,
    Feld::Band,  Feld::ISBN,       Feld::Jahr,  Feld::Auflage, Feld::Seiten,
};

constexpr const char* Aufbau = R"(
CREATE TABLE IF NOT EXISTS folian_katalog(version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS titel(
    id INTEGER PRIMARY KEY,
    Titel TEXT, Untertitel TEXT, Autor TEXT, Verlag TEXT, Reihe TEXT, Sachgebiet TEXT,
    Band TEXT, ISBN TEXT, Jahr TEXT, Auflage TEXT, Seiten TEXT,
    herkunft TEXT, hinweise TEXT);
CREATE TABLE IF NOT EXISTS isbn(
    isbn INTEGER NOT NULL, titel INTEGER NOT NULL, PRIMARY KEY(isbn, titel)) WITHOUT ROWID;
CREATE VIRTUAL TABLE IF NOT EXISTS titelsuche USING fts5(
    Titel, Untertitel, Autor, content='titel', content_rowid='id',
    tokenize='unicode61 remove_diacritics 2');
)";

QString text(sqlite3_stmt* zeile, int spalte) {
    const auto* roh = reinterpret_cast<const char*>(sqlite3_column_text(zeile, spalte));
    return roh ? QString::fromUtf8(roh, sqlite3_column_bytes(zeile, spalte)) : QString();
}

void binden(sqlite3_stmt* a, int stelle, const QString& wert) {
    const QByteArray utf8 = wert.toUtf8();
    sqlite3_bind_text(a, stelle, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// A statement reset for its next use however its step ended.
class Schritt {
  public:
    explicit Schritt(sqlite3_stmt* a) : a_(a) {}
    ~Schritt() {
        sqlite3_reset(a_);
        sqlite3_clear_bindings(a_);
    }
    Schritt(const Schritt&) = delete;
    Schritt& operator=(const Schritt&) = delete;

  private:
    sqlite3_stmt* a_;
};

}  // namespace

struct Katalog::Anweisungen {
    sqlite3_stmt* nachIsbn = nullptr;
    sqlite3_stmt* titelZurIsbn = nullptr;
    sqlite3_stmt* titelLesen = nullptr;
    sqlite3_stmt* titelLoeschen = nullptr;
    sqlite3_stmt* isbnLoeschen = nullptr;
    sqlite3_stmt* sucheLoeschen = nullptr;
    sqlite3_stmt* titelEinfuegen = nullptr;
    sqlite3_stmt* isbnEinfuegen = nullptr;
    sqlite3_stmt* sucheEinfuegen = nullptr;
    sqlite3_stmt* nachTitel = nullptr;

    ~Anweisungen() {
        for (sqlite3_stmt* a :
             {nachIsbn, titelZurIsbn, titelLesen, titelLoeschen, isbnLoeschen, sucheLoeschen,
              titelEinfuegen, isbnEinfuegen, sucheEinfuegen, nachTitel}) {
            sqlite3_finalize(a);
        }
    }
};

Katalog::Katalog(const QString& pfad, Art art) : pfad_(pfad) {
    const QString anzeige = QDir::toNativeSeparators(pfad);
    if (art == Art::Lesen && !QFileInfo(pfad).isFile()) {
        throw KatalogFehler(QStringLiteral("Den Katalog %1 gibt es noch nicht; er wird mit "
                                           "\"kartei katalog DATEI...\" aus MARC-Dateien angelegt.")
                                .arg(anzeige));
    }
    if (art == Art::Schreiben && !QDir().mkpath(QFileInfo(pfad).absolutePath())) {
        throw KatalogFehler(
            QStringLiteral("Der Ordner des Katalogs %1 lässt sich nicht anlegen.").arg(anzeige));
    }
    const bool neu = QFileInfo(pfad).size() == 0;
    const int flaggen =
        art == Art::Lesen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db_, flaggen | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        fehler(QStringLiteral("Der Katalog %1 lässt sich nicht öffnen").arg(anzeige));
    }
    sqlite3_busy_timeout(db_, 2000);
    anweisungen_ = std::make_unique<Anweisungen>();
    try {
        // A file that is not a catalogue of ours (another database, a damaged file) is refused
        // before anything is read from it or written into it; only a new, empty file becomes one.
        if (!neu) {
            sqlite3_stmt* probe = nullptr;
            const bool katalog = sqlite3_prepare_v2(db_, "SELECT version FROM folian_katalog", -1,
                                                    &probe, nullptr) == SQLITE_OK;
            sqlite3_finalize(probe);
            if (!katalog) {
                throw KatalogFehler(
                    QStringLiteral("Die Datei %1 ist kein Katalog von Folian oder beschädigt.")
                        .arg(anzeige));
            }
        }
        if (art == Art::Schreiben) {
            ausfuehren("PRAGMA synchronous=NORMAL;");
            ausfuehren(Aufbau);
            ausfuehren(
                "INSERT INTO folian_katalog(version) SELECT 1 WHERE NOT EXISTS "
                "(SELECT 1 FROM folian_katalog)");
        }
        ausfuehren("PRAGMA cache_size=-65536; PRAGMA temp_store=MEMORY;");
        auto& a = *anweisungen_;
        a.nachIsbn = anweisung(
            "SELECT id, Titel, Untertitel, Autor, Verlag, Reihe, Sachgebiet, Band, ISBN, Jahr, "
            "Auflage, Seiten, herkunft, hinweise FROM titel WHERE id = (SELECT max(titel) FROM "
            "isbn WHERE isbn = ?)");
        a.nachTitel = anweisung(
            "SELECT t.id, t.Titel, t.Untertitel, t.Autor, t.Verlag, t.Reihe, t.Sachgebiet, "
            "t.Band, t.ISBN, t.Jahr, t.Auflage, t.Seiten, t.herkunft, t.hinweise FROM titelsuche "
            "JOIN titel t ON t.id = titelsuche.rowid WHERE titelsuche MATCH ? ORDER BY rank "
            "LIMIT ?");
        if (art == Art::Schreiben) {
            a.titelZurIsbn = anweisung("SELECT titel FROM isbn WHERE isbn = ?");
            a.titelLesen = anweisung("SELECT Titel, Untertitel, Autor FROM titel WHERE id = ?");
            a.titelLoeschen = anweisung("DELETE FROM titel WHERE id = ?");
            a.isbnLoeschen = anweisung("DELETE FROM isbn WHERE titel = ?");
            a.sucheLoeschen = anweisung(
                "INSERT INTO titelsuche(titelsuche, rowid, Titel, Untertitel, Autor) "
                "VALUES('delete', ?, ?, ?, ?)");
            a.titelEinfuegen = anweisung(
                "INSERT INTO titel(Titel, Untertitel, Autor, Verlag, Reihe, Sachgebiet, Band, "
                "ISBN, Jahr, Auflage, Seiten, herkunft, hinweise) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            a.isbnEinfuegen = anweisung("INSERT OR IGNORE INTO isbn(isbn, titel) VALUES(?, ?)");
            a.sucheEinfuegen = anweisung(
                "INSERT INTO titelsuche(rowid, Titel, Untertitel, Autor) VALUES(?, ?, ?, ?)");
        }
    } catch (...) {
        anweisungen_.reset();
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Katalog::~Katalog() {
    anweisungen_.reset();
    sqlite3_close(db_);
}

void Katalog::fehler(const QString& was) {
    const QString grund = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    throw KatalogFehler(grund.isEmpty() ? was + QLatin1Char('.')
                                        : QStringLiteral("%1 (%2).").arg(was, grund));
}

void Katalog::ausfuehren(const char* sql) {
    char* meldung = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &meldung) != SQLITE_OK) {
        const QString grund = QString::fromUtf8(meldung ? meldung : "");
        sqlite3_free(meldung);
        throw KatalogFehler(QStringLiteral("Der Katalog %1 lässt sich nicht bearbeiten (%2).")
                                .arg(QDir::toNativeSeparators(pfad_), grund));
    }
}

sqlite3_stmt* Katalog::anweisung(const char* sql) {
    sqlite3_stmt* a = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &a, nullptr) != SQLITE_OK) {
        sqlite3_finalize(a);
        fehler(QStringLiteral("Die Datei %1 ist kein Katalog von Folian oder beschädigt")
                   .arg(QDir::toNativeSeparators(pfad_)));
    }
    return a;
}

std::int64_t Katalog::Anzahl() {
    sqlite3_stmt* a = anweisung("SELECT count(*) FROM titel");
    std::int64_t n = 0;
    if (sqlite3_step(a) == SQLITE_ROW) {
        n = sqlite3_column_int64(a, 0);
    }
    sqlite3_finalize(a);
    return n;
}

Fund Katalog::fundAusZeile(sqlite3_stmt* zeile) {
    Fund fund;
    fund.quelle = QStringLiteral("Katalog");
    for (std::size_t i = 0; i < Katalogfelder.size(); ++i) {
        fund.Setzen(Katalogfelder[i], text(zeile, static_cast<int>(i) + 1));
    }
    fund.herkunft = text(zeile, 12);
    const QString hinweise = text(zeile, 13);
    if (!hinweise.isEmpty()) {
        fund.hinweise = hinweise.split(QLatin1Char('\n'));
    }
    return fund;
}

std::optional<Fund> Katalog::NachIsbn(const std::string& isbn13) {
    sqlite3_stmt* a = anweisungen_->nachIsbn;
    const Schritt schritt(a);
    sqlite3_bind_int64(a, 1, std::stoll(isbn13));
    const int ergebnis = sqlite3_step(a);
    if (ergebnis == SQLITE_ROW) {
        return fundAusZeile(a);
    }
    if (ergebnis != SQLITE_DONE) {
        fehler(QStringLiteral("Der Katalog %1 lässt sich nicht lesen")
                   .arg(QDir::toNativeSeparators(pfad_)));
    }
    return std::nullopt;
}

std::vector<Fund> Katalog::NachTitel(const QString& worte, int hoechstens) {
    // Every word as a quoted prefix term, so that no character of the input is read as the
    // query language's syntax.
    QStringList terme;
    for (const QString& wort :
         worte.split(QRegularExpression(QStringLiteral("[\\s\"]+")), Qt::SkipEmptyParts)) {
        terme << QLatin1Char('"') + wort + QStringLiteral("\"*");
    }
    std::vector<Fund> funde;
    if (terme.isEmpty()) {
        return funde;
    }
    sqlite3_stmt* a = anweisungen_->nachTitel;
    const Schritt schritt(a);
    binden(a, 1, terme.join(QLatin1Char(' ')));
    sqlite3_bind_int(a, 2, hoechstens);
    int ergebnis;
    while ((ergebnis = sqlite3_step(a)) == SQLITE_ROW) {
        funde.push_back(fundAusZeile(a));
    }
    if (ergebnis != SQLITE_DONE) {
        fehler(QStringLiteral("Der Katalog %1 lässt sich nicht durchsuchen")
                   .arg(QDir::toNativeSeparators(pfad_)));
    }
    return funde;
}

Katalog::Aufnahme::Aufnahme(Katalog& katalog) : katalog_(katalog) {
    if (!katalog_.anweisungen_->titelEinfuegen) {
        throw KatalogFehler(QStringLiteral("Der Katalog %1 ist nur zum Lesen geöffnet.")
                                .arg(QDir::toNativeSeparators(katalog_.pfad_)));
    }
    katalog_.ausfuehren("BEGIN IMMEDIATE");
}

Katalog::Aufnahme::~Aufnahme() {
    if (offen_) {
        sqlite3_exec(katalog_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Katalog::Aufnahme::Abschliessen() {
    katalog_.ausfuehren("COMMIT");
    offen_ = false;
}

bool Katalog::Aufnahme::Aufnehmen(const Katalogsatz& satz) {
    // An ISBN-10 and its ISBN-13 in one record are one ISBN.
    std::vector<std::string> isbns = satz.isbn13;
    std::sort(isbns.begin(), isbns.end());
    isbns.erase(std::unique(isbns.begin(), isbns.end()), isbns.end());
    if (isbns.empty()) {
        return false;
    }
    auto& a = *katalog_.anweisungen_;
    const auto pruefen = [this](int ergebnis) {
        if (ergebnis != SQLITE_DONE && ergebnis != SQLITE_ROW) {
            katalog_.fehler(QStringLiteral("Der Katalog %1 lässt sich nicht schreiben")
                                .arg(QDir::toNativeSeparators(katalog_.pfad_)));
        }
    };
    // An older record of one of the ISBNs goes: the newer data set holds the book as it is now.
    for (const std::string& isbn : isbns) {
        std::vector<std::int64_t> alte;
        {
            const Schritt s(a.titelZurIsbn);
            sqlite3_bind_int64(a.titelZurIsbn, 1, std::stoll(isbn));
            int e;
            while ((e = sqlite3_step(a.titelZurIsbn)) == SQLITE_ROW) {
                alte.push_back(sqlite3_column_int64(a.titelZurIsbn, 0));
            }
            pruefen(e);
        }
        for (const std::int64_t id : alte) {
            {
                const Schritt lesen(a.titelLesen);
                sqlite3_bind_int64(a.titelLesen, 1, id);
                if (sqlite3_step(a.titelLesen) == SQLITE_ROW) {
                    const Schritt s(a.sucheLoeschen);
                    sqlite3_bind_int64(a.sucheLoeschen, 1, id);
                    for (int i = 0; i < 3; ++i) {
                        binden(a.sucheLoeschen, i + 2, text(a.titelLesen, i));
                    }
                    pruefen(sqlite3_step(a.sucheLoeschen));
                }
            }
            for (sqlite3_stmt* loeschen : {a.isbnLoeschen, a.titelLoeschen}) {
                const Schritt s(loeschen);
                sqlite3_bind_int64(loeschen, 1, id);
                pruefen(sqlite3_step(loeschen));
            }
            ++ersetzt_;
        }
    }
    {
        const Schritt s(a.titelEinfuegen);
        for (std::size_t i = 0; i < Katalogfelder.size(); ++i) {
            const QString* t = satz.fund.Text(Katalogfelder[i]);
            if (t) {
                binden(a.titelEinfuegen, static_cast<int>(i) + 1, *t);
            }
        }
        binden(a.titelEinfuegen, 12, satz.fund.herkunft);
        if (!satz.fund.hinweise.isEmpty()) {
            binden(a.titelEinfuegen, 13, satz.fund.hinweise.join(QLatin1Char('\n')));
        }
        pruefen(sqlite3_step(a.titelEinfuegen));
    }
    const std::int64_t id = sqlite3_last_insert_rowid(katalog_.db_);
    for (const std::string& isbn : isbns) {
        const Schritt s(a.isbnEinfuegen);
        sqlite3_bind_int64(a.isbnEinfuegen, 1, std::stoll(isbn));
        sqlite3_bind_int64(a.isbnEinfuegen, 2, id);
        pruefen(sqlite3_step(a.isbnEinfuegen));
    }
    {
        const Schritt s(a.sucheEinfuegen);
        sqlite3_bind_int64(a.sucheEinfuegen, 1, id);
        const Feld suchfelder[] = {Feld::Titel, Feld::Untertitel, Feld::Autor};
        for (int i = 0; i < 3; ++i) {
            if (const QString* t = satz.fund.Text(suchfelder[i])) {
                binden(a.sucheEinfuegen, i + 2, *t);
            }
        }
        pruefen(sqlite3_step(a.sucheEinfuegen));
    }
    return true;
}

}  // namespace folian
