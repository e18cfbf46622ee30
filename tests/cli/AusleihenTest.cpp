// SPDX-License-Identifier: GPL-3.0-or-later
// kartei ausleihen: the lent and the borrowed cards of a card file written by hand, as text and
// as JSON, only the overdue ones, the reference date and its usage errors.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "search/Ausleihe.h"
#include "tests/cli/JsonLeser.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

// Records in another order than the index, a removed card's record, Windows-1252 texts and a
// line break in a field.
Kartendatei LeihKartei() {
    const std::vector<Bytes> saetze = {
        Kartensatz(0, {{"MatchCode", "Zauberberg"},
                       {"Titel", "Der Zauberberg"},
                       {"Gelvon", "Anna"},
                       {"Rueck", "15.12.26"}}),
        Kartensatz(0, {{"MatchCode", "Weg"}, {"Verlan", "niemand"}, {"Verlam", "1.1.20"}}),
        Kartensatz(1, {{"MatchCode", "Faust"},
                       {"Titel", "Faust I"},
                       {"Verlan", "Otto"},
                       {"Verlam", "1.2.26"}}),
        Kartensatz(0, {{"MatchCode", "Buddenbrooks"},
                       {"Titel", "Buddenbrooks"},
                       {"Verlan", "Eva\r\nM\xFCller"},
                       {"Verlam", "bald"},
                       {"Gelvon", "Max"},
                       {"Rueck", "31.4.26"}}),
        Kartensatz(0, {{"MatchCode", "Effi"},
                       {"Titel", "Effi Briest"},
                       {"Gelvon", "Tom"},
                       {"Rueck", "2.1.2027"}}),
        Kartensatz(0, {{"MatchCode", "\xC4rger"},
                       {"Titel",
                        "Stra\xDF"
                        "e"},
                       {"Gelvon", "Ida"}}),
        Kartensatz(0, {{"MatchCode", "Ohne"}, {"Titel", "nichts verliehen"}}),
    };
    return KarteiSchreiben("LEIH", saetze,
                           {{"Buddenbrooks", 3},
                            {"Effi", 4},
                            {"Faust", 2},
                            {"Ohne", 6},
                            {"Zauberberg", 0},
                            {"\xC4rger", 5}},
                           5);
}

TEST_F(KarteiTest, AusleihenListetVerlieheneUndGelieheneKartenNachDatum) {
    const Kartendatei k = LeihKartei();
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"ausleihen", k.krt(), "--stichtag", "20.12.2026"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    EXPECT_EQ(l.aus,
              "Stichtag: 20.12.2026\n"
              "\n"
              "Verliehen (2):\n"
              "  01.02.2026  Position 3 | Faust | Faust I | an Otto | am 1.2.26 | lange weg\n"
              "  kein Datum  Position 1 | Buddenbrooks | Buddenbrooks | an Eva\\r\\nMüller | am "
              "bald\n"
              "\n"
              "Geliehen (4):\n"
              "  15.12.2026  Position 5 | Zauberberg | Der Zauberberg | von Anna | bis 15.12.26 | "
              "überfällig\n"
              "  02.01.2027  Position 2 | Effi | Effi Briest | von Tom | bis 2.1.2027\n"
              "  kein Datum  Position 1 | Buddenbrooks | Buddenbrooks | von Max | bis 31.4.26\n"
              "  ohne Datum  Position 6 | Ärger | Straße | von Ida | bis \n");
    EXPECT_EQ(StandLesen(k), vorher);
    EXPECT_FALSE(DateiExistiert("vemo.idx"));
}

TEST_F(KarteiTest, AusleihenUeberfaelligNenntNurDieUeberfaelligenUndWeistAufDieUngeprueftenHin) {
    const Kartendatei k = LeihKartei();
    const Lauf l = Kartei({"ausleihen", k.krt(), "--ueberfaellig", "--stichtag=3.1.27"});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.aus,
              "Stichtag: 03.01.2027\n"
              "\n"
              "Überfällig (2):\n"
              "  15.12.2026  Position 5 | Zauberberg | Der Zauberberg | von Anna | bis 15.12.26 | "
              "überfällig\n"
              "  02.01.2027  Position 2 | Effi | Effi Briest | von Tom | bis 2.1.2027 | "
              "überfällig\n");
    EXPECT_EQ(l.fehler,
              "Hinweis: 2 geliehene Karten sind nicht aufgeführt, weil ihr Rückgabetermin leer "
              "oder kein Datum ist; ohne --ueberfaellig erscheinen sie mit \"ohne Datum\" oder "
              "\"kein Datum\".\n");
    // Before the first return date nothing is overdue.
    EXPECT_THAT(Kartei({"ausleihen", k.krt(), "--ueberfaellig", "--stichtag", "15.12.2026"}).aus,
                HasSubstr("Überfällig (0):\n  keine\n"));
}

TEST_F(KarteiTest, AusleihenAlsJsonGibtDieFelderWieGespeichertUndDasGeleseneDatum) {
    const Kartendatei k = LeihKartei();
    const Lauf l = Kartei({"ausleihen", k.krt(), "--json", "--stichtag", "20.12.2026"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    const JsonWert w = JsonLesen(l.aus);
    ASSERT_EQ(w.art, JsonWert::Art::Objekt);
    ASSERT_EQ(w.objekt.size(), 3u);
    EXPECT_EQ(w["Stichtag"].text, "2026-12-20");
    const JsonWert& verliehen = w["Verliehen"];
    ASSERT_EQ(verliehen.feld.size(), 2u);
    const JsonWert& faust = verliehen.feld[0];
    std::vector<std::string> schluessel;
    for (const auto& [name, wert] : faust.objekt) {
        schluessel.push_back(name);
    }
    EXPECT_EQ(schluessel, (std::vector<std::string>{"Position", "MatchCode", "Titel", "Verlan",
                                                    "Verlam", "Datum", "LangeWeg"}));
    EXPECT_EQ(faust["Position"].zahl, 3);
    // Lent on 1.2.26, measured on 20.12.2026: more than eight weeks.
    EXPECT_TRUE(faust["LangeWeg"].wahr);
    EXPECT_EQ(faust["Verlam"].text, "1.2.26");
    EXPECT_EQ(faust["Datum"].text, "2026-02-01");
    EXPECT_EQ(verliehen.feld[1]["Verlan"].text, "Eva\r\nMüller");
    EXPECT_EQ(verliehen.feld[1]["Datum"].art, JsonWert::Art::Null);

    const JsonWert& geliehen = w["Geliehen"];
    ASSERT_EQ(geliehen.feld.size(), 4u);
    EXPECT_EQ(geliehen.feld[0]["MatchCode"].text, "Zauberberg");
    EXPECT_EQ(geliehen.feld[0]["Rueck"].text, "15.12.26");
    EXPECT_EQ(geliehen.feld[0]["Ueberfaellig"].art, JsonWert::Art::Wahrheitswert);
    EXPECT_TRUE(geliehen.feld[0]["Ueberfaellig"].wahr);
    EXPECT_FALSE(geliehen.feld[1]["Ueberfaellig"].wahr);
    EXPECT_EQ(geliehen.feld[3]["MatchCode"].text, "Ärger");
    EXPECT_EQ(geliehen.feld[3]["Gelvon"].text, "Ida");

    const JsonWert nur = JsonLesen(
        Kartei({"ausleihen", k.krt(), "--json", "--ueberfaellig", "--stichtag", "1.1.2026"}).aus);
    ASSERT_EQ(nur.objekt.size(), 2u);
    EXPECT_EQ(nur.objekt[1].first, "Geliehen");
    EXPECT_TRUE(nur["Geliehen"].feld.empty());
}

TEST_F(KarteiTest, AusleihenOhneStichtagMisstAnHeute) {
    const Kartendatei k = LeihKartei();
    const Lauf l = Kartei({"ausleihen", k.krt()});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(Zeilen(l.aus).front(), "Stichtag: " + DatumAlsText(HeutigesDatum()));
}

TEST_F(KarteiTest, AusleihenEinerLeerenKarteiHatZweiLeereAbschnitte) {
    const Kartendatei k = KarteiSchreiben("LEER", {}, {}, -1);
    EXPECT_EQ(Kartei({"ausleihen", k.krt(), "--stichtag", "1.1.26"}).aus,
              "Stichtag: 01.01.2026\n\nVerliehen (0):\n  keine\n\nGeliehen (0):\n  keine\n");
    EXPECT_EQ(Kartei({"ausleihen", k.krt(), "--stichtag", "1.1.26", "--json"}).aus,
              "{\n  \"Stichtag\": \"2026-01-01\",\n  \"Verliehen\": [],\n  \"Geliehen\": []\n}\n");
}

TEST_F(KarteiTest, AusleihenMeldetBedienfehlerUndFehlendeKartei) {
    LeihKartei();
    for (const std::string stichtag : {"31.2.2026", "heute", "2026-12-20", ""}) {
        const Lauf l = Kartei({"ausleihen", "LEIH.KRT", "--stichtag", stichtag});
        EXPECT_EQ(l.code, 2) << stichtag;
        EXPECT_THAT(l.fehler, HasSubstr("Der Stichtag \"" + stichtag + "\" ist kein Datum"));
        EXPECT_EQ(l.aus, "");
    }
    EXPECT_EQ(Kartei({"ausleihen"}).code, 2);
    EXPECT_EQ(Kartei({"ausleihen", "LEIH.KRT", "--spaeter"}).code, 2);
    const Lauf fehlt = Kartei({"ausleihen", "FEHLT.KRT"});
    EXPECT_EQ(fehlt.code, 3);
    EXPECT_THAT(fehlt.fehler, HasSubstr("Datei nicht gefunden"));
}

TEST_F(KarteiTest, AusleihenLehntEinenVerweisAusserhalbDerDatendateiAbBevorEtwasErscheint) {
    KarteiSchreiben("K", {Kartensatz(0, {{"MatchCode", "A"}, {"Verlan", "x"}})},
                    {{"A", 0}, {"B", 7}}, 1);
    const Lauf l = Kartei({"ausleihen", "K.KRT"});
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("verweist auf Datensatz 7"));
}

TEST_F(KarteiTest, AusleihenWochenBestimmenLangeWeg) {
    const Kartendatei k = LeihKartei();
    // 1.2.26 to 20.12.2026 is 322 days: 46 weeks.
    EXPECT_THAT(Kartei({"ausleihen", k.krt(), "--stichtag", "20.12.2026", "--wochen", "46"}).aus,
                HasSubstr("am 1.2.26 | lange weg"));
    EXPECT_THAT(Kartei({"ausleihen", k.krt(), "--stichtag", "20.12.2026", "--wochen", "47"}).aus,
                ::testing::Not(HasSubstr("lange weg")));
    EXPECT_EQ(Kartei({"ausleihen", k.krt(), "--wochen", "acht"}).code, 2);
    EXPECT_EQ(Kartei({"ausleihen", k.krt(), "--wochen", "521"}).code, 2);
}

TEST_F(KarteiTest, AusleihenIcsSchreibtDieRueckgabetermineAlsKalender) {
    const Kartendatei k = LeihKartei();
    const Lauf l = Kartei(
        {"ausleihen", k.krt(), "--stichtag", "20.12.2026", "--json", "--ics", "termine.ics"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    // Standard output stays JSON alone; the note goes to the error output.
    EXPECT_NO_THROW(JsonLesen(l.aus));
    EXPECT_EQ(l.fehler,
              "Hinweis: 2 Rückgabetermine in \"termine.ics\" geschrieben; 2 geliehene Karten haben "
              "keinen lesbaren Rückgabetermin.\n");
    const std::string kalender = TextLesen("termine.ics");
    // Every line ends in CR LF and has at most 75 octets; one event per readable return date.
    std::size_t anfang = 0;
    int termine = 0;
    std::vector<std::string> beginn;
    while (anfang < kalender.size()) {
        const std::size_t ende = kalender.find("\r\n", anfang);
        ASSERT_NE(ende, std::string::npos);
        const std::string zeile = kalender.substr(anfang, ende - anfang);
        EXPECT_LE(zeile.size(), 75u) << zeile;
        EXPECT_EQ(zeile.find('\n'), std::string::npos);
        if (zeile == "BEGIN:VEVENT") {
            ++termine;
        }
        if (zeile.rfind("DTSTART", 0) == 0) {
            beginn.push_back(zeile);
        }
        anfang = ende + 2;
    }
    EXPECT_EQ(termine, 2);
    EXPECT_EQ(beginn, (std::vector<std::string>{"DTSTART;VALUE=DATE:20261215",
                                                "DTSTART;VALUE=DATE:20270102"}));
    EXPECT_THAT(kalender, HasSubstr("SUMMARY:Rückgabe: Der Zauberberg an Anna\r\n"));
    EXPECT_EQ(kalender.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_EQ(kalender.substr(kalender.size() - 15), "END:VCALENDAR\r\n");
}

}  // namespace
}  // namespace folian::test
