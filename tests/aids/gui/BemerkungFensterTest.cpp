// SPDX-License-Identifier: GPL-3.0-or-later
// The remark editor in the card window: filled from the stored card at the current position,
// stored after it closes however it closed, only the remark changed in the record, the limit of
// 250 stored characters, and the refusals.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QtTest/QTest>
#include <cerrno>
#include <string>
#include <vector>

#include "aids/gui/Bemerkungsfeld.h"
#include "aids/gui/TForm4.h"
#include "store/Dateisystem.h"
#include "store/Stoerung.h"
#include "tests/aids/gui/Hilfsmittelfenster.h"

namespace folian::test {
namespace {

class BemerkungFensterTest : public Hilfsmitteltest {
  protected:
    void SetUp() override {
        datei_ = FuenfKarten();
        Oeffnen(datei_);
        vorher_ = DateiLesen(datei_.krt());
        indexVorher_ = DateiLesen(datei_.idx());
        tagVorher_ = DateiLesen(datei_.tag());
    }
    void TearDown() override { Dateisystem::StoerungAufheben(); }

    void Editor(std::function<void(TForm4&)> schritt) {
        ImDialog<TForm4>("Form4", std::move(schritt));
    }

    // The data file as it must be when only the remark of record `nummer` became `bemerkung`.
    Bytes MitBemerkung(std::size_t nummer, const std::string& bemerkung) const {
        Bytes satz = Satz(vorher_, nummer);
        TextEinsetzen(satz, "Bemerkung", bemerkung);
        return SatzErsetzt(vorher_, nummer, satz);
    }

    void IndexUndTagUnveraendert() {
        EXPECT_EQ(DateiLesen(datei_.idx()), indexVorher_);
        EXPECT_EQ(DateiLesen(datei_.tag()), tagVorher_);
    }

    Kartendatei datei_;
    Bytes vorher_;
    Bytes indexVorher_;
    Bytes tagVorher_;
};

TEST_F(BemerkungFensterTest, SpeichertEineMehrzeiligeBemerkungMitCrLfUndAendertSonstNichts) {
    Waehlen("Vorwrtsblttern1");                          // card B, record 1
    Edit(2).setText(QStringLiteral("nicht gesichert"));  // unsaved edit on the form
    kartei.KarteLesen(4);                                // a scan left another card in the buffer
    Editor([](TForm4& f) {
        EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("Bemerkung B"));
        f.Memo1->setPlainText(QStringLiteral("Erste Zeile\nZweite Zeile"));
        f.OKBtn->click();
    });
    Waehlen("Bemerkung1");

    EXPECT_EQ(DateiLesen(datei_.krt()), MitBemerkung(1, "Erste Zeile\r\nZweite Zeile"));
    IndexUndTagUnveraendert();
    // The card window is not refreshed.
    EXPECT_EQ(Edit(2).text(), QStringLiteral("nicht gesichert"));
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    EXPECT_FALSE(ui.SanduhrAktiv());
}

TEST_F(BemerkungFensterTest, ZeigtDieGespeichertenZeilenumbruecheAlsZeilen) {
    DateiSchreiben(datei_.krt(), MitBemerkung(0, "eins\r\nzwei\r\n\r\ndrei"));
    Editor([](TForm4& f) {
        EXPECT_EQ(f.Memo1->blockCount(), 4);
        EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("eins\nzwei\n\ndrei"));
        f.OKBtn->click();
    });
    Waehlen("Bemerkung1");
    EXPECT_EQ(DateiLesen(datei_.krt()), MitBemerkung(0, "eins\r\nzwei\r\n\r\ndrei"));
}

TEST_F(BemerkungFensterTest, DasSchliessfeldSpeichertAuchWieOK) {
    Editor([](TForm4& f) {
        f.Memo1->setPlainText(QStringLiteral("\u00FCber das Schlie\u00DFfeld"));
        f.close();
    });
    Waehlen("Bemerkung1");
    EXPECT_EQ(DateiLesen(datei_.krt()), MitBemerkung(0,
                                                     "\xFC"
                                                     "ber das Schlie\xDF"
                                                     "feld"));
}

TEST_F(BemerkungFensterTest, SchreibtDieKarteAuchUnveraendert) {
    // The write is seen through a file layer that refuses it.
    Editor([](TForm4& f) {
        Stoerung s;
        s.art = Dateioperation::Schreiben;
        s.nummer = 1;
        s.fehler = ENOSPC;
        Dateisystem::StoerungSetzen(s);
        f.close();
    });
    ui.ErwarteFehlermeldungMitAnfang(
        QStringLiteral("Kapazit\u00E4t des Datentr\u00E4gers ersch\u00F6pft"));
    Waehlen("Bemerkung1");
    Dateisystem::StoerungAufheben();
    EXPECT_FALSE(ui.SanduhrAktiv());
}

TEST_F(BemerkungFensterTest, ImNeuenDatensatzGiltDieKarteAnDerPosition) {
    Waehlen("Vorwrtsblttern1");
    Waehlen("Neueinfgen1");
    ASSERT_EQ(Status(), QStringLiteral("Neuer Datensatz"));
    Editor([](TForm4& f) {
        EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("Bemerkung B"));
        f.Memo1->setPlainText(QStringLiteral("zu B"));
        f.OKBtn->click();
    });
    Waehlen("Bemerkung1");
    EXPECT_EQ(DateiLesen(datei_.krt()), MitBemerkung(1, "zu B"));
    EXPECT_EQ(Status(), QStringLiteral("Neuer Datensatz"));
    EXPECT_EQ(Edit(2).text(), QString());
}

// Stored remarks with line breaks as other programs and `kartei` store them: looking at them
// must not change a byte, whether the editor is closed with OK or with its close box.
TEST_F(BemerkungFensterTest, OeffnenUndSchliessenLaesstDenSatzBytegleich) {
    std::string lang;
    for (int i = 0; i < 50; ++i) {
        lang += "xxxx\n";  // 200 characters and 50 lone line feeds: 250 bytes
    }
    const std::vector<std::string> bemerkungen = {"p\nq",
                                                  "p\rq",
                                                  "a\r\nb\nc\rd\n\r",
                                                  "\n\nanfang",
                                                  std::string(200, 'x') + std::string(50, '\n'),
                                                  lang,
                                                  std::string(250, '\r')};
    for (const std::string& bemerkung : bemerkungen) {
        for (const bool schliessfeld : {false, true}) {
            SCOPED_TRACE(::testing::PrintToString(bemerkung) +
                         (schliessfeld ? " Schliessfeld" : " OK"));
            const Bytes gespeichert = MitBemerkung(0, bemerkung);
            DateiSchreiben(datei_.krt(), gespeichert);
            Editor([schliessfeld](TForm4& f) {
                if (schliessfeld) {
                    f.close();
                } else {
                    f.OKBtn->click();
                }
            });
            Waehlen("Bemerkung1");
            EXPECT_EQ(DateiLesen(datei_.krt()), gespeichert);
        }
    }
}

TEST_F(BemerkungFensterTest, GetippteZeilenumbruecheWerdenCrLfGespeicherteBleiben) {
    DateiSchreiben(datei_.krt(), MitBemerkung(0, "eins\nzwei\rdrei"));
    Editor([](TForm4& f) {
        EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("eins\nzwei\ndrei"));
        f.Memo1->setFocus();
        QTest::keyClick(f.Memo1, Qt::Key_Return);  // at the end
        Tippen(*f.Memo1, QStringLiteral("vier"));
        QTextCursor c = f.Memo1->textCursor();
        c.setPosition(4);  // after "eins"
        f.Memo1->setTextCursor(c);
        Tippen(*f.Memo1, QStringLiteral("!"));
        f.OKBtn->click();
    });
    Waehlen("Bemerkung1");
    EXPECT_EQ(DateiLesen(datei_.krt()), MitBemerkung(0, "eins!\nzwei\rdrei\r\nvier"));
}

TEST_F(BemerkungFensterTest, DieGrenzeZaehltWasGespeichertWird) {
    // 200 characters and 50 lone line feeds fill the remark: it is shown whole, and typing
    // adds nothing more; a lone line feed removed makes room for one character.
    const std::string voll = std::string(200, 'x') + std::string(50, '\n');
    DateiSchreiben(datei_.krt(), MitBemerkung(0, voll));
    Editor([](TForm4& f) {
        EXPECT_EQ(f.Memo1->blockCount(), 51);
        f.Memo1->setFocus();
        Tippen(*f.Memo1, QStringLiteral("y"));
        EXPECT_EQ(f.Memo1->blockCount(), 51);
        QTest::keyClick(f.Memo1, Qt::Key_Backspace);  // one lone LF less: 249 bytes
        Tippen(*f.Memo1, QStringLiteral("yz"));       // room for one
        f.OKBtn->click();
    });
    Waehlen("Bemerkung1");
    EXPECT_EQ(DateiLesen(datei_.krt()),
              MitBemerkung(0, std::string(200, 'x') + std::string(49, '\n') + "y"));
}

TEST_F(BemerkungFensterTest, EinZeilenumbruchZaehltZweiDer250Zeichen) {
    Editor([](TForm4& f) {
        f.Memo1->clear();
        f.Memo1->setFocus();
        Tippen(*f.Memo1, QString(249, u'a'));
        QTest::keyClick(f.Memo1, Qt::Key_Return);  // would take 251
        EXPECT_EQ(f.Memo1->toPlainText(), QString(249, u'a'));
        QTest::keyClick(f.Memo1, Qt::Key_Backspace);
        QTest::keyClick(f.Memo1, Qt::Key_Return);  // 248 + 2
        Tippen(*f.Memo1, QStringLiteral("x"));     // nothing more fits
        EXPECT_EQ(f.Memo1->toPlainText(), QString(248, u'a') + u'\n');
        f.OKBtn->click();
    });
    Waehlen("Bemerkung1");
    EXPECT_EQ(DateiLesen(datei_.krt()), MitBemerkung(0, std::string(248, 'a') + "\r\n"));
}

TEST_F(BemerkungFensterTest, EinZuLangesEinfuegenBehaeltSeinenAnfang) {
    Editor([](TForm4& f) {
        f.Memo1->setPlainText(QStringLiteral("Anfang "));
        f.Memo1->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QString(150, u'x') + QString(150, u'y'));
        f.Memo1->paste();
        f.OKBtn->click();
    });
    Waehlen("Bemerkung1");
    EXPECT_EQ(DateiLesen(datei_.krt()),
              MitBemerkung(0, "Anfang " + std::string(150, 'x') + std::string(93, 'y')));
}

TEST_F(BemerkungFensterTest, VerweigertZeichenDieEineKarteNichtHaltenKann) {
    Editor([](TForm4& f) {
        f.Memo1->setPlainText(QStringLiteral("ok"));
        f.Memo1->moveCursor(QTextCursor::End);
        f.Memo1->setFocus();
        Tippen(*f.Memo1, QStringLiteral("\u0141"));  // Ł
        QApplication::clipboard()->setText(QStringLiteral(" und \u2192 weiter"));
        f.Memo1->paste();
        Tippen(*f.Memo1, QStringLiteral("\u20AC"));  // € is a Windows-1252 character
        EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("ok\u20AC"));
        f.OKBtn->click();
    });
    Waehlen("Bemerkung1");
    EXPECT_EQ(DateiLesen(datei_.krt()), MitBemerkung(0, "ok\x80"));
}

TEST_F(BemerkungFensterTest, EineBenannteKarteiOhneDateienMeldetSichVorDemEditor) {
    ui.ErwarteFrage(
        QStringLiteral("Die Kartei \"BUECHER.KRT\" wird geschlossen; ihre Dateien bleiben "
                       "unver\u00E4ndert erhalten, es wird nichts gel\u00F6scht.\rSoll "
                       "eine neue Kartei angelegt werden?"),
        true);
    NeuBenennen("LEER");
    ui.ErwarteHinweis(QStringLiteral(
        "Achtung!\r\rDiese Kartei enth\u00E4lt keine gespeicherte Karte. Eine Bemerkung kann erst "
        "erfasst werden, wenn eine Karte gespeichert ist."));
    Waehlen("Bemerkung1");  // no editor: the script has none queued
    EXPECT_FALSE(DateiExistiert(ort.Datei("LEER.KRT")));
}

TEST_F(BemerkungFensterTest, DerEditorHatSeineMasse) {
    auto& f = Form().Fenster().Form4;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bemerkungen"));
    EXPECT_EQ(f.Memo1->size(), QSize(489, 153));
    EXPECT_EQ(f.Memo1->font().pixelSize(), 16);
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_EQ(f.OKBtn->text(), QStringLiteral("OK"));
}

}  // namespace
}  // namespace folian::test
