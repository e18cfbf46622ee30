// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Listenfenster.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <algorithm>
#include <vector>

#include "dienst/QtOberflaeche.h"
#include "output/gui/TBtnBottomDlg5.h"

namespace folian::bench {

namespace {

// What the user types into the filter: words of the benchmark's card texts, folded by the
// filter ("König" as "konig").
constexpr const char* Filterwoerter = "konig haus";

void fensterMessen(const Kartendateien& dateien, int laeufe,
                   const std::function<void(const Listenfensterzeit&)>& zeile) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "folian_bench";
    char* argv[] = {name, nullptr};
    QApplication anwendung(argc, argv);
    // No setting of the user's changes the columns measured.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QDir::tempPath() + QStringLiteral("/folian-bench-einstellungen"));
    QtOberflaeche ui;
    TBtnBottomDlg5 liste(ui);
    liste.DateinamenSetzen(dateien.Datendatei, dateien.Indexdatei, dateien.Tagdatei);
    liste.SpaltenwahlSetzen(1);
    const auto ruhe = [] { QApplication::processEvents(); };

    zeile({"Listenfenster oeffnen (3 Spalten)",
           Median(
               laeufe,
               [&] {
                   liste.ListeFuellen();
                   liste.show();
                   ruhe();
               },
               [&] {
                   liste.hide();
                   ruhe();
               }),
           Dauer(1500)});
    zeile({"Liste sortieren (Titel, neue Schluessel)",
           Median(
               laeufe,
               [&] {
                   liste.Sortieren(1, false);
                   ruhe();
               },
               [&] {
                   liste.Sortieren(std::nullopt, false);
                   liste.ListeFuellen();
                   ruhe();
               }),
           Dauer(300)});
    zeile({"Liste umkehren (Titel absteigend)",
           Median(laeufe,
                  [&] {
                      liste.Sortieren(1, true);
                      ruhe();
                      liste.Sortieren(1, false);
                      ruhe();
                  }) /
               2,
           Dauer(300)});
    // Each keystroke typing the words and deleting them again; the slowest one counts.
    const std::string woerter = Filterwoerter;
    std::vector<std::string> folge;
    for (std::size_t n = 1; n <= woerter.size(); ++n) {
        folge.push_back(woerter.substr(0, n));
    }
    for (std::size_t n = woerter.size(); n-- > 0;) {
        folge.push_back(woerter.substr(0, n));
    }
    Dauer hoechstens{0};
    for (std::size_t i = 0; i < folge.size(); ++i) {
        const QString filter = QString::fromStdString(folge[i]);
        // The text before this keystroke, as typed: the filter goes on from there.
        const QString vorher = i == 0 ? QString() : QString::fromStdString(folge[i - 1]);
        const Dauer t = Median(
            laeufe,
            [&] {
                liste.Filterfeld->setText(filter);
                ruhe();
            },
            [&] {
                liste.Filterfeld->setText(vorher);
                ruhe();
            });
        hoechstens = std::max(hoechstens, t);
    }
    zeile({"Filter je Taste (langsamste)", hoechstens, Dauer(50)});
}

}  // namespace

long ListenfensterMessen(const Kartendateien& dateien, int laeufe,
                         const std::function<void(const Listenfensterzeit&)>& zeile) {
    return KindMessen([&] { fensterMessen(dateien, laeufe, zeile); }).spitzeKiB;
}

}  // namespace folian::bench
