// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the search and marking commands of the card window differ in: the caption of the
// search-word dialog and the fields searched, one entry per command, and the texts of their
// questions and messages (UTF-8). The window's handlers take their entry from here and run the
// one shared flow.

#include <array>
#include <string_view>

#include "search/Suchtext.h"

namespace folian {

struct Suchbefehl {
    std::string_view handler;  // the handler of the card window that runs it
    std::string_view titel;    // caption of the search-word dialog
    Suchfeld feld;
};

// The search commands (menu `Suchen1` and the tool button `BitBtn4`).
namespace Suchbefehle {
inline constexpr Suchbefehl ExakterMatchCode{
    "nachexaktemMatchCode1Click", "Suche nach exaktem MatchCode...", Suchfeld::ExakterMatchCode};
inline constexpr Suchbefehl MatchCode{"nachInhaltimMatchCode1Click",
                                      "Suche nach Inhalt im MatchCode...", Suchfeld::MatchCode};
inline constexpr Suchbefehl Titel{"nachTitelsuchen1Click", "Suche nach Titel/Untertitel...",
                                  Suchfeld::Titel};
inline constexpr Suchbefehl Autor{"nachAutorsuchen1Click", "Suche nach Autor...", Suchfeld::Autor};
inline constexpr Suchbefehl Sachgebiet{"nachSachgebiet1Click", "Suche nach Sachgebiet...",
                                       Suchfeld::Sachgebiet};
inline constexpr Suchbefehl Band{"nachBandsuchen1Click", "Suche nach Band...", Suchfeld::Band};
inline constexpr Suchbefehl Verlag{"nachVerlagsuchen1Click", "Suche nach Verlag...",
                                   Suchfeld::Verlag};
inline constexpr Suchbefehl Bemerkung{"nachBemerkungsuchen1Click", "Suche nach Bemerkung...",
                                      Suchfeld::Bemerkung};
inline constexpr Suchbefehl GesamteKarte{"ingesamterKartesuchen1Click",
                                         "Suche in gesamter Karte...", Suchfeld::GesamteKarte};
inline constexpr Suchbefehl ISBN{"nachISBNsuchen1Click", "Suche nach ISBN...", Suchfeld::ISBN};
// The tool button: the twin of `GesamteKarte`.
inline constexpr Suchbefehl GesamteKarteKnopf{"BitBtn4Click", "Suche in gesamter Karte...",
                                              Suchfeld::GesamteKarte};

inline constexpr std::array<Suchbefehl, 11> Alle{
    ExakterMatchCode, MatchCode,         Titel, Autor, Sachgebiet, Band, Verlag, Bemerkung,
    GesamteKarte,     GesamteKarteKnopf, ISBN};
}  // namespace Suchbefehle

// The mark-by-search commands (menu `Markieren1`).
namespace Markierbefehle {
inline constexpr Suchbefehl MatchCode{"nachMatchCodemarkieren1Click",
                                      "Markieren nach Inhalt im MatchCode...", Suchfeld::MatchCode};
inline constexpr Suchbefehl Titel{"nach1Click", "Markieren nach Titel...", Suchfeld::Titel};
inline constexpr Suchbefehl Autor{"nachAutormarkieren1Click", "Markieren nach Autor...",
                                  Suchfeld::Autor};
inline constexpr Suchbefehl Sachgebiet{"nachSachgebietmarkieren1Click",
                                       "Markieren nach Sachgebiet...", Suchfeld::Sachgebiet};
inline constexpr Suchbefehl Band{"nachBandmarkierten1Click", "Markieren nach Band...",
                                 Suchfeld::Band};
inline constexpr Suchbefehl Bemerkung{"nachBemerkungmarkieren1Click", "Markieren nach Bemerkung...",
                                      Suchfeld::Bemerkung};

inline constexpr std::array<Suchbefehl, 6> Alle{MatchCode,  Titel, Autor,
                                                Sachgebiet, Band,  Bemerkung};
}  // namespace Markierbefehle

// Questions (question box "Frage?") and messages (information box "Hinweis!").
namespace Suchmeldungen {
inline constexpr std::string_view Weitersuchen = "Wollen Sie weitersuchen?";
inline constexpr std::string_view KeineWeitereKarte = "Keine (weitere) Karte gefunden!";
inline constexpr std::string_view KeineWeitereMarkierte =
    "Keine (weitere) markierte Karte gefunden!";
inline constexpr std::string_view AlleAufhebenFrage =
    "Wollen Sie wirklich alle Markierungen aufheben?";
inline constexpr std::string_view AlleMarkierenFrage = "Wollen Sie wirklich alle Karten markieren?";
inline constexpr std::string_view InvertierenFrage = "Sollen alle Markierungen invertiert werden?";
}  // namespace Suchmeldungen

}  // namespace folian
