// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages and questions of the card window, as the program shows them ("\r" is a line
// break).

namespace folian::Meldung {

inline constexpr const char* KeineDatei =
    "Achtung!\r\rEs befindet sich noch keine Datei im Speicher. Bitte neu anlegen oder eine "
    "vorhandene Datei öffnen.";
inline constexpr const char* KeinDateiname =
    "Achtung!\r\rSie haben noch keinen Dateinamen angegeben. Bitte wählen Sie erst \"Neue Datei "
    "anlegen\" an.";
inline constexpr const char* KeinMatchCode =
    "Sie haben keinen MatchCode angegeben, daher ist eine Sicherung des aktuellen Datensatzes "
    "nicht möglich!";
// Before a new card file is named while another is open (%1: the open card file's data file).
inline constexpr const char* NeueKarteiStatt =
    "Die Kartei \"%1\" wird geschlossen; ihre Dateien bleiben unverändert erhalten, es wird "
    "nichts gelöscht.\rSoll eine neue Kartei angelegt werden?";
inline constexpr const char* Beenden = "Wollen Sie das Programm beenden?";

// The question before unsaved typing would be lost (%1: the MatchCode of the card on display).
inline constexpr const char* UngesicherteKarte =
    "Die Karte \"%1\" wurde geändert.\rMöchten Sie die Änderungen sichern?";
inline constexpr const char* UngesicherteNeueKarte =
    "Die neue Karte ist noch nicht gesichert.\rMöchten Sie sie sichern?";
inline constexpr const char* UngesicherteEingaben =
    "Die Eingaben im Formular sind noch nicht gesichert.\rMöchten Sie sie sichern?";

// The status line of a card file that has been named but holds no card yet.
inline constexpr const char* NeueKartei = "Neue Kartei – noch keine Karte";
inline constexpr const char* KarteiVorhanden =
    "Diese Kartei gibt es schon – eine neue Karte kommt zu ihren Karten hinzu";
inline constexpr const char* NochKeineKarte = "Die Kartei enthält noch keine Karte.";

// Typing that a field does not take (%1: the character or the field, %2: the field or its limit).
inline constexpr const char* ZeichenNichtMoeglich =
    "Das Zeichen \"%1\" kann eine Karte nicht aufnehmen (Feld \"%2\").";
inline constexpr const char* FeldVoll = "Das Feld \"%1\" fasst höchstens %2 Zeichen.";

// A card file in a shared folder (%1: the file system, "sshfs", "NFS" ...).
inline constexpr const char* Ablagehinweis = "Die Kartei liegt in einem geteilten Ordner (%1).";
inline constexpr const char* GeteilterOrdner =
    "Die Kartei liegt in einem geteilten Ordner (%1). Ein solcher Ordner kann Änderungen "
    "anderer Rechner eine Weile zurückhalten; dann ist nicht sicher, dass Programme auf "
    "mehreren Rechnern die Kartei nie zugleich ändern.\r\rVor jedem Schreiben prüft das "
    "Programm, ob es die Kartei so sieht, wie der andere Rechner sie hinterlassen hat, und "
    "ändert sonst nichts. Damit mehrere Rechner sie sicher ändern können, binden Sie den Ordner "
    "bitte ohne Zwischenspeicher ein oder arbeiten Sie mit einer Kopie auf diesem Rechner.";

inline constexpr const char* NeuerDatensatz = "Neuer Datensatz";
inline constexpr const char* TitelAnfang = "Folian 2.0 - [";
inline constexpr const char* Unbenannt = "Unbenannt";

}  // namespace folian::Meldung
