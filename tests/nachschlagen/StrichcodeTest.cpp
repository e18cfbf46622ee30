// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the ISBN from a picture of a barcode: pictures that ZXing's own writer draws, turned,
// scaled and with noise; product codes that are no ISBN and pictures without a code.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cmath>
#include <random>
#include <vector>

#include "nachschlagen/Strichcode.h"

namespace folian {
namespace {

using ::testing::HasSubstr;

struct Bild {
    int breite;
    int hoehe;
    std::vector<std::uint8_t> grau;
    std::uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= breite || y >= hoehe) {
            return 255;
        }
        return grau[static_cast<std::size_t>(y * breite + x)];
    }
};

Bild zeichnen(ZXing::BarcodeFormat art, const std::string& inhalt, int breite, int hoehe) {
    const ZXing::BitMatrix m =
        ZXing::MultiFormatWriter(art).setMargin(20).encode(inhalt, breite, hoehe);
    Bild b{m.width(), m.height(), {}};
    b.grau.resize(static_cast<std::size_t>(b.breite * b.hoehe));
    for (int y = 0; y < b.hoehe; ++y) {
        for (int x = 0; x < b.breite; ++x) {
            b.grau[static_cast<std::size_t>(y * b.breite + x)] = m.get(x, y) ? 0 : 255;
        }
    }
    return b;
}

// Turned by `grad` about its centre onto a larger white picture, scaled by `faktor`.
Bild gedreht(const Bild& q, double grad, double faktor) {
    const double w = grad * M_PI / 180.0;
    const int seite = static_cast<int>(std::hypot(q.breite, q.hoehe) * faktor) + 8;
    Bild z{seite, seite, std::vector<std::uint8_t>(static_cast<std::size_t>(seite * seite), 255)};
    for (int y = 0; y < seite; ++y) {
        for (int x = 0; x < seite; ++x) {
            const double dx = (x - seite / 2.0) / faktor;
            const double dy = (y - seite / 2.0) / faktor;
            const double qx = std::cos(w) * dx + std::sin(w) * dy + q.breite / 2.0;
            const double qy = -std::sin(w) * dx + std::cos(w) * dy + q.hoehe / 2.0;
            z.grau[static_cast<std::size_t>(y * seite + x)] =
                q.at(static_cast<int>(std::floor(qx)), static_cast<int>(std::floor(qy)));
        }
    }
    return z;
}

Bild verrauscht(Bild b, int staerke) {
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<int> rauschen(-staerke, staerke);
    for (auto& g : b.grau) {
        g = static_cast<std::uint8_t>(std::clamp(g + rauschen(zufall), 0, 255));
    }
    return b;
}

Strichcodebefund lesen(const Bild& b) {
    return StrichcodeLesen(b.grau.data(), b.breite, b.hoehe, b.breite);
}

TEST(Strichcode, IsbnGedrehtSkaliertUndVerrauscht) {
    const Bild gerade = zeichnen(ZXing::BarcodeFormat::EAN13, "9783161484100", 380, 140);
    struct Fall {
        const char* name;
        Bild bild;
    };
    const Fall faelle[] = {
        {"gerade", gerade},
        {"auf dem Kopf", gedreht(gerade, 180, 1.0)},
        {"hochkant", gedreht(gerade, 90, 1.0)},
        {"schief um 8 Grad", gedreht(gerade, 8, 1.0)},
        {"klein", gedreht(gerade, 0, 0.7)},
        {"gross", gedreht(gerade, 0, 3.0)},
        {"gross und schief", gedreht(gerade, 20, 2.5)},
        {"verrauscht", verrauscht(gerade, 60)},
        {"schief und verrauscht", verrauscht(gedreht(gerade, -5, 1.3), 40)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Strichcodebefund b = lesen(f.bild);
        EXPECT_EQ(b.art, Strichcodebefund::Art::Isbn);
        EXPECT_EQ(b.isbn13, "9783161484100");
        EXPECT_EQ(StrichcodeMeldung(b), "");
    }
    // 979, the second prefix of books.
    EXPECT_EQ(lesen(zeichnen(ZXing::BarcodeFormat::EAN13, "9791030900002", 300, 120)).isbn13,
              "9791030900002");
}

TEST(Strichcode, WarencodeUndLeeresBildWerdenMitMeldungAbgelehnt) {
    const Strichcodebefund ware =
        lesen(zeichnen(ZXing::BarcodeFormat::EAN13, "4006381333931", 300, 120));
    EXPECT_EQ(ware.art, Strichcodebefund::Art::KeineIsbn);
    EXPECT_EQ(ware.gelesen, "4006381333931");
    EXPECT_THAT(StrichcodeMeldung(ware), HasSubstr("4006381333931 ist keine ISBN"));

    const Strichcodebefund upc =
        lesen(zeichnen(ZXing::BarcodeFormat::UPCA, "036000291452", 300, 120));
    EXPECT_EQ(upc.art, Strichcodebefund::Art::KeineIsbn);

    const Bild leer{200, 100, std::vector<std::uint8_t>(20000, 200)};
    const Strichcodebefund nichts = lesen(verrauscht(leer, 50));
    EXPECT_EQ(nichts.art, Strichcodebefund::Art::KeinStrichcode);
    EXPECT_THAT(StrichcodeMeldung(nichts), HasSubstr("kein Strichcode gefunden"));
    EXPECT_EQ(StrichcodeLesen(nullptr, 0, 0, 0).art, Strichcodebefund::Art::KeinStrichcode);
}

}  // namespace
}  // namespace folian
