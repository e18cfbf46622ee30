// SPDX-License-Identifier: GPL-3.0-or-later
// A card file whose three files are symbolic links into another folder (a card file kept on
// another disk): every command that replaces a file by rename puts the new file where the link
// points and keeps the link, so link and target never disagree; also when the command is killed
// at any of its file operations and the next use repairs what it left.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/Entfernen.h"
#include "store/Indexersetzung.h"
#include "store/Kompaktierung.h"
#include "store/Kopieren.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;

struct Ersetzungsbefehl {
    const char* name;
    std::function<void(TKartei&)> ausfuehren;
};

void PrintTo(const Ersetzungsbefehl& b, std::ostream* os) {
    *os << b.name;
}

std::vector<std::string> eintraege(const std::string& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        namen.push_back(e.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

class Verweise : public test::StoreTest, public ::testing::WithParamInterface<Ersetzungsbefehl> {
  protected:
    // The same card file twice: KARTEI in the working folder as plain files, and K whose three
    // names there are links to the files in "platte/" (the data file through a relative link,
    // the tag file through a chain of two links).
    void SetUp() override {
        std::vector<std::string> mc;
        for (int i = 0; i < 12; ++i) {
            mc.push_back("K" + std::to_string(10 + i));
        }
        std::vector<Bytes> saetze;
        std::vector<std::pair<std::string, std::int32_t>> index;
        for (std::size_t i = 0; i < mc.size(); ++i) {
            saetze.push_back(test::Kartensatz(i % 3 == 0 ? 1 : 0, {{"MatchCode", mc[i]}}));
            index.emplace_back(mc[i], static_cast<std::int32_t>(mc.size() - 1 - i));
        }
        std::reverse(saetze.begin(), saetze.end());
        saetze.push_back(test::Kartensatz(0, {{"MatchCode", "Entfernt"}}));
        const auto tagwert = static_cast<std::int32_t>(mc.size()) - 1;
        eben_ = test::KarteiSchreiben(Pfad("KARTEI"), saetze, index, tagwert);
        std::filesystem::create_directory(Pfad("platte"));
        ziel_ = test::KarteiSchreiben(Pfad("platte/K"), saetze, index, tagwert);
        verweis(std::string("platte/K.KRT"), k_.krt());
        verweis(ziel_.idx(), k_.idx());
        verweis(ziel_.tag(), Pfad("zwischen.TAG"));
        verweis(Pfad("zwischen.TAG"), k_.tag());
    }
    void verweis(const std::string& ziel, const std::string& name) {
        ASSERT_EQ(::symlink(ziel.c_str(), name.c_str()), 0) << name;
        verweise_.emplace_back(name, ziel);
    }
    // Every link still a link with its target, and the targets what the plain card file holds.
    void verweiseHalten(const std::string& wo) {
        for (const auto& [name, ziel] : verweise_) {
            struct stat st {};
            ASSERT_EQ(::lstat(name.c_str(), &st), 0) << wo << ": " << name;
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << wo << ": " << name << " ist kein Verweis mehr";
            std::error_code fehler;
            EXPECT_EQ(std::filesystem::read_symlink(name, fehler).string(), ziel) << wo;
        }
    }
    void wieEben(const std::string& wo) {
        EXPECT_EQ(test::DateiLesen(ziel_.krt()), test::DateiLesen(eben_.krt())) << wo;
        EXPECT_EQ(test::DateiLesen(ziel_.idx()), test::DateiLesen(eben_.idx())) << wo;
        EXPECT_EQ(test::DateiLesen(ziel_.tag()), test::DateiLesen(eben_.tag())) << wo;
    }
    TKartei kartei(const test::Kartendatei& k) {
        TKartei t;
        t.DateienSetzen(test::Namen(k));
        t.Position = 4;
        return t;
    }

    test::Kartendatei eben_;
    test::Kartendatei ziel_;
    const test::Kartendatei k_{Pfad("K")};
    std::vector<std::pair<std::string, std::string>> verweise_;
};

TEST_P(Verweise, ErsetzenDasZielUndBehaltenDenVerweis) {
    TKartei eben = kartei(eben_);
    GetParam().ausfuehren(eben);
    TKartei verwiesen = kartei(k_);
    GetParam().ausfuehren(verwiesen);
    verweiseHalten(GetParam().name);
    wieEben(GetParam().name);
    EXPECT_EQ(test::Probleme(k_), "");
    // No scratch file is left in either folder.
    EXPECT_EQ(eintraege(Pfad("platte")), (std::vector<std::string>{"K.IDX", "K.KRT", "K.TAG"}))
        << GetParam().name;
    for (const std::string& name : eintraege(Pfad(""))) {
        EXPECT_FALSE(name.ends_with(".neu") || name.ends_with(".gilt")) << name;
    }
}

TEST_P(Verweise, AbbruchUndReparaturBehaltenDenVerweis) {
    const test::Karteistand alt = test::StandLesen(ziel_);
    for (long n = 1;; ++n) {
        test::StandSchreiben(ziel_, alt);
        test::StandSchreiben(eben_, alt);
        const bool fertig = test::AbbruchVor(n, [&] {
            TKartei t = kartei(k_);
            GetParam().ausfuehren(t);
        });
        // The next use completes or rolls back what the killed command left.
        ErsetzungVervollstaendigen(test::Namen(k_));
        const std::string wo = std::string(GetParam().name) + ", Abbruch vor " + std::to_string(n);
        verweiseHalten(wo);
        EXPECT_EQ(test::Probleme(k_), "") << wo;
        // The old card file (its data file perhaps with a record more) or the new one.
        TKartei eben = kartei(eben_);
        GetParam().ausfuehren(eben);
        const test::Karteistand jetzt = test::StandLesen(ziel_);
        if (jetzt.idx != alt.idx || jetzt.tag != alt.tag) {
            wieEben(wo);
        }
        if (fertig || HasFailure()) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Befehle, Verweise,
    ::testing::Values(
        Ersetzungsbefehl{"Hinzufuegen",
                         [](TKartei& k) {
                             k.Karte = TKarte{};
                             k.Karte.TextSetzen(Feld::MatchCode, "K155");
                             k.KarteHinzufuegen();
                         }},
        Ersetzungsbefehl{"Loeschen", [](TKartei& k) { AktuelleKarteLoeschen(k); }},
        Ersetzungsbefehl{"MarkierteLoeschen", [](TKartei& k) { MarkierteKartenLoeschen(k); }},
        Ersetzungsbefehl{"MatchCodeAendern", [](TKartei& k) { MatchCodeAendern(k, "A0"); }},
        Ersetzungsbefehl{"Kompaktieren", [](TKartei& k) { KarteiKompaktieren(k.Dateien()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace folian
