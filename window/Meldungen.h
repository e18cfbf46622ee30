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
inline constexpr const char* DateiUeberschreiben =
    "Es befindet sich bereits eine Datei im Speicher!\rSoll diese überschrieben werden? Nicht "
    "gesicherte Daten würden verloren gehen!";
inline constexpr const char* Beenden = "Wollen Sie das Programm beenden?";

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
inline constexpr const char* TitelAnfang = "Folian 2.0 für Windows - [";
inline constexpr const char* Unbenannt = "Unbenannt";

}  // namespace folian::Meldung
