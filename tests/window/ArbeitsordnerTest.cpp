// SPDX-License-Identifier: GPL-3.0-or-later
// The working folder: the command-line options, the per-user data folder of the XDG base
// directories, the first start that creates it with the sample lists, and the desktop entry
// that asks for it.
#include "window/Arbeitsordner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/testhilfe/Arbeitsverzeichnis.h"

namespace folian {
namespace {

namespace fs = std::filesystem;

std::string lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

void schreiben(const fs::path& datei, const std::string& text) {
    std::ofstream(datei, std::ios::binary) << text;
}

TEST(Arbeitsordner, StandardordnerNachDenXdgRegeln) {
    struct Fall {
        const char* xdg;
        const char* home;
        std::optional<std::string> erwartet;
    };
    const std::vector<Fall> faelle = {
        {nullptr, "/home/anna", "/home/anna/.local/share/folian"},
        {"", "/home/anna", "/home/anna/.local/share/folian"},
        {"relativ/daten", "/home/anna", "/home/anna/.local/share/folian"},
        {"/daten/anna", "/home/anna", "/daten/anna/folian"},
        {"/daten/anna", nullptr, "/daten/anna/folian"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.xdg ? f.xdg : "(ungesetzt)") + " " + (f.home ? f.home : "-"));
        EXPECT_EQ(StandardArbeitsordner(f.xdg, f.home), f.erwartet);
    }
}

TEST(Arbeitsordner, OptionenDerBefehlszeile) {
    struct Fall {
        std::vector<std::string> argumente;
        std::optional<std::string> ordner;
        bool fehler;
    };
    const std::vector<Fall> faelle = {
        {{}, std::nullopt, false},  // from a terminal: the current directory stays
        {{"--arbeitsordner", "/tmp/karteien"}, "/tmp/karteien", false},
        {{"--arbeitsordner=/tmp/k b"}, "/tmp/k b", false},
        {{"--arbeitsordner-standard"}, "/home/anna/.local/share/folian", false},
        {{"--arbeitsordner"}, std::nullopt, true},
        {{"--arbeitsordner", ""}, std::nullopt, true},
        {{"--arbeitsordner="}, std::nullopt, true},
        {{"irgendwas"}, std::nullopt, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.argumente));
        const Arbeitsordnerwahl wahl =
            ArbeitsordnerAusArgumenten(f.argumente, nullptr, "/home/anna");
        EXPECT_EQ(wahl.ordner, f.ordner);
        EXPECT_EQ(wahl.fehler.has_value(), f.fehler);
    }
    EXPECT_TRUE(ArbeitsordnerAusArgumenten({"--arbeitsordner-standard"}, nullptr, nullptr).fehler);
}

class ArbeitsordnerEinrichtenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        beispiele = fs::path(ort.Datei("beispiele"));
        fs::create_directory(beispiele);
        schreiben(beispiele / "verlag.txt", "Reclam\nSuhrkamp\n");
        schreiben(beispiele / "autoren.txt", "Goethe\r\n");
        schreiben(beispiele / "sachgeb.txt", "Roman\n");
    }
    test::Arbeitsverzeichnis ort;
    fs::path beispiele;
};

TEST_F(ArbeitsordnerEinrichtenTest, ErsterStartLegtDenOrdnerMitDenBeispiellistenAn) {
    const fs::path ordner = fs::path(ort.Pfad()) / "daten" / "folian";
    ASSERT_EQ(ArbeitsordnerEinrichten(ordner.string(), beispiele.string()), std::nullopt);
    EXPECT_EQ(fs::current_path(), ordner);
    EXPECT_EQ(lesen(ordner / "verlag.txt"), "Reclam\nSuhrkamp\n");
    EXPECT_EQ(lesen(ordner / "autoren.txt"), "Goethe\r\n");
    EXPECT_EQ(lesen(ordner / "sachgeb.txt"), "Roman\n");
    for (const fs::path& neu : {ordner, ordner.parent_path()}) {
        struct stat info {};
        ASSERT_EQ(stat(neu.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << neu;
    }
}

TEST_F(ArbeitsordnerEinrichtenTest, EinVorhandenerOrdnerBleibtWieErIst) {
    const fs::path ordner = fs::path(ort.Pfad()) / "vorhanden";
    fs::create_directory(ordner);
    schreiben(ordner / "verlag.txt", "eigene Liste\n");
    ASSERT_EQ(ArbeitsordnerEinrichten(ordner.string(), beispiele.string()), std::nullopt);
    EXPECT_EQ(fs::current_path(), ordner);
    EXPECT_EQ(lesen(ordner / "verlag.txt"), "eigene Liste\n");
    EXPECT_FALSE(fs::exists(ordner / "autoren.txt"));  // the user may have removed it
}

TEST_F(ArbeitsordnerEinrichtenTest, OhneBeispieleUndMitFehlernVerstaendlich) {
    const fs::path ohne = fs::path(ort.Pfad()) / "ohne";
    EXPECT_EQ(ArbeitsordnerEinrichten(ohne.string(), (fs::path(ort.Pfad()) / "fehlt").string()),
              std::nullopt);
    EXPECT_TRUE(fs::is_empty(ohne));

    fs::current_path(ort.Pfad());
    schreiben(fs::path(ort.Pfad()) / "datei", "x");
    const auto keinOrdner = ArbeitsordnerEinrichten(ort.Datei("datei"), beispiele.string());
    ASSERT_TRUE(keinOrdner);
    EXPECT_NE(keinOrdner->find("ist kein Ordner"), std::string::npos);
    const auto darunter = ArbeitsordnerEinrichten(ort.Datei("datei/unter"), beispiele.string());
    ASSERT_TRUE(darunter);
    EXPECT_NE(darunter->find("kann nicht angelegt werden"), std::string::npos) << *darunter;
    EXPECT_EQ(fs::current_path(), fs::path(ort.Pfad()));  // stays where it was
}

TEST(Desktopeintrag, StartetImArbeitsordnerDesBenutzersMitDerGewaehltenKartei) {
    const std::string eintrag = lesen(FOLIAN_DESKTOPDATEI);
    EXPECT_NE(eintrag.find("\nExec=folian --arbeitsordner-standard %f\n"), std::string::npos);
    EXPECT_NE(eintrag.find("\nMimeType=application/x-folian-kartei;\n"), std::string::npos);
}

}  // namespace
}  // namespace folian
