// SPDX-License-Identifier: GPL-3.0-or-later
// MARC 21 in the lookup: which field of a record fills which field of the form (the field table
// of the exchange formats, seen through the lookup), the German National Library's SRU answers
// from a server on this machine, and kartei katalog with good, damaged and cut-off files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>
#include <map>
#include <sstream>

#include "austausch/Bytequelle.h"
#include "austausch/marc21/Marc21Leser.h"
#include "cli/KarteiAusfuehren.h"
#include "nachschlagen/Katalog.h"
#include "nachschlagen/Marcuebernahme.h"
#include "nachschlagen/Nachschlagen.h"
#include "tests/austausch/Marc21Bauer.h"
#include "tests/nachschlagen/Testserver.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::Marc21Testfeld;
using ::testing::HasSubstr;

Katalogsatz uebernommen(const std::string& iso) {
    austausch::Speicherquelle quelle(iso, "Test");
    austausch::Iso2709Leser leser(quelle);
    austausch::Marc21Satz satz;
    std::string fehler;
    EXPECT_TRUE(leser.Naechster(satz, fehler));
    EXPECT_EQ(fehler, "");
    Katalogsatz k;
    Marcuebernahme().Uebernehmen(satz, QStringLiteral("Test"), k);
    return k;
}

std::map<Feld, QString> felder(const Fund& f) {
    return {f.felder.begin(), f.felder.end()};
}

struct Tabellenfall {
    const char* name;
    std::vector<Marc21Testfeld> marc;
    std::map<Feld, QString> erwartet;
    std::vector<std::string> isbn13;
    const char* hinweis;  // contained in one of the hints; "" for none
};

TEST(MarcImNachschlagen, FeldtabelleFuelltDieFelderDesFormulars) {
    const std::vector<Tabellenfall> faelle = {
        {"alle Felder, 264 und 490",
         {{"001", "1234567"},
          {"020", "  $a978-3-16-148410-0$cEUR 24.00"},
          {"020", "  $a0-306-40615-2 (kart.)"},
          {"100", "1 $aMann, Thomas"},
          {"700", "1 $aMann, Erika"},
          {"245", "10$aDer Zauberberg :$bRoman /$cThomas Mann"},
          {"250", "  $a3. Aufl."},
          {"264", " 1$aFrankfurt am Main :$bS. Fischer,$c1991"},
          {"300", "  $a1008 S."},
          {"490", "1 $aGesammelte Werke ;$v5"},
          {"650", " 7$aSanatorium"},
          {"689", "00$aRoman"}},
         {{Feld::Titel, "Der Zauberberg"},
          {Feld::Untertitel, "Roman"},
          {Feld::Autor, "Mann, Thomas; Mann, Erika"},
          {Feld::Verlag, "S. Fischer"},
          {Feld::Reihe, "Gesammelte Werke"},
          {Feld::Sachgebiet, "Sanatorium; Roman"},
          {Feld::Band, "5"},
          {Feld::ISBN, "978-3-16-148410-0"},
          {Feld::Jahr, "1991"},
          {Feld::Auflage, "3. Aufl."},
          {Feld::Seiten, "1008 S."},
          {Feld::Preis, "EUR 24.00"}},
         {"9783161484100", "9780306406157"},
         ""},
        {"260 und 830, Umschrift und Kürzung",
         {{"020", "  $a3446123458"},
          {"100",
           "1 $aLem, Stanis\xC5\x82"
           "aw"},
          {"245", "10$a" + std::string(90, 'T')},
          {"260", "  $aBerlin :$bVolk und Welt,$cc1972."},
          {"830", " 0$aPhantastische Bibliothek ;$v12"}},
         {{Feld::Titel, QString(80, QLatin1Char('T'))},
          {Feld::Autor, "Lem, Stanislaw"},
          {Feld::Verlag, "Volk und Welt"},
          {Feld::Reihe, "Phantastische Bibliothek"},
          {Feld::Band, "12"},
          {Feld::ISBN, "3446123458"},
          {Feld::Jahr, "1972"}},
         {"9783446123458"},
         "gekürzt"},
        {"ohne gültige ISBN",
         {{"020", "  $a123"}, {"245", "10$aAlt"}},
         {{Feld::Titel, "Alt"}, {Feld::ISBN, "123"}},
         {},
         ""},
    };
    for (const Tabellenfall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Katalogsatz k = uebernommen(test::Iso2709Satz(f.marc));
        EXPECT_EQ(felder(k.fund), f.erwartet);
        EXPECT_EQ(k.isbn13, f.isbn13);
        if (*f.hinweis) {
            EXPECT_THAT(k.fund.hinweise.join(QStringLiteral("|")).toStdString(),
                        HasSubstr(f.hinweis));
        }
    }
}

// An SRU answer of the German National Library after its documented form.
QByteArray sruAntwort(const std::string& records, int anzahl) {
    return QByteArray::fromStdString(
        R"(<?xml version="1.0" encoding="UTF-8"?>
<searchRetrieveResponse xmlns="http://www.loc.gov/zing/srw/">
 <version>1.1</version><numberOfRecords>)" +
        std::to_string(anzahl) + "</numberOfRecords><records>" + records +
        "</records></searchRetrieveResponse>");
}

std::string sruSatz(const std::string& isbn, const std::string& titel) {
    return R"(<record><recordSchema>MARC21-xml</recordSchema><recordPacking>xml</recordPacking>
<recordData><record xmlns="http://www.loc.gov/MARC21/slim" type="Bibliographic">
<leader>00000nam a2200000 c 4500</leader>
<controlfield tag="001">1000000001</controlfield>
<datafield tag="020" ind1=" " ind2=" "><subfield code="a">)" +
           isbn + R"(</subfield></datafield>
<datafield tag="100" ind1="1" ind2=" "><subfield code="a">Fontane, Theodor</subfield></datafield>
<datafield tag="245" ind1="1" ind2="0"><subfield code="a">)" +
           titel + R"(</subfield></datafield>
</record></recordData><recordPosition>1</recordPosition></record>)";
}

Nachschlageauftrag nurDnb(const QString& adresse) {
    Nachschlageauftrag a;
    a.isbn13 = "9783161484100";
    a.einstellungen.kartenBenutzen = false;
    a.einstellungen.katalogBenutzen = false;
    a.einstellungen.online = true;
    a.einstellungen.openLibraryBenutzen = false;
    a.einstellungen.dnbAdresse = adresse + QStringLiteral("/sru/dnb");
    a.einstellungen.zeitlimitSekunden = 1;
    return a;
}

TEST(Dnb, SruAntwortMitMarc21XmlFuelltDieKarte) {
    test::Testserver server;
    // The record of the ISBN asked for, behind another one.
    server.Antwort(QStringLiteral("/sru/dnb"),
                   test::Inhalt(200,
                                sruAntwort(sruSatz("3-446-12345-8", "Anderes") +
                                               sruSatz("3-16-148410-X", "Effi Briest"),
                                           2),
                                "application/xml"));
    const Nachschlageergebnis e = IsbnNachschlagen(nurDnb(server.Adresse()));
    ASSERT_TRUE(e.fund) << e.meldungen.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(e.fund->quelle, QStringLiteral("Deutsche Nationalbibliothek"));
    EXPECT_EQ(*e.fund->Text(Feld::Titel), QStringLiteral("Effi Briest"));
    EXPECT_EQ(*e.fund->Text(Feld::Autor), QStringLiteral("Fontane, Theodor"));
    // The query as the SRU interface takes it.
    ASSERT_EQ(server.Anfragen().size(), 1);
    const QUrlQuery abfrage(QUrl(server.Anfragen()[0]).query());
    EXPECT_EQ(abfrage.queryItemValue(QStringLiteral("operation")),
              QStringLiteral("searchRetrieve"));
    EXPECT_EQ(abfrage.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
              QStringLiteral("num=9783161484100"));
    EXPECT_EQ(abfrage.queryItemValue(QStringLiteral("recordSchema")), QStringLiteral("MARC21-xml"));
}

TEST(Dnb, FehlerantwortUndUnlesbaresWerdenGemeldet) {
    struct Fall {
        const char* name;
        QByteArray antwort;
        const char* meldung;  // "" : not found without a message
    };
    const Fall faelle[] = {
        {"keine Treffer", sruAntwort("", 0), ""},
        {"Diagnose",
         R"(<searchRetrieveResponse xmlns="http://www.loc.gov/zing/srw/"><version>1.1</version>
<numberOfRecords>0</numberOfRecords><diagnostics>
<diag:diagnostic xmlns:diag="http://www.loc.gov/zing/srw/diagnostic/">
<diag:uri>info:srw/diagnostic/1/8</diag:uri><diag:details>Unsupported parameter</diag:details>
<diag:message>[quer]</diag:message></diag:diagnostic></diagnostics></searchRetrieveResponse>)",
         "meldet einen Fehler"},
        {"abgeschnitten", sruAntwort(sruSatz("3-16-148410-X", "Effi"), 1).left(300),
         "nicht lesbar"},
        {"kein XML", "Service Temporarily Unavailable", "nicht lesbar"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::Testserver server;
        server.Antwort(QStringLiteral("/sru/dnb"), test::Inhalt(200, f.antwort, "application/xml"));
        const Nachschlageergebnis e = IsbnNachschlagen(nurDnb(server.Adresse()));
        EXPECT_FALSE(e.fund);
        if (*f.meldung) {
            ASSERT_EQ(e.meldungen.size(), 1);
            EXPECT_THAT(e.meldungen[0].toStdString(), HasSubstr(f.meldung));
        } else {
            EXPECT_TRUE(e.meldungen.isEmpty());
        }
    }
}

struct Lauf {
    int code;
    std::string aus;
    std::string fehler;
};

Lauf kartei(const std::vector<std::string>& argumente) {
    std::ostringstream aus;
    std::ostringstream fehler;
    const int code = cli::KarteiAusfuehren(argumente, aus, fehler);
    return {code, aus.str(), fehler.str()};
}

std::string isoSatz(const std::string& isbn, const std::string& titel) {
    std::vector<Marc21Testfeld> f{{"001", titel}, {"245", "10$a" + titel}};
    if (!isbn.empty()) {
        f.insert(f.begin() + 1, {"020", "  $a" + isbn});
    }
    return test::Iso2709Satz(f);
}

TEST(KarteiKatalog, NimmtGuteDateienGanzUndSchadhafteGarNichtAuf) {
    test::Arbeitsverzeichnis av;
    const std::string katalog = av.Datei("katalog.sqlite");
    const std::string gut = av.Datei("gut.mrc");
    const std::string isoDaten = isoSatz("3-16-148410-X", "Effi Briest") +
                                 isoSatz("", "Ohne ISBN") + isoSatz("0-306-40615-2", "Zweites");
    test::DateiSchreiben(gut, test::Bytes(isoDaten.begin(), isoDaten.end()));
    const std::string xml = av.Datei("eins.xml");
    const std::string xmlDaten = R"(<?xml version="1.0"?>
<collection xmlns="http://www.loc.gov/MARC21/slim"><record><leader>00000nam a2200000 c 4500</leader>
<datafield tag="020" ind1=" " ind2=" "><subfield code="a">9783446123458</subfield></datafield>
<datafield tag="245" ind1="1" ind2="0"><subfield code="a">Aus XML</subfield></datafield>
</record></collection>)";
    test::DateiSchreiben(xml, test::Bytes(xmlDaten.begin(), xmlDaten.end()));

    Lauf l = kartei({"katalog", gut, xml, "--katalog", katalog});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_THAT(l.aus, HasSubstr("gut.mrc: 2 Datensätze aufgenommen (0 ersetzt), 1 ohne ISBN"));
    EXPECT_THAT(l.aus, HasSubstr("eins.xml: 1 Datensätze aufgenommen"));
    EXPECT_THAT(l.aus, HasSubstr(": 3 Datensätze\n"));

    // Cut off in its last record, and malformed XML: nothing of either file is taken.
    const std::string kaputt = av.Datei("kaputt.mrc");
    const std::string neu = isoSatz("9791030900002", "Neu") + isoSatz("9780201616224", "Auch");
    test::DateiSchreiben(kaputt, test::Bytes(neu.begin(), neu.end() - 20));
    const std::string schlecht = av.Datei("schlecht.xml");
    const std::string schlechtDaten = "<collection><record><datafield tag=\"245\"></collection>";
    test::DateiSchreiben(schlecht, test::Bytes(schlechtDaten.begin(), schlechtDaten.end()));
    for (const std::string& datei : {kaputt, schlecht}) {
        SCOPED_TRACE(datei);
        l = kartei({"katalog", datei, "--katalog", katalog});
        EXPECT_EQ(l.code, 1);
        EXPECT_THAT(l.aus, HasSubstr("nichts aufgenommen"));
        EXPECT_THAT(l.aus, HasSubstr(": 3 Datensätze\n"));
        EXPECT_FALSE(l.fehler.empty());
    }
    l = kartei({"katalog", kaputt, "--katalog", katalog, "--teilweise"});
    EXPECT_EQ(l.code, 1);
    EXPECT_THAT(l.aus, HasSubstr(": 4 Datensätze\n"));

    l = kartei({"katalog", "--suche", "effi", "--katalog", katalog});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.aus, "3-16-148410-X: Effi Briest; ; \n1 Treffer\n");
    EXPECT_EQ(kartei({"katalog", av.Datei("fehlt.mrc"), "--katalog", katalog}).code, 2);

    // What kartei nachschlagen makes of it, by the ISBN-13 of an ISBN-10.
    l = kartei({"nachschlagen", "9783161484100", "--katalog", katalog, "--ohne-online"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus,
              "Quelle: Katalog (gut.mrc, Datensatz 1, 001 Effi Briest)\n"
              "Titel: Effi Briest\n"
              "ISBN: 3-16-148410-X\n");
    l = kartei({"nachschlagen", "3-446-12345-8", "--katalog", katalog, "--json"});
    EXPECT_EQ(l.code, 0);
    EXPECT_THAT(l.aus,
                HasSubstr("\"Felder\": {\"Titel\": \"Aus XML\", \"ISBN\": \"9783446123458\"}"));
    l = kartei({"nachschlagen", "978-0-201-61622-4", "--katalog", katalog, "--ohne-online"});
    EXPECT_EQ(l.code, 1);
    EXPECT_THAT(l.aus, HasSubstr("Nicht gefunden (gefragt: Katalog)"));
    EXPECT_EQ(kartei({"nachschlagen", "978-0-201-61622-5"}).code, 2);
}

}  // namespace
}  // namespace folian
