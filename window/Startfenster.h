// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows that the program creates once at start, beside the card window Form1: which
// window is which, by the name it carries in the code and as its Qt object name.
//
// FensterErzeugen (Anwendung.h) creates them in the order of the members below, right after the
// card window, as children of it; they stay hidden until a command shows one modally, and keep
// their controls' contents between showings. The card window holds this set (TForm1::Fenster()),
// so a handler names its dialog as a member, and a misspelt name does not compile.
//
// The members are references: each window exists for as long as the card window does.

namespace folian {

class Druckerwahl;
class TBtnBottomDlg;
class TBtnBottomDlg1;
class TBtnBottomDlg2;
class TBtnBottomDlg3;
class TBtnBottomDlg4;
class TBtnBottomDlg5;
class TBtnBottomDlg8;
class TForm2;
class TForm3;
class TForm4;

struct Startfenster {
    // Special characters, caption "Sonderzeichen": 22 buttons, one character each into the
    // clipboard (aids/gui/TForm2.h; menu Sonderzeichen1).
    TForm2& Form2;
    // The MatchCode dialog, caption "MatchCode anlegen...": the MatchCode of a new or changed card
    // (window/TBtnBottomDlg.h; TForm1::MatchCodeErfragen).
    TBtnBottomDlg& BtnBottomDlg;
    // The about box, caption "Info" (aids/gui/TForm3.h; menu ber1).
    TForm3& Form3;
    // The search-word dialog, caption set by each caller ("Suche nach Autor..."): the word of a
    // search, of a marking by word and of printing by word (search/gui/TBtnBottomDlg1.h;
    // TForm1Suchen.cpp, TForm1Markieren.cpp, Alleeines1Click).
    TBtnBottomDlg1& BtnBottomDlg1;
    // The file information, caption "Info zur Datei...": name, cards and marked cards of the
    // card file in memory (aids/gui/TBtnBottomDlg2.h; menu Info1).
    TBtnBottomDlg2& BtnBottomDlg2;
    // The remark editor, caption "Bemerkungen": the remark of the current card
    // (aids/gui/TForm4.h; menu Bemerkung1).
    TForm4& Form4;
    // The calendar, caption "Kalender": today's month (aids/gui/TBtnBottomDlg3.h; menu Kalender1).
    TBtnBottomDlg3& BtnBottomDlg3;
    // The text modules, caption "Textbausteine": a Verlag, Autor or Sachgebiet to append to its
    // field (aids/gui/TBtnBottomDlg4.h; menu Textbausteine1).
    TBtnBottomDlg4& BtnBottomDlg4;
    // The list window, caption "Listenausgabe": every card as a row; the chosen one becomes the
    // current card (output/gui/TBtnBottomDlg5.h; menu ListeallerKarten1).
    TBtnBottomDlg5& BtnBottomDlg5;
    // No window: the printer selection of the run, object name "Druckerwahl", which every print
    // command prints on and the printer setup changes (output/gui/Druckerwahl.h;
    // TForm1Drucken.cpp).
    folian::Druckerwahl& Druckerwahl;
    // The marking dialog, caption "Markierdialog": mark, invert or unmark the cards that hold a
    // word (search/gui/TBtnBottomDlg8.h; the marking-by-word commands in TForm1Markieren.cpp).
    TBtnBottomDlg8& BtnBottomDlg8;
};

}  // namespace folian
