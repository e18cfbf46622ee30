// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Fremddateien.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace folian::bench {

namespace {

constexpr std::array<const char*, 12> Woerter{"Stechlin", "Zauberberg", "Bücher", "Geschichte",
                                              "Märchen",  "Reise",      "Nacht",  "Łódź",
                                              "Straße",   "Erzählung",  "Roman",  "Welt"};
constexpr std::array<const char*, 8> Autoren{
    "Fontane, Theodor", "Mann, Thomas",    "Grass, Günter", "Wolf, Christa",
    "Kästner, Erich",   "Miłosz, Czesław", "Zweig, Stefan", "Böll, Heinrich"};
constexpr std::array<const char*, 6> Verlage{"Hanser", "Suhrkamp",   "dtv",
                                             "Aufbau", "S. Fischer", "Reclam"};

struct Zufall {
    std::mt19937 gen{42};
    std::size_t operator()(std::size_t n) { return gen() % n; }
    std::string titel(std::int64_t i) {
        std::string t = Woerter[(*this)(Woerter.size())];
        for (std::size_t k = (*this)(5); k > 0; --k) {
            t += std::string(" ") + Woerter[(*this)(Woerter.size())];
        }
        return t + " " + std::to_string(i);
    }
    std::string isbn(std::int64_t i) {
        char text[32];
        std::snprintf(text, sizeof text, "978%010lld",
                      static_cast<long long>(i * 7919 % 10000000000LL));
        return text;
    }
};

void puffern(std::ofstream& aus, std::vector<char>& puffer, const std::string& datei) {
    aus.rdbuf()->pubsetbuf(puffer.data(), static_cast<std::streamsize>(puffer.size()));
    aus.open(datei, std::ios::binary | std::ios::trunc);
}

std::string xml(const std::string& text) {
    std::string aus;
    for (const char c : text) {
        aus += c == '&'   ? std::string("&amp;")
               : c == '<' ? std::string("&lt;")
               : c == '"' ? std::string("&quot;")
                          : std::string(1, c);
    }
    return aus;
}

}  // namespace

void GoodreadsSchreiben(const std::string& datei, std::int64_t anzahl) {
    std::vector<char> puffer(4 << 20);
    std::ofstream aus;
    puffern(aus, puffer, datei);
    Zufall z;
    aus << "Book Id,Title,Author,Author l-f,Additional Authors,ISBN,ISBN13,My Rating,Average "
           "Rating,Publisher,Binding,Number of Pages,Year Published,Original Publication "
           "Year,Date Read,Date Added,Bookshelves,Bookshelves with positions,Exclusive Shelf,My "
           "Review,Spoiler,Private Notes,Read Count,Owned Copies\r\n";
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const std::string autor = Autoren[z(Autoren.size())];
        const std::string titel =
            z(4) == 0 ? z.titel(i) + " (Werke, #" + std::to_string(z(30) + 1) + ")" : z.titel(i);
        aus << i << ",\"" << titel << "\",Vorname Nachname,\"" << autor << "\",,\"=\"\""
            << z.isbn(i).substr(3) << "\"\"\",\"=\"\"" << z.isbn(i) << "\"\"\"," << z(6) << ",3.9"
            << z(10) << "," << Verlage[z(Verlage.size())] << ",Paperback," << 100 + z(700) << ","
            << 1950 + z(70) << ",," << (z(2) ? "2019/08/02" : "")
            << ",2020/01/15,\"roman, read\",\"roman (#3), read (#12)\",read,"
            << (z(5) == 0 ? "\"Lesenswert, sehr.\"" : "") << ",," << (z(8) == 0 ? "Geschenk" : "")
            << ",1,1\r\n";
    }
}

void LibraryThingSchreiben(const std::string& datei, std::int64_t anzahl) {
    std::vector<char> puffer(4 << 20);
    std::ofstream aus;
    puffern(aus, puffer, datei);
    Zufall z;
    aus << "Book Id\tTitle\tSort Character\tPrimary Author\tPrimary Author Role\tSecondary "
           "Author\tSecondary Author Roles\tPublication\tDate\tReview\tRating\tComment\tPrivate "
           "Comment\tSummary\tMedia\tPhysical Description\tWeight\tHeight\tThickness\tLength\t"
           "Dimensions\tPage Count\tLCCN\tAcquired\tDate Started\tDate Read\tBarcode\tBCID\tTags\t"
           "Collections\tLanguages\tOriginal Languages\tLC Classification\tISBN\tISBNs\tSubjects\t"
           "Dewey Decimal\tDewey Wording\tOther Call Number\tCopies\tSource\tEntry Date\tFrom "
           "Where\tOCLC\tWork id\tLending Patron\tLending Status\tLending Start\tLending End\r\n";
    for (std::int64_t i = 0; i < anzahl; ++i) {
        std::vector<std::string> s(49);
        s[0] = std::to_string(i);
        s[1] = z.titel(i);
        s[3] = Autoren[z(Autoren.size())];
        s[7] =
            std::string(Verlage[z(Verlage.size())]) + " (2007), Edition: 1st, Hardcover, 864 pages";
        s[8] = std::to_string(1950 + z(70));
        s[21] = std::to_string(100 + z(700));
        s[28] = "roman, klassik";
        s[29] = "Your library";
        s[30] = "German";
        s[33] = "[" + z.isbn(i).substr(3) + "]";
        s[38] = "R " + std::to_string(z(100));
        for (std::size_t k = 0; k < s.size(); ++k) {
            aus << (k ? "\t" : "") << s[k];
        }
        aus << "\r\n";
    }
}

void GcstarSchreiben(const std::string& datei, std::int64_t anzahl) {
    std::vector<char> puffer(4 << 20);
    std::ofstream aus;
    puffern(aus, puffer, datei);
    Zufall z;
    aus << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<collection type=\"GCbooks\" items=\""
        << anzahl << "\" version=\"1.7.0\">\n <information>\n  <maxId>" << anzahl
        << "</maxId>\n </information>\n";
    for (std::int64_t i = 0; i < anzahl; ++i) {
        aus << " <item\n  id=\"" << i << "\"\n  title=\"" << xml(z.titel(i)) << "\"\n  isbn=\""
            << z.isbn(i) << "\"\n  publisher=\"" << Verlage[z(Verlage.size())]
            << "\"\n  publication=\"01/01/" << 1950 + z(70) << "\"\n  language=\"Deutsch\"\n"
            << "  serie=\"\"\n  rank=\"\"\n  pages=\"" << 100 + z(700) << "\"\n  location=\"Regal "
            << z(20) << "\"\n  read=\"" << z(2) << "\"\n  rating=\"" << z(10)
            << "\"\n  borrower=\"none\"\n >\n  <authors>\n   "
            << "<line>\n    <col>" << Autoren[z(Autoren.size())]
            << "</col>\n   </line>\n  </authors>\n  <genre>\n   <line>\n    <col>Roman</col>\n"
            << "   </line>\n  </genre>\n  <comments>" << (z(4) == 0 ? "Signiert &amp; gut" : "")
            << "</comments>\n </item>\n";
    }
    aus << "</collection>\n";
}

namespace {

struct Marcfeld {
    std::string tag;
    std::string inhalt;  // control field: its data; data field: indicators, "$a…$b…"
};

std::string ziffern(std::size_t wert, int stellen) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*zu", stellen, wert);
    return text;
}

}  // namespace

void MarcSchreiben(const std::string& iso, const std::string& xmlDatei, std::int64_t anzahl) {
    std::vector<char> p1(4 << 20), p2(4 << 20);
    std::ofstream a1, a2;
    puffern(a1, p1, iso);
    puffern(a2, p2, xmlDatei);
    Zufall z;
    a2 << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<collection "
          "xmlns=\"http://www.loc.gov/MARC21/slim\">\n";
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const std::vector<Marcfeld> felder{
            {"001", std::to_string(1000000 + i)},
            {"003", "DE-101"},
            {"008", "990101s" + std::to_string(1950 + z(70)) + "    gw            000 1 ger d"},
            {"020", "  $a" + z.isbn(i) + "$cGb. : EUR 19.90"},
            {"040", "  $a1145$bger$cDE-101"},
            {"100", "1 $a" + std::string(Autoren[z(Autoren.size())]) + "$d1819-1898$4aut"},
            {"245", "10$a" + z.titel(i) + " :$bRoman /$cTheodor Fontane"},
            {"250", "  $a" + std::to_string(z(12) + 1) + ". Aufl."},
            {"264", " 1$aMünchen$b" + std::string(Verlage[z(Verlage.size())]) + "$c" +
                        std::to_string(1950 + z(70))},
            {"300", "  $a" + std::to_string(100 + z(700)) + " S.$c22 cm"},
            {"336", "  $aText$btxt$2rdacontent"},
            {"490", "1 $aHanser-Bibliothek$v" + std::to_string(z(100))},
            {"650", " 7$aRoman$0(DE-588)4050479-4$2gnd"},
            {"689", "00$aPreußen"},
        };
        std::string verzeichnis, daten;
        a2 << " <record>\n  <leader>00000nam a2200000 c 4500</leader>\n";
        for (const Marcfeld& f : felder) {
            std::string inhalt = f.inhalt;
            const bool kontroll = f.tag.rfind("00", 0) == 0;
            if (kontroll) {
                a2 << "  <controlfield tag=\"" << f.tag << "\">" << xml(inhalt)
                   << "</controlfield>\n";
            } else {
                a2 << "  <datafield tag=\"" << f.tag << "\" ind1=\"" << inhalt[0] << "\" ind2=\""
                   << inhalt[1] << "\">\n";
                std::size_t p = 2;
                while ((p = inhalt.find('$', p)) != std::string::npos) {
                    const std::size_t e = inhalt.find('$', p + 1);
                    a2 << "   <subfield code=\"" << inhalt[p + 1] << "\">"
                       << xml(inhalt.substr(p + 2,
                                            e == std::string::npos ? std::string::npos : e - p - 2))
                       << "</subfield>\n";
                    p = e == std::string::npos ? inhalt.size() : e;
                }
                a2 << "  </datafield>\n";
                for (char& c : inhalt) {
                    c = c == '$' ? '\x1F' : c;
                }
            }
            inhalt += '\x1E';
            verzeichnis += f.tag + ziffern(inhalt.size(), 4) + ziffern(daten.size(), 5);
            daten += inhalt;
        }
        a2 << " </record>\n";
        verzeichnis += '\x1E';
        const std::size_t basis = 24 + verzeichnis.size();
        a1 << ziffern(basis + daten.size() + 1, 5) << "nam a22" << ziffern(basis, 5) << " i 4500"
           << verzeichnis << daten << '\x1D';
    }
    a2 << "</collection>\n";
}

}  // namespace folian::bench
