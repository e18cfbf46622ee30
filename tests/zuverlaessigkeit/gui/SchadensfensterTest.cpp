// SPDX-License-Identifier: GPL-3.0-or-later
// Every damaged card file of the reliability table in the running card window: opened through
// OpenDialog1, paged, searched, listed, exported, its file information shown, the card on display
// saved, marked and unmarked, and a new card entered and saved. Every command either works
// sensibly or ends with a German message that explains itself; none crashes, hangs, leaves a
// dialog open or the hourglass on, or keeps the card file locked while a message waits; the form
// never keeps a card of the card file shown before; reading changes no byte; and a change the
// user asks for is refused on a damaged card file without writing anything.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <iostream>
#include <sstream>

#include "aids/gui/TBtnBottomDlg2.h"
#include "output/gui/TBtnBottomDlg5.h"
#include "search/gui/TBtnBottomDlg1.h"
#include "store/DateiFehler.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Saetze.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "tests/zuverlaessigkeit/Zaehler.h"
#include "tests/zuverlaessigkeit/gui/Schadensfenster.h"

namespace folian::test {
namespace {

std::string sichtbar(QString text) {
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    return text.toStdString();
}

QString fehlertext(int code) {
    return QString::fromStdString(Fehlertext(code));
}

Kartendateien namen(const Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

// The record number that the index entry at `position` names, read from the index's bytes.
std::int64_t datennummer(const Bytes& index, std::int32_t position) {
    const std::size_t anfang = static_cast<std::size_t>(position) * 55 + 51;
    if (position < 0 || anfang + 4 > index.size()) {
        return -1;
    }
    return static_cast<std::int32_t>(index[anfang] | index[anfang + 1] << 8 |
                                     index[anfang + 2] << 16 |
                                     static_cast<std::uint32_t>(index[anfang + 3]) << 24);
}

class SchadenImFenster : public ::testing::TestWithParam<Schadensfall>, public Schadensfenster {
  protected:
    enum class Art {
        Oeffnen,  // changes nothing, but completes an interrupted replacement
        Lesen,
        Aendern,      // a change of the card on display that the user asks for
        Hinzufuegen,  // the save of a new card
    };

    SchadenImFenster() {
        GetParam().schreiben(kaputt);
        ui.DialogAntwort(QStringLiteral("BtnBottomDlg5"), [](QDialog& d) {
            // OK without choosing a row.
            dynamic_cast<TBtnBottomDlg5&>(d).CancelBtn->click();
        });
        ui.DialogAntwort(QStringLiteral("BtnBottomDlg"), [](QDialog& d) {
            // The MatchCode dialog: the proposal as it stands.
            dynamic_cast<TBtnBottomDlg&>(d).OKBtn->click();
        });
        ui.DialogAntwort(QStringLiteral("BtnBottomDlg2"),
                         [](QDialog& d) { dynamic_cast<TBtnBottomDlg2&>(d).OKBtn->click(); });
        ui.DateiAntwort(Dateidialog::SaveDialog2, QString::fromStdString(ort.Datei("export.asc")));
        ui.FrageAntwort(QStringLiteral("Wollen Sie weitersuchen?"), true);
        // A prompt waits for the user: the card file must not stay locked meanwhile.
        ui.Beobachter = [this](const Aufforderung& a) {
            EXPECT_FALSE(SperreGehalten(kaputt.krt())) << "gesperrt während " << sichtbar(a.text);
        };
        // The card file shown before, with typing in its form: the save controls are enabled
        // when the damaged card file is opened.
        Oeffnen(buecher);
        Tippen(*Form().Edit(2), QStringLiteral("x"));
    }

    void Suchwort(const QString& wort) {
        ui.DialogAntwort(QStringLiteral("BtnBottomDlg1"), [wort](QDialog& d) {
            auto& dialog = dynamic_cast<TBtnBottomDlg1&>(d);
            dialog.Edit1->setText(wort);
            dialog.OKBtn->click();
        });
    }

    // Runs one command and checks what must hold after every command.
    void befehl(const std::string& name, Art art, const std::function<void()>& ausfuehren) {
        SCOPED_TRACE(name);
        ++befehle_;
        const Dateistand vorher = StandLesen(ort, "KAPUTT");
        const QStringList formularVorher = formular();
        ui.Vergessen();
        ausfuehren();

        EXPECT_FALSE(ui.SanduhrAktiv());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (const QString& meldung : ui.Fehlermeldungen()) {
            meldungPruefen(meldung);
        }
        formularPruefen();

        const Dateistand nachher = StandLesen(ort, "KAPUTT");
        if (art == Art::Oeffnen && GetParam().unterbrocheneErsetzung) {
            EXPECT_FALSE(nachher.dateien.count("KAPUTT.IDX.neu") ||
                         nachher.dateien.count("KAPUTT.TAG.neu"))
                << "die unterbrochene Ersetzung blieb liegen";
            EXPECT_TRUE(KarteiPruefen(namen(kaputt)).Ok());
        } else if (art == Art::Lesen || art == Art::Oeffnen) {
            EXPECT_EQ(nachher, vorher) << "ein lesender Befehl hat die Kartei verändert";
        } else if (!gesund_) {
            EXPECT_EQ(nachher, vorher) << "die beschädigte Kartei wurde verändert";
            EXPECT_FALSE(ui.Aufforderungen().empty()) << "abgelehnt ohne ein Wort";
            EXPECT_EQ(formular(), formularVorher) << "das Getippte ist verloren";
        } else if (art == Art::Aendern) {
            EXPECT_TRUE(ui.Fehlermeldungen().empty());
            nurAngezeigteKarteGeaendert(vorher, nachher);
        } else {
            EXPECT_TRUE(ui.Fehlermeldungen().empty());
            neueKarteHinzugekommen(vorher, nachher);
        }
        for (const Aufforderung& a : ui.Aufforderungen()) {
            if (a.art == Aufforderung::Art::Fehlermeldung || a.art == Aufforderung::Art::Hinweis) {
                protokoll_ << "  " << name << ": " << sichtbar(a.text) << "\n";
            }
        }
    }

    // An error report names its file and says what is wrong: the text of a known code, and for a
    // read behind the end of a file what the check of the card file finds.
    void meldungPruefen(const QString& meldung) {
        EXPECT_FALSE(meldung.startsWith(QStringLiteral("Interner Fehler")) ||
                     meldung.startsWith(QStringLiteral("Unbekannter")))
            << sichtbar(meldung);
        const bool bekannt = meldung.startsWith(fehlertext(Fehlercode::DateiNichtGefunden)) ||
                             meldung.startsWith(fehlertext(Fehlercode::LesenNachDateiende)) ||
                             meldung.startsWith(fehlertext(Fehlercode::KarteiBeschaedigt));
        EXPECT_TRUE(bekannt) << sichtbar(meldung);
        EXPECT_TRUE(
            meldung.contains(QStringLiteral("\n\nDatei: ") + QString::fromStdString(kaputt.basis)))
            << sichtbar(meldung);
        if (meldung.startsWith(fehlertext(Fehlercode::LesenNachDateiende))) {
            EXPECT_TRUE(meldung.contains(QStringLiteral("Die Kartei ist beschädigt: ")))
                << sichtbar(meldung);
        }
    }

    // The form shows a card of the damaged card file or none, never one of the card file shown
    // before; the status names the place of the card on display (or "0/0" for none).
    void formularPruefen() {
        const QString matchCode = MatchCode();
        EXPECT_FALSE(QStringList({"A", "B", "C", "D", "E"}).contains(matchCode));
        EXPECT_FALSE(Form().Edit(2)->text().startsWith(QStringLiteral("Buch ")))
            << Form().Edit(2)->text().toStdString();
        if (Status() == QStringLiteral("0/0") || Status() == QStringLiteral("Neuer Datensatz")) {
            EXPECT_TRUE(matchCode.isEmpty()) << matchCode.toStdString();
            return;
        }
        const auto teile = QRegularExpression(QStringLiteral("^(\\d+)/(\\d+)$")).match(Status());
        ASSERT_TRUE(teile.hasMatch()) << Status().toStdString();
        const qint64 stelle = teile.captured(1).toLongLong();
        EXPECT_EQ(stelle, static_cast<qint64>(kartei.Position) + 1) << Status().toStdString();
        EXPECT_GE(stelle, 1);
        EXPECT_LE(stelle, teile.captured(2).toLongLong());
    }

    // On a sound card file a change writes the record of the card on display and nothing else.
    void nurAngezeigteKarteGeaendert(const Dateistand& vorher, const Dateistand& nachher) {
        const std::string daten = "KAPUTT.KRT";
        ASSERT_EQ(nachher.dateien.size(), vorher.dateien.size());
        for (const auto& [name, bytes] : nachher.dateien) {
            if (name != daten) {
                EXPECT_EQ(bytes, vorher.dateien.at(name)) << name;
            }
        }
        const Bytes& alt = vorher.dateien.at(daten);
        const Bytes& neu = nachher.dateien.at(daten);
        ASSERT_EQ(neu.size(), alt.size());
        const std::int64_t satz = datennummer(nachher.dateien.at("KAPUTT.IDX"), kartei.Position);
        for (std::size_t i = 0; i < neu.size(); ++i) {
            if (neu[i] != alt[i]) {
                EXPECT_EQ(static_cast<std::int64_t>(i / TKarte::Groesse), satz) << "Byte " << i;
                break;
            }
        }
    }

    // On a sound card file the new card is added: one index entry more, every old entry kept,
    // and the card file still sound.
    void neueKarteHinzugekommen(const Dateistand& vorher, const Dateistand& nachher) {
        const Bytes& alt = vorher.dateien.at("KAPUTT.IDX");
        const Bytes& neu = nachher.dateien.at("KAPUTT.IDX");
        EXPECT_EQ(neu.size(), alt.size() + 55);
        std::size_t gefunden = 0;
        for (std::size_t i = 0; i + 55 <= alt.size(); i += 55) {
            for (std::size_t j = 0; j + 55 <= neu.size(); j += 55) {
                if (std::equal(alt.begin() + static_cast<std::ptrdiff_t>(i),
                               alt.begin() + static_cast<std::ptrdiff_t>(i + 55),
                               neu.begin() + static_cast<std::ptrdiff_t>(j))) {
                    ++gefunden;
                    break;
                }
            }
        }
        EXPECT_EQ(gefunden, alt.size() / 55) << "eine alte Karte fehlt im Index";
        EXPECT_TRUE(KarteiPruefen(namen(kaputt)).Ok());
        EXPECT_EQ(MatchCode(), QStringLiteral("Neu"));
    }

    QStringList formular() {
        QStringList texte;
        for (int i = 1; i <= 17; ++i) {
            texte << Form().Edit(i)->text();
        }
        texte << (Form().CheckBox1->isChecked() ? QStringLiteral("markiert") : QString());
        return texte;
    }

    bool gesund_ = false;
    long befehle_ = 0;
    std::ostringstream protokoll_;
};

TEST_P(SchadenImFenster, JederBefehlMeldetVerstaendlichOderGelingt) {
    const Schadensfall& fall = GetParam();
    befehl("Öffnen", Art::Oeffnen, [&] {
        ui.DateiAntwort(Dateidialog::OpenDialog1, QString::fromStdString(kaputt.krt()));
        Waehlen("Auswhlen1");
    });
    gesund_ = KarteiPruefen(namen(kaputt)).Ok();

    befehl("Erste Karte", Art::Lesen, [&] { Waehlen("ErsteKarte1"); });
    for (int i = 0; i < 4; ++i) {
        befehl("Nächste Karte", Art::Lesen, [&] { Klicken(9); });
    }
    befehl("Vorherige Karte", Art::Lesen, [&] { Waehlen("Zurckblttern1"); });
    befehl("Letzte Karte", Art::Lesen, [&] { Klicken(10); });
    befehl("Vorherige Karte", Art::Lesen, [&] { Klicken(8); });
    Suchwort(QStringLiteral("fontane"));
    befehl("Suche in gesamter Karte", Art::Lesen, [&] { Waehlen("ingesamterKartesuchen1"); });
    Suchwort(QStringLiteral("Birne"));
    befehl("Suche nach exaktem MatchCode", Art::Lesen, [&] { Waehlen("nachexaktemMatchCode1"); });
    befehl("Liste aller Karten", Art::Lesen, [&] { Waehlen("ListeallerKarten1"); });
    befehl("ASCII-Export", Art::Lesen, [&] { Waehlen("TABStopalsFeldtrennzeichen1"); });
    befehl("Info zur Datei", Art::Lesen, [&] { Waehlen("Info1"); });
    befehl("Erste Karte", Art::Lesen, [&] { Klicken(7); });

    // What the user types stays in the form when the save is refused.
    Tippen(*Form().Edit(2), QStringLiteral("x"));
    befehl("Sichern (Knopf)", Art::Aendern, [&] { Klicken(3); });
    Tippen(*Form().Edit(3), QStringLiteral("y"));
    befehl("Sichern (Menü)", Art::Aendern, [&] { Waehlen("Editierungsichern1"); });
    befehl("Markiere Karte", Art::Aendern, [&] { Waehlen("MarkiereKarte1"); });
    befehl("Karte nicht markieren", Art::Aendern, [&] { Waehlen("Kartenichtmarkieren1"); });
    befehl("Neu einfügen", Art::Lesen, [&] { Klicken(5); });
    Tippen(*Form().Edit(2), QStringLiteral("Neu"));
    befehl("Neue Karte sichern", Art::Hinzufuegen, [&] { Klicken(3); });

    std::cout << fall.name << " (" << fall.beschreibung << ")"
              << (gesund_ ? ": gesund\n" : ": beschädigt\n") << protokoll_.str();
    Zaehlen("beschädigte Karteien im Fenster", 1);
    Zaehlen("Befehle im Fenster auf beschädigten Karteien", befehle_);
}

INSTANTIATE_TEST_SUITE_P(Faelle, SchadenImFenster, ::testing::ValuesIn(Schadensfaelle()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace folian::test
