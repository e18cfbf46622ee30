// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup of an ISBN: the order of its sources, other card files, the catalogue, Open
// Library against a server on this machine (answers written after Open Library's documented
// ISBN API), and every way a service can fail.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include "nachschlagen/Kartenquelle.h"
#include "nachschlagen/Kartentext.h"
#include "nachschlagen/Katalog.h"
#include "nachschlagen/Nachschlagen.h"
#include "nachschlagen/Netzabfrage.h"
#include "tests/nachschlagen/Testserver.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::Testantwort;
using ::testing::HasSubstr;

const std::string Zauberberg13 = "9783161484100";  // ISBN-10 3-16-148410-X

// Open Library's answers: the ISBN API redirects to the edition, whose authors are keys.
const QByteArray Edition = R"({
  "publishers": ["S. Fischer"], "number_of_pages": 1008,
  "isbn_10": ["316148410X"], "isbn_13": ["9783161484100"],
  "key": "/books/OL1234567M", "type": {"key": "/type/edition"},
  "authors": [{"key": "/authors/OL111A"}, {"key": "/authors/OL222A"}],
  "title": "Der Zauberberg", "subtitle": "Roman", "publish_date": "March 4, 1991",
  "subjects": ["Fiction", "Sanatoriums"], "series": ["Gesammelte Werke in Einzelb\u00e4nden"],
  "edition_name": "3. Aufl.", "works": [{"key": "/works/OL45804W"}]})";
const QByteArray Autor1 = R"({"name": "Thomas Mann", "key": "/authors/OL111A",
  "type": {"key": "/type/author"}})";
const QByteArray Autor2 = R"({"personal_name": "Erika Mann", "key": "/authors/OL222A"})";

void openLibraryEinrichten(test::Testserver& server) {
    server.Antwort(QStringLiteral("/isbn/9783161484100.json"),
                   test::Umleitung("/books/OL1234567M.json"));
    server.Antwort(QStringLiteral("/books/OL1234567M.json"), test::Inhalt(200, Edition));
    server.Antwort(QStringLiteral("/authors/OL111A.json"), test::Inhalt(200, Autor1));
    server.Antwort(QStringLiteral("/authors/OL222A.json"), test::Inhalt(200, Autor2));
}

// Only Open Library, at `adresse`, within one second.
Nachschlageauftrag nurOpenLibrary(const QString& adresse) {
    Nachschlageauftrag a;
    a.isbn13 = Zauberberg13;
    a.einstellungen.kartenBenutzen = false;
    a.einstellungen.katalogBenutzen = false;
    a.einstellungen.online = true;
    a.einstellungen.dnbBenutzen = false;
    a.einstellungen.openLibraryAdresse = adresse;
    a.einstellungen.zeitlimitSekunden = 1;
    return a;
}

QString feld(const Fund& f, Feld feld) {
    const QString* t = f.Text(feld);
    return t ? *t : QString();
}

TEST(OpenLibrary, EditionUndAutorenUeberDieUmleitung) {
    test::Testserver server;
    openLibraryEinrichten(server);
    const Nachschlageergebnis e = IsbnNachschlagen(nurOpenLibrary(server.Adresse()));
    ASSERT_TRUE(e.fund) << e.meldungen.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(e.meldungen.isEmpty());
    const Fund& f = *e.fund;
    EXPECT_EQ(f.quelle, QStringLiteral("Open Library"));
    EXPECT_EQ(feld(f, Feld::Titel), QStringLiteral("Der Zauberberg"));
    EXPECT_EQ(feld(f, Feld::Untertitel), QStringLiteral("Roman"));
    EXPECT_EQ(feld(f, Feld::Autor), QStringLiteral("Thomas Mann; Erika Mann"));
    EXPECT_EQ(feld(f, Feld::Verlag), QStringLiteral("S. Fischer"));
    EXPECT_EQ(feld(f, Feld::Reihe), QStringLiteral("Gesammelte Werke in Einzelbänden"));
    EXPECT_EQ(feld(f, Feld::Sachgebiet), QStringLiteral("Fiction, Sanatoriums"));
    EXPECT_EQ(feld(f, Feld::Jahr), QStringLiteral("1991"));
    EXPECT_EQ(feld(f, Feld::Auflage), QStringLiteral("3. Aufl."));
    EXPECT_EQ(feld(f, Feld::Seiten), QStringLiteral("1008"));
    EXPECT_EQ(server.Anfragen(), (QStringList{"/isbn/9783161484100.json", "/books/OL1234567M.json",
                                              "/authors/OL111A.json", "/authors/OL222A.json"}));
}

TEST(OpenLibrary, UnbekannteIsbnIstNichtGefundenOhneMeldung) {
    test::Testserver server;  // answers 404 to everything
    const Nachschlageergebnis e = IsbnNachschlagen(nurOpenLibrary(server.Adresse()));
    EXPECT_FALSE(e.fund);
    EXPECT_TRUE(e.meldungen.isEmpty());
    EXPECT_EQ(e.gefragt, QStringList{QStringLiteral("Open Library")});
}

TEST(OpenLibrary, JedesVersagenDesDienstesGibtEineKlareMeldung) {
    struct Fall {
        const char* name;
        Testantwort antwort;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Fehler des Dienstes", test::Inhalt(503, "Wartung", "text/plain"),
         "meldet einen Fehler (HTTP 503)"},
        {"zu langsam", test::Spaet(Edition, 3000),
         "hat nicht innerhalb von 1 Sekunden geantwortet"},
        {"kein JSON", test::Inhalt(200, "<html>Wartung</html>", "text/html"),
         "keine lesbare Antwort"},
        {"kein Buch", test::Inhalt(200, R"({"error": "notfound"})"), "kein Datensatz eines Buches"},
        {"Verbindung ohne Antwort beendet", test::OhneAntwort(),
         "hat die Verbindung vor der Antwort beendet"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::Testserver server;
        server.Antwort(QStringLiteral("/isbn/"), f.antwort);
        const Nachschlageergebnis e = IsbnNachschlagen(nurOpenLibrary(server.Adresse()));
        EXPECT_FALSE(e.fund);
        ASSERT_EQ(e.meldungen.size(), 1);
        EXPECT_THAT(e.meldungen[0].toStdString(), HasSubstr(f.meldung));
    }
    // Nothing listens on the port: the connection is refused.
    const Nachschlageergebnis e = IsbnNachschlagen(
        nurOpenLibrary(QStringLiteral("http://127.0.0.1:%1").arg(test::FreierPort())));
    ASSERT_EQ(e.meldungen.size(), 1);
    EXPECT_THAT(e.meldungen[0].toStdString(), HasSubstr("Verbindung wurde abgelehnt"));
    // An address that is no web address is refused before anything is sent.
    const Nachschlageergebnis datei = IsbnNachschlagen(nurOpenLibrary(QStringLiteral("file:///")));
    ASSERT_EQ(datei.meldungen.size(), 1);
    EXPECT_THAT(datei.meldungen[0].toStdString(), HasSubstr("keine http- oder https-Adresse"));
}

TEST(OpenLibrary, AbbruchBeendetDieWartendeAnfrage) {
    test::Testserver server;
    server.Antwort(QStringLiteral("/isbn/"), test::Spaet(Edition, 5000));
    Nachschlageauftrag a = nurOpenLibrary(server.Adresse());
    a.einstellungen.zeitlimitSekunden = 30;
    Abbruchsignal abbruch;
    a.abbruch = &abbruch;
    // The cancel button pressed while the request waits.
    a.schritt = [&abbruch](const QString&) {
        QTimer::singleShot(100, &abbruch, [&abbruch] { abbruch.Abbrechen(); });
    };
    QElapsedTimer uhr;
    uhr.start();
    const Nachschlageergebnis e = IsbnNachschlagen(a);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_FALSE(e.fund);
    EXPECT_LT(uhr.elapsed(), 3000);
}

TEST(Nachschlagen, OhneOnlineSchalterWirdNichtsGesendet) {
    test::Testserver server;
    openLibraryEinrichten(server);
    Nachschlageauftrag a = nurOpenLibrary(server.Adresse());
    a.einstellungen.online = false;
    const Nachschlageergebnis e = IsbnNachschlagen(a);
    EXPECT_FALSE(e.fund);
    EXPECT_TRUE(e.gefragt.isEmpty());
    EXPECT_TRUE(server.Anfragen().isEmpty());
}

test::Bytes karte(const std::string& mc, const std::string& titel, const std::string& isbn) {
    return test::Kartensatz(0, {{"MatchCode", mc},
                                {"Titel", titel},
                                {"Autor", "Mann"},
                                {"ISBN", isbn},
                                {"Standort", "Regal 1"},
                                {"Verlan", "Erika"}});
}

TEST(Nachschlagen, ReihenfolgeKarteienVorKatalogVorOnline) {
    test::Arbeitsverzeichnis av;
    QDir().mkpath(QString::fromStdString(av.Datei("karteien")));
    // A folder with two card files; the second holds the book. The open card file holds it too
    // and is left out.
    test::KarteiSchreiben(av.Datei("karteien/ANDERE"), {karte("X", "Anderes", "0-306-40615-2")},
                          {{"X", 0}}, 0);
    test::KarteiSchreiben(av.Datei("karteien/ROMANE"),
                          {karte("A", "Erstes", ""), karte("Z", "Der Zauberberg", "3-16-148410-X")},
                          {{"A", 0}, {"Z", 1}}, 1);
    test::KarteiSchreiben(av.Datei("OFFEN"), {karte("O", "Aus der offenen", "316148410X")},
                          {{"O", 0}}, 0);
    test::Testserver server;
    openLibraryEinrichten(server);

    Nachschlageauftrag a = nurOpenLibrary(server.Adresse());
    a.einstellungen.kartenBenutzen = true;
    a.einstellungen.karteien = {QString::fromStdString(av.Datei("OFFEN.KRT")),
                                QString::fromStdString(av.Datei("karteien"))};
    a.offeneKartei = QString::fromStdString(av.Datei("OFFEN.KRT"));
    a.einstellungen.katalogBenutzen = true;
    a.einstellungen.katalog = QString::fromStdString(av.Datei("katalog.sqlite"));
    {
        Katalog k(a.einstellungen.katalog, Katalog::Art::Schreiben);
        Katalog::Aufnahme aufnahme(k);
        Katalogsatz satz{{Zauberberg13}, {}};
        satz.fund.Setzen(Feld::Titel, QStringLiteral("Aus dem Katalog"));
        aufnahme.Aufnehmen(satz);
        aufnahme.Abschliessen();
    }

    Nachschlageergebnis e = IsbnNachschlagen(a);
    ASSERT_TRUE(e.fund);
    EXPECT_EQ(e.fund->quelle, QStringLiteral("Kartei"));
    EXPECT_THAT(e.fund->herkunft.toStdString(), HasSubstr("ROMANE.KRT, Karte 2 (MatchCode \"Z\")"));
    EXPECT_EQ(feld(*e.fund, Feld::Titel), QStringLiteral("Der Zauberberg"));
    // The other copy's location and lending stay with it.
    EXPECT_EQ(e.fund->Text(Feld::Standort), nullptr);
    EXPECT_EQ(e.fund->Text(Feld::Verlan), nullptr);

    a.einstellungen.kartenBenutzen = false;
    e = IsbnNachschlagen(a);
    ASSERT_TRUE(e.fund);
    EXPECT_EQ(feld(*e.fund, Feld::Titel), QStringLiteral("Aus dem Katalog"));
    EXPECT_TRUE(server.Anfragen().isEmpty());

    a.einstellungen.katalogBenutzen = false;
    e = IsbnNachschlagen(a);
    ASSERT_TRUE(e.fund);
    EXPECT_EQ(e.fund->quelle, QStringLiteral("Open Library"));
}

TEST(Kartenquelle, BeschaedigteKarteiWirdMitMeldungUebergangen) {
    test::Arbeitsverzeichnis av;
    test::KarteiSchreiben(av.Datei("KAPUTT"), {karte("Z", "Z", "316148410X")}, {{"Z", 0}}, 0);
    test::DateiSchreiben(av.Datei("KAPUTT.TAG"), test::Tagsatz(-7));
    test::KarteiSchreiben(av.Datei("GUT"), {karte("Z", "Gut", "316148410X")}, {{"Z", 0}}, 0);
    QStringList meldungen;
    const auto fund = InKarteienSuchen({QString::fromStdString(av.Datei("KAPUTT.KRT")),
                                        QString::fromStdString(av.Datei("GUT.KRT"))},
                                       Zauberberg13, {}, meldungen);
    ASSERT_TRUE(fund);
    EXPECT_EQ(feld(*fund, Feld::Titel), QStringLiteral("Gut"));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_THAT(meldungen[0].toStdString(), HasSubstr("KAPUTT.KRT wurde übergangen"));
}

TEST(Katalog, IsbnTitelsucheErsetzenUndNichtsHalbGeschrieben) {
    test::Arbeitsverzeichnis av;
    const QString pfad = QString::fromStdString(av.Datei("unter/katalog.sqlite"));
    Katalog k(pfad, Katalog::Art::Schreiben);
    const auto satz = [](std::vector<std::string> isbns, const QString& titel,
                         const QString& autor) {
        Katalogsatz s{std::move(isbns), {}};
        s.fund.Setzen(Feld::Titel, titel);
        s.fund.Setzen(Feld::Autor, autor);
        s.fund.herkunft = titel;
        return s;
    };
    {
        Katalog::Aufnahme a(k);
        EXPECT_TRUE(a.Aufnehmen(satz({Zauberberg13}, QStringLiteral("Der Zauberberg"),
                                     QStringLiteral("Mann, Thomas"))));
        EXPECT_TRUE(a.Aufnehmen(satz({"9780306406157"}, QStringLiteral("Buddenbrooks"),
                                     QStringLiteral("Mann, Thomas"))));
        EXPECT_FALSE(a.Aufnehmen(satz({}, QStringLiteral("Ohne ISBN"), {})));
        a.Abschliessen();
    }
    EXPECT_EQ(k.Anzahl(), 2);
    EXPECT_EQ(feld(*k.NachIsbn(Zauberberg13), Feld::Titel), QStringLiteral("Der Zauberberg"));
    EXPECT_FALSE(k.NachIsbn("9791030900002"));
    // Words and their beginnings, without regard to case and accents; the query's syntax
    // characters are plain text.
    EXPECT_EQ(k.NachTitel(QStringLiteral("zauber MANN"), 10).size(), 1U);
    EXPECT_EQ(k.NachTitel(QStringLiteral("mann"), 10).size(), 2U);
    EXPECT_TRUE(k.NachTitel(QStringLiteral("\"* OR NEAR("), 10).empty());

    // A newer record of the same ISBN replaces the older one, in the full-text index too.
    {
        Katalog::Aufnahme a(k);
        a.Aufnehmen(satz({Zauberberg13, Zauberberg13}, QStringLiteral("Der Zauberberg (Neu)"),
                         QStringLiteral("Mann")));
        EXPECT_EQ(a.Ersetzt(), 1);
        a.Abschliessen();
    }
    EXPECT_EQ(k.Anzahl(), 2);
    EXPECT_EQ(feld(*k.NachIsbn(Zauberberg13), Feld::Titel), QStringLiteral("Der Zauberberg (Neu)"));
    EXPECT_EQ(k.NachTitel(QStringLiteral("zauberberg"), 10).size(), 1U);

    // Records of an intake that is not finished (an error, a cancel) are not kept.
    {
        Katalog::Aufnahme a(k);
        a.Aufnehmen(satz({"9783446123458"}, QStringLiteral("Halb"), {}));
    }
    EXPECT_EQ(k.Anzahl(), 2);
    EXPECT_FALSE(k.NachIsbn("9783446123458"));
}

TEST(Katalog, FremdeOderFehlendeDateiWirdMitMeldungAbgelehnt) {
    test::Arbeitsverzeichnis av;
    const QString fehlt = QString::fromStdString(av.Datei("fehlt.sqlite"));
    try {
        Katalog k(fehlt, Katalog::Art::Lesen);
        ADD_FAILURE() << "geöffnet";
    } catch (const KatalogFehler& f) {
        EXPECT_THAT(f.Meldung().toStdString(), HasSubstr("kartei katalog"));
    }
    const QString fremd = QString::fromStdString(av.Datei("fremd.sqlite"));
    test::DateiSchreiben(av.Datei("fremd.sqlite"), test::Bytes(4096, 'x'));
    for (const auto art : {Katalog::Art::Lesen, Katalog::Art::Schreiben}) {
        try {
            Katalog k(fremd, art);
            ADD_FAILURE() << "geöffnet";
        } catch (const KatalogFehler& f) {
            EXPECT_THAT(f.Meldung().toStdString(), HasSubstr("kein Katalog von Folian"));
        }
    }
    EXPECT_EQ(test::DateiLesen(av.Datei("fremd.sqlite")), test::Bytes(4096, 'x'));
}

TEST(Ergaenzung, NurLeereFelderGekuerztUndUmschrieben) {
    Fund fund;
    fund.quelle = QStringLiteral("Katalog");
    fund.Setzen(Feld::Titel, QStringLiteral("Neuer Titel"));
    fund.Setzen(Feld::Autor, QStringLiteral("Lem, Stanis\u0142aw"));
    fund.Setzen(Feld::Jahr, QStringLiteral("19991"));
    // Decomposed, as library data comes: u and a combining diaeresis.
    fund.Setzen(Feld::Verlag, QStringLiteral("Mu\u0308ller"));
    const Ergaenzung e = ErgaenzungBilden(
        fund, [](Feld f) { return f == Feld::Titel ? QStringLiteral("Getippt") : QString(); });
    EXPECT_EQ(e.behalten, std::vector<Feld>{Feld::Titel});
    ASSERT_EQ(e.uebernahmen.size(), 3U);
    EXPECT_EQ(e.uebernahmen[0].feld, Feld::Autor);
    // Transliterated as the exchange formats do it, and named.
    EXPECT_EQ(e.uebernahmen[0].wert, QStringLiteral("Lem, Stanislaw"));
    EXPECT_EQ(e.uebernahmen[0].hinweis, QStringLiteral("„ł“ → „l“"));
    EXPECT_EQ(e.uebernahmen[1].feld, Feld::Verlag);
    EXPECT_EQ(e.uebernahmen[1].wert, QStringLiteral("Müller"));
    EXPECT_TRUE(e.uebernahmen[1].hinweis.isEmpty());
    EXPECT_EQ(e.uebernahmen[2].wert, QStringLiteral("1999"));
    EXPECT_EQ(e.uebernahmen[2].hinweis, QStringLiteral("auf 4 Zeichen gekürzt"));
}

}  // namespace
}  // namespace folian
