// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Strichcode.h"

// The text of a result as UTF-8 (the library's coming default).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <vector>

#include "search/Isbn.h"

namespace folian {

namespace {

std::vector<std::uint8_t> geglaettet(const std::uint8_t* grau, int breite, int hoehe,
                                     int zeilenabstand) {
    std::vector<std::uint8_t> glatt(static_cast<std::size_t>(breite) * hoehe);
    for (int y = 0; y < hoehe; ++y) {
        for (int x = 0; x < breite; ++x) {
            int summe = 0;
            int anzahl = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int qx = x + dx;
                    const int qy = y + dy;
                    if (qx >= 0 && qy >= 0 && qx < breite && qy < hoehe) {
                        summe += grau[static_cast<std::size_t>(qy) * zeilenabstand + qx];
                        ++anzahl;
                    }
                }
            }
            glatt[static_cast<std::size_t>(y) * breite + x] =
                static_cast<std::uint8_t>(summe / anzahl);
        }
    }
    return glatt;
}

}  // namespace

Strichcodebefund StrichcodeLesen(const std::uint8_t* grau, int breite, int hoehe,
                                 int zeilenabstand) {
    Strichcodebefund befund;
    if (!grau || breite <= 0 || hoehe <= 0) {
        return befund;
    }
    ZXing::DecodeHints hinweise;
    // The codes of goods, so that the code of a product that is no book can be named.
    hinweise.setFormats(ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 |
                        ZXing::BarcodeFormat::UPCA | ZXing::BarcodeFormat::UPCE);
    hinweise.setTryHarder(true);
    hinweise.setTryRotate(true);
    hinweise.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Ignore);
    const ZXing::ImageView bild(grau, breite, hoehe, ZXing::ImageFormat::Lum, zeilenabstand);
    const auto pruefen = [&befund](const ZXing::Result& ergebnis) {
        if (!ergebnis.isValid()) {
            return false;
        }
        const std::string text = ergebnis.text();
        const bool buch = ergebnis.format() == ZXing::BarcodeFormat::EAN13 && text.size() == 13 &&
                          (text.rfind("978", 0) == 0 || text.rfind("979", 0) == 0);
        if (const auto isbn = buch ? Isbn13(text) : std::nullopt) {
            befund.art = Strichcodebefund::Art::Isbn;
            befund.isbn13 = *isbn;
            befund.gelesen = text;
            return true;
        }
        if (befund.art == Strichcodebefund::Art::KeinStrichcode) {
            befund.art = Strichcodebefund::Art::KeineIsbn;
            befund.gelesen = text;
        }
        return false;
    };
    // First every code of the picture as it is, so that an ISBN beside another code is found.
    // The smaller copies of a picture are not tried here: merging their results with others
    // trips an assertion of the library (1.4) that would end the program.
    hinweise.setTryDownscale(false);
    for (const ZXing::Result& ergebnis : ZXing::ReadBarcodes(bild, hinweise)) {
        if (pruefen(ergebnis)) {
            return befund;
        }
    }
    // Then one code in the smaller copies too, which smooth a noisy picture; with one code
    // wanted the library merges nothing.
    if (befund.art == Strichcodebefund::Art::KeinStrichcode) {
        hinweise.setTryDownscale(true);
        hinweise.setMaxNumberOfSymbols(1);
        pruefen(ZXing::ReadBarcode(bild, hinweise));
    }
    // Last, a copy smoothed over three by three pixels, against the grain of a camera's noise.
    if (befund.art == Strichcodebefund::Art::KeinStrichcode && breite >= 3 && hoehe >= 3) {
        const std::vector<std::uint8_t> glatt = geglaettet(grau, breite, hoehe, zeilenabstand);
        const ZXing::ImageView kopie(glatt.data(), breite, hoehe, ZXing::ImageFormat::Lum);
        pruefen(ZXing::ReadBarcode(kopie, hinweise));
    }
    return befund;
}

std::string StrichcodeMeldung(const Strichcodebefund& befund) {
    switch (befund.art) {
        case Strichcodebefund::Art::Isbn:
            return {};
        case Strichcodebefund::Art::KeineIsbn:
            return "Der Strichcode " + befund.gelesen +
                   " ist keine ISBN: Der Strichcode eines Buches hat 13 Ziffern und beginnt "
                   "mit 978 oder 979.";
        case Strichcodebefund::Art::KeinStrichcode:
            return "In dem Bild wurde kein Strichcode gefunden. Der Strichcode sollte gut "
                   "beleuchtet, scharf und möglichst gerade im Bild sein.";
    }
    return {};
}

}  // namespace folian
