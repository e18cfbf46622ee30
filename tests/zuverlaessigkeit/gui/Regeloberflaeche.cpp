// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/gui/Regeloberflaeche.h"

#include <QDialog>

namespace folian::test {

void Regeloberflaeche::DateiAntwort(Dateidialog dialog, std::optional<QString> pfad) {
    dateien_[dialog] = std::move(pfad);
}

void Regeloberflaeche::DialogAntwort(const QString& objektname, Dialogschritt schritt) {
    dialoge_[objektname] = std::move(schritt);
}

void Regeloberflaeche::FrageAntwort(const QString& frage, bool antwort) {
    fragen_[frage] = antwort;
}

std::vector<QString> Regeloberflaeche::Fehlermeldungen() const {
    std::vector<QString> texte;
    for (const Aufforderung& a : aufforderungen_) {
        if (a.art == Aufforderung::Art::Fehlermeldung) {
            texte.push_back(a.text);
        }
    }
    return texte;
}

void Regeloberflaeche::aufnehmen(Aufforderung::Art art, const QString& text) {
    aufforderungen_.push_back({art, text});
    if (Beobachter) {
        Beobachter(aufforderungen_.back());
    }
}

void Regeloberflaeche::Hinweis(const QString& text) {
    aufnehmen(Aufforderung::Art::Hinweis, text);
}

bool Regeloberflaeche::Frage(const QString& text) {
    aufnehmen(Aufforderung::Art::Frage, text);
    const auto antwort = fragen_.find(text);
    return antwort != fragen_.end() && antwort->second;
}

Sicherungsantwort Regeloberflaeche::SichernFrage(const QString& text) {
    aufnehmen(Aufforderung::Art::Frage, text);
    return Sicherung;
}

void Regeloberflaeche::Fehlermeldung(const QString& text) {
    aufnehmen(Aufforderung::Art::Fehlermeldung, text);
}

std::optional<QString> Regeloberflaeche::DateiOeffnen(Dateidialog dialog) {
    aufnehmen(Aufforderung::Art::Datei, QString());
    const auto antwort = dateien_.find(dialog);
    if (antwort != dateien_.end()) {
        ErwarteDateiOeffnen(dialog, antwort->second);
    }
    return SkriptOberflaeche::DateiOeffnen(dialog);
}

std::optional<QString> Regeloberflaeche::DateiSichern(Dateidialog dialog) {
    aufnehmen(Aufforderung::Art::Datei, QString());
    const auto antwort = dateien_.find(dialog);
    if (antwort != dateien_.end()) {
        ErwarteDateiSichern(dialog, antwort->second);
    }
    return SkriptOberflaeche::DateiSichern(dialog);
}

void Regeloberflaeche::ZeigeModal(QDialog& dialog) {
    aufnehmen(Aufforderung::Art::Dialog, dialog.objectName());
    const auto antwort = dialoge_.find(dialog.objectName());
    if (antwort != dialoge_.end()) {
        ErwarteDialog(dialog.objectName(), antwort->second);
    }
    SkriptOberflaeche::ZeigeModal(dialog);
}

}  // namespace folian::test
