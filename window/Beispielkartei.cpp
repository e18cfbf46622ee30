// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Beispielkartei.h"

#include <QStandardPaths>
#include <array>
#include <filesystem>
#include <system_error>

#include "einstellungen/Einstellungen.h"
#include "store/Namenssuche.h"

namespace folian {

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> Beispieldateien{"BUECHER.KRT", "BUECHER.IDX", "BUECHER.TAG"};

const QString Angeboten = QStringLiteral("Start/BeispielkarteiAngeboten");

}  // namespace

std::optional<std::string> BeispielkarteiKopieren(const std::string& beispiele,
                                                  const std::string& ziel) {
    std::error_code fehler;
    for (const char* datei : Beispieldateien) {
        if (!fs::is_regular_file(fs::path(beispiele) / datei, fehler)) {
            return std::nullopt;
        }
    }
    fs::create_directories(ziel, fehler);
    if (!fs::is_directory(ziel, fehler)) {
        return std::nullopt;
    }
    for (const char* datei : Beispieldateien) {
        const std::string name = (fs::path(ziel) / datei).string();
        if (!Namensvettern(name).empty() || fs::exists(fs::symlink_status(name, fehler))) {
            return std::nullopt;
        }
    }
    std::size_t kopiert = 0;
    for (const char* datei : Beispieldateien) {
        const fs::path nach = fs::path(ziel) / datei;
        if (!fs::copy_file(fs::path(beispiele) / datei, nach, fs::copy_options::none, fehler)) {
            break;
        }
        // The installed samples may be read-only; the user's copy is the user's to change.
        fs::permissions(nach, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        fehler);
        ++kopiert;
    }
    if (kopiert < Beispieldateien.size()) {
        for (std::size_t i = 0; i < kopiert; ++i) {
            fs::remove(fs::path(ziel) / Beispieldateien[i], fehler);
        }
        return std::nullopt;
    }
    return (fs::path(ziel) / Beispieldateien[0]).string();
}

std::optional<std::string> BeispielkarteiAnbieten(const std::string& beispiele) {
    const std::unique_ptr<QSettings> einstellungen = EinstellungenOeffnen();
    if (einstellungen->value(Angeboten, false).toBool()) {
        return std::nullopt;
    }
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dokumente.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<std::string> kopie =
        BeispielkarteiKopieren(beispiele, (dokumente + QStringLiteral("/Folian")).toStdString());
    einstellungen->setValue(Angeboten, true);
    return kopie;
}

}  // namespace folian
