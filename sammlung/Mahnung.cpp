// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Mahnung.h"

#include <cctype>
#include <cstdio>

#include "output/Druckauftrag.h"
#include "search/Suchtext.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

// The name without a mail address in angle brackets ("Anna <anna@x.de>" -> "Anna").
std::string anrede(std::string_view person) {
    std::string_view p = OhneLeerzeichen(person);
    if (const auto klammer = p.find('<'); klammer != std::string_view::npos) {
        p = OhneLeerzeichen(p.substr(0, klammer));
    }
    if (p.find('@') != std::string_view::npos) {
        return {};
    }
    return std::string(p);
}

std::string buchzeile(const Ausleiheintrag& e) {
    std::string z = Cp1252NachUtf8(e.titel.empty() ? e.matchCode : e.titel);
    if (!e.autor.empty()) {
        z += " (" + Cp1252NachUtf8(e.autor) + ")";
    }
    if (e.datum) {
        z += ", geliehen am " + DatumAlsText(*e.datum);
    } else if (!OhneLeerzeichen(e.datumstext).empty()) {
        z += ", geliehen am " + Cp1252NachUtf8(OhneLeerzeichen(e.datumstext));
    }
    return z;
}

std::string prozentkodiert(std::string_view utf8) {
    std::string aus;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~') {
            aus.push_back(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            aus += hex;
        }
    }
    return aus;
}

}  // namespace

std::vector<Ausleiheintrag> BuecherBei(const Ausleihuebersicht& u, std::string_view person) {
    std::vector<Ausleiheintrag> buecher;
    for (const Ausleiheintrag& e : u.verliehen) {
        if (GleichOhneGrossschreibung(OhneLeerzeichen(e.person), OhneLeerzeichen(person))) {
            buecher.push_back(e);
        }
    }
    return buecher;
}

std::string MahnungBetreff() {
    return "Erinnerung: geliehene B\xC3\xBC"
           "cher";
}

std::string MahnungText(std::string_view person, const std::vector<Ausleiheintrag>& buecher) {
    const std::string name = anrede(Cp1252NachUtf8(person));
    std::string t = name.empty() ? "Hallo,\n\n" : "Hallo " + name + ",\n\n";
    t += buecher.size() == 1 ? "ich habe dir dieses Buch geliehen:\n\n"
                             : "ich habe dir diese B\xC3\xBC"
                               "cher geliehen:\n\n";
    for (const Ausleiheintrag& e : buecher) {
        t += "- " + buchzeile(e) + "\n";
    }
    t += buecher.size() == 1 ? "\nBitte gib es mir bei Gelegenheit zur\xC3\xBC"
                               "ck.\n"
                             : "\nBitte gib sie mir bei Gelegenheit zur\xC3\xBC"
                               "ck.\n";
    t += "\nViele Gr\xC3\xBC\xC3\x9F"
         "e\n";
    return t;
}

std::string MailadresseAus(std::string_view person) {
    const std::string_view p = OhneLeerzeichen(person);
    const auto at = p.find('@');
    if (at == std::string_view::npos) {
        return {};
    }
    const auto istTeil = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return std::isalnum(b) || c == '.' || c == '-' || c == '_' || c == '+';
    };
    std::size_t a = at;
    while (a > 0 && istTeil(p[a - 1])) {
        --a;
    }
    std::size_t e = at + 1;
    while (e < p.size() && istTeil(p[e])) {
        ++e;
    }
    const std::string_view adresse = p.substr(a, e - a);
    if (a == at || e == at + 1 || adresse.find('.', at - a) == std::string_view::npos) {
        return {};
    }
    return std::string(adresse);
}

std::string MailtoLink(std::string_view person, const std::vector<Ausleiheintrag>& buecher) {
    std::string text = MahnungText(person, buecher);
    // Line breaks of a mail body are CR LF.
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') {
            crlf += "\r\n";
        } else {
            crlf.push_back(c);
        }
    }
    return "mailto:" + prozentkodiert(MailadresseAus(person)) +
           "?subject=" + prozentkodiert(MahnungBetreff()) + "&body=" + prozentkodiert(crlf);
}

void DruckeMahnbrief(std::string_view person, const std::vector<Ausleiheintrag>& buecher,
                     const Datum& heute, Zeilengeraet& geraet) {
    Druckauftrag auftrag(geraet, "Folian - Erinnerung");
    const auto zeile = [&](const std::string& utf8) {
        const Umwandlung u = Utf8NachCp1252(utf8);
        auftrag.Zeile(u.text);
    };
    zeile("\t\t\t\t\t\t\t" + DatumAlsText(heute));
    zeile("");
    zeile(MahnungBetreff());
    zeile("");
    const std::string text = MahnungText(person, buecher);
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        const std::size_t ende = text.find('\n', anfang);
        zeile(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    auftrag.Schliessen();
}

}  // namespace folian
