// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testhilfe/gui/SkriptOberflaeche.h"

#include <QApplication>
#include <QDialog>

#include "dienst/Dateidialoge.h"

namespace folian::test {

namespace {

std::string s(const QString& text) {
    QString sichtbar = text;
    sichtbar.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return sichtbar.toStdString();
}

QString dialogname(Dateidialog dialog) {
    return QString::fromLatin1(Angaben(dialog).name);
}

}  // namespace

SkriptOberflaeche::~SkriptOberflaeche() {
    Fertig();
}

void SkriptOberflaeche::ErwarteHinweis(const QString& text) {
    Schritt schritt;
    schritt.art = Art::Hinweis;
    schritt.text = text;
    schritte_.push_back(std::move(schritt));
}

void SkriptOberflaeche::ErwarteFrage(const QString& text, bool antwort) {
    Schritt schritt;
    schritt.art = Art::Frage;
    schritt.text = text;
    schritt.antwort = antwort;
    schritte_.push_back(std::move(schritt));
}

void SkriptOberflaeche::ErwarteSichernFrage(const QString& text, Sicherungsantwort antwort) {
    Schritt schritt;
    schritt.art = Art::SichernFrage;
    schritt.text = text;
    schritt.sicherung = antwort;
    schritte_.push_back(std::move(schritt));
}

void SkriptOberflaeche::ErwarteFehlermeldung(const QString& text) {
    Schritt schritt;
    schritt.art = Art::Fehlermeldung;
    schritt.text = text;
    schritte_.push_back(std::move(schritt));
}

void SkriptOberflaeche::ErwarteFehlermeldungMitAnfang(const QString& anfang) {
    Schritt schritt;
    schritt.art = Art::Fehlermeldung;
    schritt.text = anfang;
    schritt.nurAnfang = true;
    schritte_.push_back(std::move(schritt));
}

void SkriptOberflaeche::ErwarteDateiOeffnen(Dateidialog dialog, std::optional<QString> pfad) {
    Schritt schritt;
    schritt.art = Art::DateiOeffnen;
    schritt.datei = dialog;
    schritt.pfad = std::move(pfad);
    schritte_.push_back(std::move(schritt));
}

void SkriptOberflaeche::ErwarteDateiSichern(Dateidialog dialog, std::optional<QString> pfad) {
    Schritt schritt;
    schritt.art = Art::DateiSichern;
    schritt.datei = dialog;
    schritt.pfad = std::move(pfad);
    schritte_.push_back(std::move(schritt));
}

void SkriptOberflaeche::ErwarteDialog(const QString& objektname, Dialogschritt ablauf) {
    Schritt schritt;
    schritt.art = Art::Dialog;
    schritt.text = objektname;
    schritt.dialogschritt = std::move(ablauf);
    schritte_.push_back(std::move(schritt));
}

void SkriptOberflaeche::ErwarteHilfe(int kontext) {
    Schritt schritt;
    schritt.art = Art::Hilfe;
    schritt.kontext = kontext;
    schritte_.push_back(std::move(schritt));
}

void SkriptOberflaeche::Fertig() {
    for (const Schritt& offen : schritte_) {
        ADD_FAILURE() << "Erwartet, aber nicht eingetreten: " << s(beschreiben(offen));
    }
    schritte_.clear();
}

QString SkriptOberflaeche::beschreiben(const Schritt& schritt) {
    switch (schritt.art) {
        case Art::Hinweis:
            return QStringLiteral("Hinweis \"%1\"").arg(schritt.text);
        case Art::Frage:
            return QStringLiteral("Frage \"%1\"").arg(schritt.text);
        case Art::SichernFrage:
            return QStringLiteral("SichernFrage \"%1\"").arg(schritt.text);
        case Art::Fehlermeldung:
            return QStringLiteral("Fehlermeldung \"%1\"%2")
                .arg(schritt.text, schritt.nurAnfang ? QStringLiteral("...") : QString());
        case Art::DateiOeffnen:
            return QStringLiteral("DateiOeffnen %1").arg(dialogname(schritt.datei));
        case Art::DateiSichern:
            return QStringLiteral("DateiSichern %1").arg(dialogname(schritt.datei));
        case Art::Dialog:
            return QStringLiteral("Dialog %1").arg(schritt.text);
        case Art::Hilfe:
            return QStringLiteral("Hilfe %1").arg(schritt.kontext);
    }
    return {};
}

std::optional<SkriptOberflaeche::Schritt> SkriptOberflaeche::naechster(
    Art art, const QString& beschreibung) {
    protokoll_ << beschreibung;
    if (schritte_.empty()) {
        ADD_FAILURE() << "Unerwartet: " << s(beschreibung);
        return std::nullopt;
    }
    Schritt schritt = std::move(schritte_.front());
    schritte_.pop_front();
    if (schritt.art != art) {
        ADD_FAILURE() << "Erwartet: " << s(beschreiben(schritt))
                      << "\n   Eingetreten: " << s(beschreibung);
        return std::nullopt;
    }
    return schritt;
}

void SkriptOberflaeche::Hinweis(const QString& text) {
    const auto schritt = naechster(Art::Hinweis, QStringLiteral("Hinweis \"%1\"").arg(text));
    if (schritt && schritt->text != text) {
        ADD_FAILURE() << "Hinweis erwartet: \"" << s(schritt->text) << "\"\n   Gezeigt: \""
                      << s(text) << "\"";
    }
}

bool SkriptOberflaeche::Frage(const QString& text) {
    const auto schritt = naechster(Art::Frage, QStringLiteral("Frage \"%1\"").arg(text));
    if (!schritt) {
        return false;
    }
    if (schritt->text != text) {
        ADD_FAILURE() << "Frage erwartet: \"" << s(schritt->text) << "\"\n   Gestellt: \""
                      << s(text) << "\"";
    }
    return schritt->antwort;
}

Sicherungsantwort SkriptOberflaeche::SichernFrage(const QString& text) {
    const auto schritt =
        naechster(Art::SichernFrage, QStringLiteral("SichernFrage \"%1\"").arg(text));
    if (!schritt) {
        // Unexpected: leave everything as it is.
        return Sicherungsantwort::Abbrechen;
    }
    if (schritt->text != text) {
        ADD_FAILURE() << "SichernFrage erwartet: \"" << s(schritt->text) << "\"\n   Gestellt: \""
                      << s(text) << "\"";
    }
    return schritt->sicherung;
}

void SkriptOberflaeche::Fehlermeldung(const QString& text) {
    const auto schritt =
        naechster(Art::Fehlermeldung, QStringLiteral("Fehlermeldung \"%1\"").arg(text));
    if (!schritt) {
        return;
    }
    const bool passt = schritt->nurAnfang ? text.startsWith(schritt->text) : text == schritt->text;
    if (!passt) {
        ADD_FAILURE() << "Fehlermeldung erwartet: \"" << s(schritt->text)
                      << (schritt->nurAnfang ? "...\"" : "\"") << "\n   Gezeigt: \"" << s(text)
                      << "\"";
    }
}

std::optional<QString> SkriptOberflaeche::dateidialog(Art art, Dateidialog dialog) {
    const QString wie =
        art == Art::DateiOeffnen ? QStringLiteral("DateiOeffnen") : QStringLiteral("DateiSichern");
    const auto schritt = naechster(art, wie + QLatin1Char(' ') + dialogname(dialog));
    if (!schritt) {
        return std::nullopt;
    }
    if (schritt->datei != dialog) {
        ADD_FAILURE() << "Dateidialog erwartet: " << s(dialogname(schritt->datei))
                      << "\n   Gezeigt: " << s(dialogname(dialog));
        return std::nullopt;
    }
    return schritt->pfad;
}

std::optional<QString> SkriptOberflaeche::DateiOeffnen(Dateidialog dialog) {
    return dateidialog(Art::DateiOeffnen, dialog);
}

std::optional<QString> SkriptOberflaeche::DateiSichern(Dateidialog dialog) {
    return dateidialog(Art::DateiSichern, dialog);
}

void SkriptOberflaeche::ZeigeModal(QDialog& dialog) {
    const QString name = dialog.objectName();
    const auto schritt = naechster(Art::Dialog, QStringLiteral("Dialog %1").arg(name));
    if (!schritt) {
        return;
    }
    if (schritt->text != name) {
        ADD_FAILURE() << "Dialog erwartet: " << s(schritt->text) << "\n   Gezeigt: " << s(name);
        return;
    }
    QWidget* vorher = QApplication::activeWindow();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    bool abgebrochen = false;
    try {
        if (schritt->dialogschritt) {
            schritt->dialogschritt(dialog);
        }
    } catch (const Testabbruch&) {
        // The failure has been recorded; the dialog is closed below.
        abgebrochen = true;
    }
    if (abgebrochen) {
        dialog.hide();
    } else if (dialog.isVisible()) {
        ADD_FAILURE() << "Dialog " << s(name) << " ist nach seinem Schritt noch offen";
        dialog.hide();
    }
    if (vorher) {
        QApplication::setActiveWindow(vorher);
    }
}

void SkriptOberflaeche::Hilfe(int kontext) {
    const auto schritt = naechster(Art::Hilfe, QStringLiteral("Hilfe %1").arg(kontext));
    if (schritt && schritt->kontext != kontext) {
        ADD_FAILURE() << "Hilfe erwartet zu Kontext " << schritt->kontext << ", aufgerufen zu "
                      << kontext;
    }
}

}  // namespace folian::test
