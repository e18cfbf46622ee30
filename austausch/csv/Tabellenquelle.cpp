// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/csv/Tabellenquelle.h"

#include <QStringDecoder>
#include <QTemporaryFile>
#include <algorithm>
#include <span>

#include "austausch/Bytequelle.h"
#include "austausch/Formatfehler.h"
#include "austausch/Umschrift.h"
#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

std::string ersetzen(std::string_view text, std::string_view was, std::string_view womit) {
    std::string ergebnis;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(was)) {
            ergebnis += womit;
            i += was.size();
        } else {
            ergebnis += text[i++];
        }
    }
    return ergebnis;
}

std::string zeilenangabe(const Textsatz& satz) {
    if (satz.bisZeile > satz.zeile) {
        return "Zeilen " + std::to_string(satz.zeile) + " bis " + std::to_string(satz.bisZeile);
    }
    return "Zeile " + std::to_string(satz.zeile);
}

// The column that a format always has.
std::string_view pflichtspalte(Format format) {
    switch (format) {
        case Format::Goodreads:
        case Format::LibraryThing:
            return "Title";
        case Format::CsvUtf8:
            return "Titel";
        default:
            return {};
    }
}

// Converts a UTF-16 file (with its byte-order mark) into a scratch file in UTF-8.
std::unique_ptr<QTemporaryFile> utf16Umwandeln(const std::string& datei, bool kleinEndian) {
    auto ziel = std::make_unique<QTemporaryFile>();
    if (!ziel->open()) {
        throw Formatfehler("Für die Umwandlung der UTF-16-Datei \"" + datei +
                           "\" lässt sich keine temporäre Datei anlegen.");
    }
    Dateiquelle quelle(datei, 2);
    QStringDecoder dekodierer(kleinEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    std::vector<char> puffer(256 * 1024);
    for (;;) {
        const std::size_t n = quelle.Lesen(puffer.data(), puffer.size());
        if (n == 0) {
            break;
        }
        const QString teil =
            dekodierer.decode(QByteArrayView(puffer.data(), static_cast<qsizetype>(n)));
        const QByteArray utf8 = teil.toUtf8();
        if (ziel->write(utf8) != utf8.size()) {
            throw Formatfehler("Die temporäre Datei für die Umwandlung der UTF-16-Datei \"" +
                               datei + "\" lässt sich nicht schreiben.");
        }
    }
    ziel->flush();
    return ziel;
}

}  // namespace

Tabellenquelle::~Tabellenquelle() = default;

Tabellenquelle::Tabellenquelle(const std::string& datei, Format format,
                               const Leseoptionen& optionen)
    : format_(format), datei_(datei) {
    const std::string anfang = DateianfangLesen(datei, 4);
    std::string lesedatei = datei;
    std::size_t bom = 0;
    if (anfang.starts_with("\xFF\xFE") || anfang.starts_with("\xFE\xFF")) {
        umgewandelt_ = utf16Umwandeln(datei, anfang.starts_with("\xFF\xFE"));
        lesedatei = umgewandelt_->fileName().toStdString();
        hinweise_.push_back("Die Datei ist in UTF-16 kodiert und wird so gelesen.");
    } else {
        const Kodierungsbefund befund = KodierungPruefen(datei);
        switch (optionen.kodierung) {
            case Textkodierung::Erkennen:
                windows1252_ = !befund.gueltig;
                if (windows1252_) {
                    hinweise_.push_back(
                        "Die Datei ist kein gültiges UTF-8; sie wird als Windows-1252 gelesen.");
                }
                break;
            case Textkodierung::Utf8:
                utf8Pflicht_ = true;
                break;
            case Textkodierung::Windows1252:
                windows1252_ = true;
                break;
        }
        bom = befund.bom && !windows1252_ ? 3 : 0;
    }
    groesse_ = Dateiquelle(lesedatei).Groesse();

    const std::string ersteZeile = ErsteZeileLesen(lesedatei, bom);
    if (ersteZeile.empty()) {
        throw Formatfehler("Die Datei \"" + datei +
                           "\" ist leer; es fehlt die Kopfzeile mit den Namen der Spalten.");
    }
    Leseformat form{TrennerErkennen(ersteZeile).value_or('\t'), Textform::Rfc4180};
    if (format == Format::Ascii) {
        form.form = KopfzeileAngefuehrt(ersteZeile, form.trenner) ? Textform::Angefuehrt
                                                                  : Textform::Schlicht;
        for (const Feldbeschreibung& f : Kartenfelder) {
            asciiSpalten_.push_back({f.name, Nach(f.feld), f.name});
        }
        asciiSpalten_.push_back({"Markiert", Markierung, "Markiert"});
    }
    leser_ = std::make_unique<Satzleser>(lesedatei, form, bom);
    if (!leser_->Naechster(zeile_) || !zeile_.fehler.empty()) {
        throw Formatfehler("Die Kopfzeile von \"" + datei +
                           "\" lässt sich nicht lesen: " + zeile_.fehler);
    }

    std::span<const Spaltenzuordnung> tabelle;
    switch (format) {
        case Format::Goodreads:
            tabelle = GoodreadsSpalten;
            break;
        case Format::LibraryThing:
            tabelle = LibraryThingSpalten;
            break;
        case Format::CsvUtf8:
            tabelle = CsvUtf8Spalten;
            break;
        default:
            tabelle = asciiSpalten_;
            break;
    }
    for (const std::string& roh : zeile_.felder) {
        bool gueltig = true;
        Spalte s;
        s.name = alsUtf8(roh, gueltig);
        for (const Spalte& andere : spalten_) {
            if (!s.name.empty() && andere.name == s.name) {
                throw Formatfehler("Die Spalte \"" + s.name +
                                   "\" steht zweimal in der Kopfzeile von \"" + datei + "\".");
            }
        }
        for (const Spaltenzuordnung& z : tabelle) {
            if (z.spalte == s.name) {
                s.zuordnung = &z;
            }
        }
        if (s.zuordnung == nullptr && !s.name.empty()) {
            hinweise_.push_back("Die Spalte \"" + s.name +
                                "\" hat kein Feld auf der Karte; ihr Inhalt kommt als Zeile in "
                                "die Bemerkung.");
        }
        spalten_.push_back(std::move(s));
    }
    const std::string_view pflicht = pflichtspalte(format);
    const bool mitMatchCode = std::any_of(spalten_.begin(), spalten_.end(), [](const Spalte& s) {
        return s.zuordnung != nullptr && s.zuordnung->ziel.art == Zielart::Kartenfeld &&
               s.zuordnung->ziel.feld == Feld::MatchCode;
    });
    if (!pflicht.empty() && !mitMatchCode &&
        std::none_of(spalten_.begin(), spalten_.end(),
                     [&](const Spalte& s) { return s.name == pflicht; })) {
        throw Formatfehler("In der Kopfzeile von \"" + datei + "\" fehlt die Spalte \"" +
                           std::string(pflicht) + "\", die der " +
                           std::string(Angaben(format).titel) + " immer hat.");
    }
    // The known columns in the order of their table, then the others as they stand.
    for (const Spaltenzuordnung& z : tabelle) {
        for (std::size_t i = 0; i < spalten_.size(); ++i) {
            if (spalten_[i].zuordnung == &z) {
                reihenfolge_.push_back(i);
            }
        }
    }
    for (std::size_t i = 0; i < spalten_.size(); ++i) {
        if (spalten_[i].zuordnung == nullptr) {
            reihenfolge_.push_back(i);
        }
    }
    gelesen_ = ersteZeile.size() + 2 + bom;
}

std::string Tabellenquelle::alsUtf8(const std::string& text, bool& gueltig) const {
    if (windows1252_) {
        return Cp1252NachUtf8(text);
    }
    // Recognised as UTF-8, the whole file is valid; named so, each field is checked.
    if (utf8Pflicht_) {
        gueltig = Utf8Bereinigt(text) == text;
    }
    return text;
}

void Tabellenquelle::wertHinzufuegen(const Spaltenzuordnung& z, std::string_view wert,
                                     Quellsatz& satz) {
    const bool kartenfeld = z.ziel.art == Zielart::Kartenfeld;
    const auto feld = static_cast<std::size_t>(z.ziel.feld);
    if (z.ersatz && kartenfeld && gesetzt_[feld]) {
        satz.Hinzufuegen(z.spalte, wert, Verzicht, z.bezeichnung);
        return;
    }
    const std::size_t vorher = satz.Anzahl();
    const auto hinzu = [&](std::string_view v, Ziel ziel, std::string_view bezeichnung) {
        satz.Hinzufuegen(z.spalte, v, ziel, bezeichnung);
    };
    switch (z.regel) {
        case Spaltenregel::Text:
            hinzu(wert, z.ziel, z.bezeichnung);
            break;
        case Spaltenregel::Isbn: {
            std::string_view t = Getrimmt(wert);
            if (t.starts_with('=')) {
                t.remove_prefix(1);
            }
            while (!t.empty() && (t.front() == '"' || t.front() == '[')) {
                t.remove_prefix(1);
            }
            while (!t.empty() && (t.back() == '"' || t.back() == ']')) {
                t.remove_suffix(1);
            }
            hinzu(Getrimmt(t), z.ziel, z.bezeichnung);
            break;
        }
        case Spaltenregel::Liste:
            hinzu(ersetzen(wert, ", ", "; "), z.ziel, z.bezeichnung);
            break;
        case Spaltenregel::Strichliste:
            hinzu(ersetzen(wert, "|", "; "), z.ziel, z.bezeichnung);
            break;
        case Spaltenregel::Titel: {
            std::string_view titel = Getrimmt(wert);
            // "Titel (Reihe, #3)": the series that Goodreads puts behind a title.
            if (titel.ends_with(')')) {
                const std::size_t auf = titel.rfind(" (");
                const std::size_t nummer = titel.rfind(", #");
                if (auf != std::string_view::npos && nummer != std::string_view::npos &&
                    nummer > auf) {
                    hinzu(titel.substr(auf + 2, nummer - auf - 2), Nach(Feld::Reihe), "Reihe");
                    hinzu(titel.substr(nummer + 3, titel.size() - nummer - 4), Nach(Feld::Band),
                          "Band");
                    titel = Getrimmt(titel.substr(0, auf));
                }
            }
            const std::size_t doppelpunkt = titel.find(": ");
            if (doppelpunkt != std::string_view::npos && doppelpunkt > 0) {
                hinzu(Getrimmt(titel.substr(0, doppelpunkt)), Nach(Feld::Titel), "Titel");
                hinzu(Getrimmt(titel.substr(doppelpunkt + 2)), Nach(Feld::Untertitel),
                      "Untertitel");
            } else {
                hinzu(titel, Nach(Feld::Titel), "Titel");
            }
            break;
        }
        case Spaltenregel::Jahr: {
            const std::string_view jahr = VierZiffern(wert);
            if (!jahr.empty()) {
                hinzu(jahr, z.ziel, z.bezeichnung);
            } else {
                hinzu(Getrimmt(wert), Zusatzzeile, z.bezeichnung);
            }
            break;
        }
        case Spaltenregel::Bewertung:
            if (Getrimmt(wert) != "0") {
                hinzu(Getrimmt(wert), z.ziel, z.bezeichnung);
            }
            break;
        case Spaltenregel::Regale: {
            std::string regale;
            std::string_view rest = wert;
            while (!rest.empty()) {
                const std::size_t komma = rest.find(',');
                const std::string_view regal = Getrimmt(rest.substr(0, komma));
                rest.remove_prefix(komma == std::string_view::npos ? rest.size() : komma + 1);
                if (regal.empty() || regal == "read" || regal == "to-read" ||
                    regal == "currently-reading") {
                    continue;
                }
                regale += regale.empty() ? "" : "; ";
                regale += regal;
            }
            hinzu(regale, z.ziel, z.bezeichnung);
            break;
        }
        case Spaltenregel::Erscheinung: {
            // "Library of America (2007), Edition: 1st, Hardcover, 864 pages"
            const std::string_view t = Getrimmt(wert);
            const std::size_t ende = std::min(t.find(" ("), t.find(','));
            hinzu(Getrimmt(t.substr(0, ende)), z.ziel, z.bezeichnung);
            if (const std::size_t a = t.find("Edition: "); a != std::string_view::npos) {
                const std::string_view auflage = t.substr(a + 9);
                hinzu(Getrimmt(auflage.substr(0, auflage.find(','))), Nach(Feld::Auflage),
                      "Auflage");
            }
            break;
        }
        case Spaltenregel::Sammlung: {
            std::string sammlung = ersetzen(wert, ", ", "; ");
            if (Getrimmt(sammlung) != "Your library") {
                hinzu(sammlung, z.ziel, z.bezeichnung);
            }
            break;
        }
    }
    for (std::size_t i = vorher; i < satz.Anzahl(); ++i) {
        if (satz.Wert(i).ziel.art == Zielart::Kartenfeld) {
            gesetzt_[static_cast<std::size_t>(satz.Wert(i).ziel.feld)] = true;
        }
    }
}

bool Tabellenquelle::Naechster(Quellsatz& satz) {
    if (!leser_->Naechster(zeile_)) {
        gelesen_ = groesse_;
        return false;
    }
    satz.Leeren();
    satz.stelle = zeilenangabe(zeile_);
    for (const std::string& f : zeile_.felder) {
        gelesen_ += f.size() + 1;
    }
    ++gelesen_;
    if (!zeile_.fehler.empty()) {
        satz.fehler = zeile_.fehler;
        return true;
    }
    if (zeile_.felder.size() != spalten_.size()) {
        satz.fehler = "Die Zeile hat " + std::to_string(zeile_.felder.size()) +
                      (zeile_.felder.size() == 1 ? " Spalte" : " Spalten") + ", die Kopfzeile " +
                      std::to_string(spalten_.size()) + ".";
        return true;
    }
    utf8_.resize(zeile_.felder.size());
    for (std::size_t i = 0; i < zeile_.felder.size(); ++i) {
        bool gueltig = true;
        utf8_[i] = alsUtf8(zeile_.felder[i], gueltig);
        if (!gueltig && utf8Pflicht_) {
            satz.fehler = "Die Spalte \"" + spalten_[i].name +
                          "\" ist kein gültiges UTF-8; ist die Datei in einer anderen Kodierung "
                          "(Windows-1252) gespeichert?";
            return true;
        }
    }
    gesetzt_.fill(false);
    for (const std::size_t i : reihenfolge_) {
        const Spalte& s = spalten_[i];
        if (s.zuordnung == nullptr) {
            satz.Hinzufuegen(s.name, Getrimmt(utf8_[i]), Zusatzzeile, s.name);
            continue;
        }
        if (s.zuordnung->ziel.art == Zielart::Kartenfeld &&
            s.zuordnung->ziel.feld == Feld::MatchCode) {
            satz.matchCodeVorhanden = true;
        }
        if (!utf8_[i].empty()) {
            wertHinzufuegen(*s.zuordnung, utf8_[i], satz);
        }
    }
    return true;
}

}  // namespace folian::austausch
