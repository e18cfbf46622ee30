// SPDX-License-Identifier: GPL-3.0-or-later
// A card file in a shared folder: the status line says so whenever no hint stands there, and
// where the folder cannot keep writers of several machines apart for sure, the first open of the
// card file warns, once in a run.
#include <QStatusTipEvent>
#include <QtWidgets/QApplication>

#include "store/Ordnerart.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

class GeteilterOrdnerFenster : public Fenstertest {
  protected:
    void TearDown() override {
        OrdnerartVorgeben(std::nullopt);
        Fenstertest::TearDown();
    }
    void ordnerart(const char* dateisystem, bool sicher) {
        Ordnerart art;
        art.verfahren = Sperrverfahren::Sperrdateien;
        art.dateisystem = dateisystem;
        art.geteilt = true;
        art.schreiberSicherGetrennt = sicher;
        OrdnerartVorgeben(art);
    }
    void tipp(const QString& text) {
        QStatusTipEvent e(text);
        QApplication::sendEvent(&Form(), &e);
    }
    QString hinweiszeile() { return Form().Label1->text(); }
};

TEST_F(GeteilterOrdnerFenster, UnsichererOrdnerWarntEinmalUndDieStatuszeileBleibtDabei) {
    const Kartendatei datei = FuenfKarten();
    ordnerart("fuse.rclone", false);
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QString::fromStdString(datei.krt()));
    ui.ErwarteHinweis(QString::fromUtf8(Meldung::GeteilterOrdner).arg(QStringLiteral("rclone")));
    Waehlen("Auswhlen1");
    EXPECT_TRUE(ui.AllesErledigt());
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    const QString ablage = QStringLiteral("Die Kartei liegt in einem geteilten Ordner (rclone).");
    EXPECT_EQ(hinweiszeile(), ablage);
    tipp(QStringLiteral("Feld für den Namen des Verlages."));
    EXPECT_EQ(hinweiszeile(), QStringLiteral("Feld für den Namen des Verlages."));
    tipp(QString());
    EXPECT_EQ(hinweiszeile(), ablage);

    // Once in a run: the next open of the same card file does not warn again.
    Oeffnen(datei);
    EXPECT_TRUE(ui.AllesErledigt());
    EXPECT_EQ(hinweiszeile(), ablage);
}

TEST_F(GeteilterOrdnerFenster, SichererOrdnerSagtNurWoDieKarteiLiegt) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);  // on a local disk: the line stays as it is
    EXPECT_EQ(hinweiszeile(), QStringLiteral("Bereit."));
    ordnerart("nfs4", true);
    Oeffnen(datei);  // no prompt expected
    EXPECT_EQ(hinweiszeile(), QStringLiteral("Die Kartei liegt in einem geteilten Ordner (NFS)."));
    // A card file on a local disk afterwards: the line is free for hints again.
    OrdnerartVorgeben(std::nullopt);
    Oeffnen(datei);
    EXPECT_EQ(hinweiszeile(), QString());
    tipp(QString());
    EXPECT_EQ(hinweiszeile(), QString());
}

}  // namespace
}  // namespace folian::test
