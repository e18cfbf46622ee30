// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the ISBN of a book from a picture of its barcode: the EAN-13 on the back of a book
// is its ISBN-13 when it begins with 978 or 979 ("Bookland"). ZXing-cpp finds and decodes the
// code in a grey picture, also turned, small or noisy; a price add-on beside it is ignored.
// Plain code without Qt: the window hands over the picture's grey values.

#include <cstdint>
#include <string>

namespace folian {

struct Strichcodebefund {
    enum class Art {
        Isbn,            // `isbn13` holds the ISBN
        KeineIsbn,       // a product code that is no ISBN (`gelesen` holds what was read)
        KeinStrichcode,  // nothing readable in the picture
    };
    Art art = Art::KeinStrichcode;
    std::string isbn13;
    std::string gelesen;
};

// The picture as `breite` × `hoehe` grey values (0 black … 255 white), `zeilenabstand` bytes
// from the start of one row to the next. Of several codes an ISBN wins.
Strichcodebefund StrichcodeLesen(const std::uint8_t* grau, int breite, int hoehe,
                                 int zeilenabstand);

// The German message for a picture that gave no ISBN (empty for Art::Isbn).
std::string StrichcodeMeldung(const Strichcodebefund& befund);

}  // namespace folian
