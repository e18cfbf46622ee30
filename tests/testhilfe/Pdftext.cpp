// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testhilfe/Pdftext.h"

#include <cstdio>
#include <cstdlib>
#include <regex>

namespace folian::test {

namespace {}  // namespace

std::string Befehlsausgabe(const std::string& befehl) {
    std::string text;
    FILE* rohr = ::popen(befehl.c_str(), "r");
    if (!rohr) {
        return {};
    }
    char puffer[4096];
    std::size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, rohr)) > 0) {
        text.append(puffer, n);
    }
    ::pclose(rohr);
    return text;
}

namespace {

std::string dekodiert(std::string t) {
    const std::pair<const char*, const char*> ersatz[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    for (const auto& [alt, neu] : ersatz) {
        for (std::size_t i = t.find(alt); i != std::string::npos; i = t.find(alt, i + 1)) {
            t.replace(i, std::char_traits<char>::length(alt), neu);
        }
    }
    return t;
}

}  // namespace

bool ProgrammDa(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

bool PdftotextDa() {
    return ProgrammDa("pdftotext");
}

std::string PdfText(const std::string& pdf) {
    return Befehlsausgabe("pdftotext -layout '" + pdf + "' - 2>/dev/null");
}

std::vector<PdfWort> PdfWoerter(const std::string& pdf) {
    const std::string html = Befehlsausgabe("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    std::vector<PdfWort> woerter;
    int seite = 0;
    const std::regex seitenanfang("<page ");
    const std::regex wort(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
        "</word>");
    std::size_t i = 0;
    while (i < html.size()) {
        const std::size_t zeilenende = html.find('\n', i);
        const std::string zeile = html.substr(i, zeilenende - i);
        i = zeilenende == std::string::npos ? html.size() : zeilenende + 1;
        if (std::regex_search(zeile, seitenanfang)) {
            ++seite;
        }
        std::smatch m;
        if (std::regex_search(zeile, m, wort)) {
            woerter.push_back({seite, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                               std::stod(m[4]), dekodiert(m[5])});
        }
    }
    return woerter;
}

}  // namespace folian::test
