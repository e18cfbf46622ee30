// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A friendly reminder to a person who has books of the collection: as a printed letter and as a
// mail draft. The lent-out books of the overview are picked by the person's name as the
// "Verliehen an" field holds it (blanks around it and case aside).
//
// The person field is a name, now and then with a mail address ("Anna <anna@example.org>"); the
// draft goes to that address, or to none, for the user to fill in.

#include <string>
#include <string_view>
#include <vector>

#include "output/Zeilengeraet.h"
#include "search/Ausleihe.h"

namespace folian {

// The lent-out books of `u` whose "Verliehen an" names `person` (Windows-1252).
std::vector<Ausleiheintrag> BuecherBei(const Ausleihuebersicht& u, std::string_view person);

// The mail subject and text (UTF-8, lines separated by "\n").
std::string MahnungBetreff();
std::string MahnungText(std::string_view person, const std::vector<Ausleiheintrag>& buecher);

// A mail address in the person field ("anna@example.org", "Anna <anna@example.org>"); empty when
// there is none.
std::string MailadresseAus(std::string_view person);

// The mailto: link of the draft (RFC 6068): the address, subject and text percent-encoded as
// UTF-8.
std::string MailtoLink(std::string_view person, const std::vector<Ausleiheintrag>& buecher);

// Prints the letter as one job on `geraet`: the date, a heading, the greeting, one line per book
// with its lending date, a request and the closing. Texts as the printing takes them.
void DruckeMahnbrief(std::string_view person, const std::vector<Ausleiheintrag>& buecher,
                     const Datum& heute, Zeilengeraet& geraet);

}  // namespace folian
