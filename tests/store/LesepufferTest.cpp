// SPDX-License-Identifier: GPL-3.0-or-later
// The buffered reader under the text files: every byte once and in order, byte by byte and
// piece by piece, the look ahead across the border of the buffer, and the end of the file.

#include <string>

#include "store/Lesepuffer.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

class LesepufferTest : public test::StoreTest {
  protected:
    // More than two buffers, every byte telling its place.
    static std::string inhalt(std::size_t laenge) {
        std::string s(laenge, '\0');
        for (std::size_t i = 0; i < laenge; ++i) {
            s[i] = static_cast<char>('a' + i % 23 + i / 65536);
        }
        return s;
    }
    std::string schreiben(const std::string& text) {
        const std::string name = Pfad("text.txt");
        test::DateiSchreiben(name, test::Bytes(text.begin(), text.end()));
        return name;
    }
};

TEST_F(LesepufferTest, ByteFuerByteMitVorschauUeberDieGrenzeDesPuffers) {
    const std::string text = inhalt(2 * 65536 + 77);
    Lesepuffer leser(schreiben(text));
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Three bytes ahead, as the readers of the text files look.
        for (std::size_t abstand = 0; abstand < 3; ++abstand) {
            const int erwartet =
                i + abstand < text.size() ? static_cast<unsigned char>(text[i + abstand]) : -1;
            ASSERT_EQ(leser.Ansehen(abstand), erwartet) << i << "+" << abstand;
        }
        ASSERT_EQ(leser.Naechstes(), static_cast<unsigned char>(text[i])) << i;
    }
    EXPECT_EQ(leser.Naechstes(), -1);
    EXPECT_EQ(leser.Ansehen(), -1);
    EXPECT_TRUE(leser.Stueck().empty());
}

TEST_F(LesepufferTest, StueckeNachAngesehenenBytesGebenDenRestGenauEinmal) {
    const std::string text = inhalt(3 * 65536 + 5);
    Lesepuffer leser(schreiben(text));
    ASSERT_EQ(leser.Ansehen(2), static_cast<unsigned char>(text[2]));
    ASSERT_EQ(leser.Naechstes(), static_cast<unsigned char>(text[0]));
    std::string gelesen(1, text[0]);
    for (std::string_view s = leser.Stueck(); !s.empty(); s = leser.Stueck()) {
        gelesen.append(s);
    }
    EXPECT_EQ(gelesen, text);
}

TEST_F(LesepufferTest, LeereDateiUndFehlendeDatei) {
    Lesepuffer leer(schreiben(""));
    EXPECT_EQ(leer.Ansehen(2), -1);
    EXPECT_EQ(leer.Naechstes(), -1);
    EXPECT_EQ(test::Fehlercode([&] { Lesepuffer fehlt(Pfad("fehlt.txt")); }), 2);
}

}  // namespace
}  // namespace folian
