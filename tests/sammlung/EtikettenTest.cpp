// SPDX-License-Identifier: GPL-3.0-or-later
// Label sheets: every layout fits an A4 sheet, the labels of a print go row by row from the start
// position over as many sheets as needed, and the QR code of an ISBN reads back as the ISBN
// (decoded by ZXing, not by the code that made it).

#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include <string>
#include <vector>

#include "sammlung/Etiketten.h"
#include "sammlung/QrCode.h"

namespace folian {
namespace {

TEST(Etiketten, JederBogenPasstAufA4) {
    ASSERT_GE(Etikettenboegen().size(), 3u);
    for (const Etikettenbogen& b : Etikettenboegen()) {
        SCOPED_TRACE(std::string(b.name));
        EXPECT_GE(b.links, 0);
        EXPECT_GE(b.oben, 0);
        EXPECT_LE(b.links + (b.spalten - 1) * b.schrittX + b.breite, A4Breite + 1e-9);
        EXPECT_LE(b.oben + (b.zeilen - 1) * b.schrittY + b.hoehe, A4Hoehe + 1e-9);
    }
    // The layouts collectors ask for.
    const auto hat = [](int s, int z, double b, double h) {
        for (const Etikettenbogen& x : Etikettenboegen()) {
            if (x.spalten == s && x.zeilen == z && x.breite == b && x.hoehe == h) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hat(3, 8, 70, 36));
    EXPECT_TRUE(hat(3, 7, 70, 42.3));
    EXPECT_TRUE(hat(4, 11, 48.5, 25.4));
}

TEST(Etiketten, VomAnfangZeilenweiseUeberMehrereBoegen) {
    const Etikettenbogen& b = Etikettenboegen()[0];  // 3 × 8 of 70 × 36 mm
    EXPECT_DOUBLE_EQ(b.oben, 4.5);
    EXPECT_DOUBLE_EQ(b.links, 0);
    struct Fall {
        int anfang, nummer, bogen, zeile, spalte;
        double x, y;
    };
    for (const Fall& f : std::vector<Fall>{{1, 0, 0, 0, 0, 0, 4.5},
                                           {1, 2, 0, 0, 2, 140, 4.5},
                                           {1, 3, 0, 1, 0, 0, 40.5},
                                           {5, 0, 0, 1, 1, 70, 40.5},
                                           {5, 19, 0, 7, 2, 140, 256.5},
                                           {5, 20, 1, 0, 0, 0, 4.5},
                                           {24, 1, 1, 0, 0, 0, 4.5},
                                           {99, 0, 0, 7, 2, 140, 256.5}}) {
        const Etikettlage l = EtikettLage(b, f.anfang, f.nummer);
        EXPECT_EQ(l.bogen, f.bogen) << f.anfang << " " << f.nummer;
        EXPECT_EQ(l.zeile, f.zeile);
        EXPECT_EQ(l.spalte, f.spalte);
        EXPECT_DOUBLE_EQ(l.x, f.x);
        EXPECT_DOUBLE_EQ(l.y, f.y);
    }
    const Etikettlage versetzt = EtikettLage(b, 1, 0, 1.5, -0.5);
    EXPECT_DOUBLE_EQ(versetzt.x, 1.5);
    EXPECT_DOUBLE_EQ(versetzt.y, 4.0);
}

TEST(QrCode, IsbnLiestSichZurueck) {
    for (const char* isbn : {"978-3-15-000001-4", "9783150000014", "3-596-29496-X"}) {
        const auto q = QrCodeAus(isbn);
        ASSERT_TRUE(q) << isbn;
        // The modules drawn four pixels each, with four modules of white around them.
        const int rand = 4;
        const int seite = (q->groesse + 2 * rand) * 4;
        std::vector<std::uint8_t> bild(static_cast<std::size_t>(seite * seite), 255);
        for (int y = 0; y < q->groesse; ++y) {
            for (int x = 0; x < q->groesse; ++x) {
                if (!q->Dunkel(x, y)) {
                    continue;
                }
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 4; ++dx) {
                        bild[static_cast<std::size_t>(((y + rand) * 4 + dy) * seite +
                                                      (x + rand) * 4 + dx)] = 0;
                    }
                }
            }
        }
        const ZXing::ImageView ansicht(bild.data(), seite, seite, ZXing::ImageFormat::Lum);
        const ZXing::Result r = ZXing::ReadBarcode(
            ansicht, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
        ASSERT_TRUE(r.isValid()) << isbn;
        EXPECT_EQ(r.text(), std::wstring(isbn, isbn + std::char_traits<char>::length(isbn)));
    }
    EXPECT_FALSE(QrCodeAus(""));
}

}  // namespace
}  // namespace folian
