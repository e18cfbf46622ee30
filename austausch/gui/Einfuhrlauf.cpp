// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/gui/Einfuhrlauf.h"

#include <QTemporaryFile>

#include "store/DateiFehler.h"
#include "store/Meldefehler.h"
#include "store/Windows1252.h"

namespace folian::austausch {

namespace {
// The window shows this many lines at most; the rest is in the saved report.
constexpr std::size_t Warteschlange = 20000;
}  // namespace

Einfuhrlauf::Einfuhrlauf(Einfuhrauftrag auftrag)
    : auftrag_(std::move(auftrag)), bericht_(std::make_unique<QTemporaryFile>()) {
    bericht_->open();
}

Einfuhrlauf::~Einfuhrlauf() {
    abbrechen_ = true;
    {
        const std::lock_guard<std::mutex> halten(sperre_);
        antwort_ = false;
    }
    antwortDa_.notify_all();
    if (faden_.joinable()) {
        faden_.join();
    }
}

void Einfuhrlauf::Starten() {
    faden_ = std::thread([this] { laufen(); });
}

void Einfuhrlauf::zeile(std::string_view text) {
    const std::string mitEnde = std::string(text) + "\r\n";
    bericht_->write(mitEnde.data(), static_cast<qint64>(mitEnde.size()));
    const std::lock_guard<std::mutex> halten(sperre_);
    if (zeilen_.size() < Warteschlange) {
        zeilen_.emplace_back(text);
    }
}

void Einfuhrlauf::laufen() {
    Verlustbericht bericht([this](std::string_view z) { zeile(z); });
    Einfuhrbegleitung begleitung;
    begleitung.fortschritt = [this](std::uint64_t gelesen, std::uint64_t groesse,
                                    std::int64_t karten) {
        gelesen_ = gelesen;
        groesse_ = groesse;
        karten_ = karten;
    };
    begleitung.abbrechen = [this] { return abbrechen_.load(); };
    begleitung.dublette = [this](const TKarte& neu, const std::vector<Dublette>& vorhanden) {
        std::unique_lock<std::mutex> halten(sperre_);
        std::string text =
            "\u201E" + Cp1252NachUtf8(neu.Text(Feld::MatchCode)) + "\u201C ist dasselbe Buch wie ";
        if (vorhanden.front().nummer >= 0) {
            text += "die Karte " + std::to_string(vorhanden.front().nummer + 1) + " (\u201E" +
                    Cp1252NachUtf8(vorhanden.front().matchCode) + "\u201C) der Kartei.";
        } else {
            text += "die schon übernommene Karte \u201E" +
                    Cp1252NachUtf8(vorhanden.front().matchCode) + "\u201C.";
        }
        text += "\r\rSoll sie trotzdem hinzugefügt werden?";
        frage_ = text;
        antwort_.reset();
        antwortDa_.wait(halten, [this] { return antwort_.has_value(); });
        frage_.reset();
        return *antwort_ ? Dublettenantwort::Hinzufuegen : Dublettenantwort::Ueberspringen;
    };
    try {
        ergebnis_ = Einfuehren(auftrag_, bericht, begleitung);
    } catch (const DateiFehler& f) {
        fehler_ = f.Meldung();
    } catch (const Meldefehler& f) {
        fehler_ = f.what();
    } catch (const std::exception& f) {
        fehler_ = std::string("Der Import ist abgebrochen: ") + f.what();
    }
    if (fehler_) {
        zeile(*fehler_);
    }
    bericht_->flush();
    karten_ = ergebnis_.karten;
    fertig_ = true;
}

std::vector<std::string> Einfuhrlauf::NeueZeilen() {
    const std::lock_guard<std::mutex> halten(sperre_);
    std::vector<std::string> neu(zeilen_.begin(), zeilen_.end());
    zeilen_.clear();
    return neu;
}

std::optional<std::string> Einfuhrlauf::OffeneFrage() {
    const std::lock_guard<std::mutex> halten(sperre_);
    return antwort_ ? std::nullopt : frage_;
}

void Einfuhrlauf::Antworten(bool hinzufuegen) {
    {
        const std::lock_guard<std::mutex> halten(sperre_);
        antwort_ = hinzufuegen;
    }
    antwortDa_.notify_all();
}

std::string Einfuhrlauf::Berichtsdatei() const {
    return bericht_->fileName().toStdString();
}

}  // namespace folian::austausch
