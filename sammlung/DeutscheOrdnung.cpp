// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/DeutscheOrdnung.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

#include "store/Nebeneinander.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

// Texts a part sorts at least, so that a small list is sorted on the calling thread alone.
constexpr std::size_t JeTeilMindestens = 20000;

const std::array<char16_t, 256>& zeichentafel() {
    static const std::array<char16_t, 256> tafel = [] {
        std::array<char16_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b) {
            // Every character of Windows-1252 lies in the Basic Multilingual Plane.
            t[b] = static_cast<char16_t>(ZeichenAusByte(static_cast<std::uint8_t>(b)));
        }
        return t;
    }();
    return tafel;
}

// The numbers of `schluessel` sorted by the keys, equal keys in ascending number: each part
// sorts a stretch, then neighbouring stretches are merged, pairs side by side.
Deutschfolge nachSchluesselnOrdnen(const std::vector<QCollatorSortKey>& schluessel) {
    Deutschfolge ergebnis;
    std::vector<std::int32_t>& folge = ergebnis.folge;
    folge.resize(schluessel.size());
    std::iota(folge.begin(), folge.end(), 0);
    const auto vor = [&](std::int32_t a, std::int32_t b) {
        const int v = schluessel[static_cast<std::size_t>(a)].compare(
            schluessel[static_cast<std::size_t>(b)]);
        return v < 0 || (v == 0 && a < b);
    };
    const unsigned teile = TeileFuer(folge.size(), JeTeilMindestens);
    std::vector<std::size_t> grenzen(teile + 1);
    for (unsigned t = 0; t <= teile; ++t) {
        grenzen[t] = folge.size() * t / teile;
    }
    Nebeneinander(teile).Ausfuehren([&](unsigned t) {
        std::sort(folge.begin() + static_cast<std::ptrdiff_t>(grenzen[t]),
                  folge.begin() + static_cast<std::ptrdiff_t>(grenzen[t + 1]), vor);
    });
    while (grenzen.size() > 2) {
        std::vector<std::size_t> neu;
        const unsigned paare = static_cast<unsigned>((grenzen.size() - 1) / 2);
        Nebeneinander(paare).Ausfuehren([&](unsigned p) {
            const auto anfang = folge.begin() + static_cast<std::ptrdiff_t>(grenzen[2 * p]);
            const auto mitte = folge.begin() + static_cast<std::ptrdiff_t>(grenzen[2 * p + 1]);
            const auto ende = folge.begin() + static_cast<std::ptrdiff_t>(grenzen[2 * p + 2]);
            std::inplace_merge(anfang, mitte, ende, vor);
        });
        for (std::size_t i = 0; i < grenzen.size(); i += 2) {
            neu.push_back(grenzen[i]);
        }
        if (neu.back() != grenzen.back()) {
            neu.push_back(grenzen.back());
        }
        grenzen = std::move(neu);
    }
    ergebnis.gleichVorher.assign(folge.size(), 0);
    for (std::size_t i = 1; i < folge.size(); ++i) {
        ergebnis.gleichVorher[i] = schluessel[static_cast<std::size_t>(folge[i - 1])].compare(
                                       schluessel[static_cast<std::size_t>(folge[i])]) == 0;
    }
    return ergebnis;
}

}  // namespace

QCollator DeutscherVergleicher() {
    QCollator v(QLocale(QLocale::German, QLocale::Germany));
    v.setCaseSensitivity(Qt::CaseInsensitive);
    v.setNumericMode(true);
    return v;
}

QString Cp1252AlsQString(std::string_view cp1252) {
    const auto& tafel = zeichentafel();
    QString s(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    QChar* z = s.data();
    for (const char c : cp1252) {
        *z++ = QChar(tafel[static_cast<unsigned char>(c)]);
    }
    return s;
}

bool DeutschVor(const QCollator& vergleicher, std::string_view a, std::string_view b) {
    return vergleicher.compare(Cp1252AlsQString(a), Cp1252AlsQString(b)) < 0;
}

std::vector<std::int32_t> Deutschfolge::Absteigend() const {
    std::vector<std::int32_t> ab;
    ab.reserve(folge.size());
    std::size_t ende = folge.size();
    while (ende > 0) {
        std::size_t anfang = ende - 1;
        while (anfang > 0 && gleichVorher[anfang]) {
            --anfang;
        }
        ab.insert(ab.end(), folge.begin() + static_cast<std::ptrdiff_t>(anfang),
                  folge.begin() + static_cast<std::ptrdiff_t>(ende));
        ende = anfang;
    }
    return ab;
}

Deutschfolge DeutschOrdnen(std::int64_t anzahl,
                           const std::function<std::string_view(std::int64_t)>& text) {
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(anzahl, 0));
    // The keys are made side by side, each part with a collator of its own and keys of its own,
    // then put together in order.
    const unsigned teile = TeileFuer(n, JeTeilMindestens);
    std::vector<std::vector<QCollatorSortKey>> teilschluessel(teile);
    Nebeneinander(teile).Ausfuehren([&](unsigned t) {
        const QCollator v = DeutscherVergleicher();
        const std::size_t von = n * t / teile;
        const std::size_t bis = n * (t + 1) / teile;
        std::vector<QCollatorSortKey>& eigene = teilschluessel[t];
        eigene.reserve(bis - von);
        for (std::size_t i = von; i < bis; ++i) {
            eigene.push_back(v.sortKey(Cp1252AlsQString(text(static_cast<std::int64_t>(i)))));
        }
    });
    std::vector<QCollatorSortKey> schluessel;
    schluessel.reserve(n);
    for (auto& eigene : teilschluessel) {
        std::move(eigene.begin(), eigene.end(), std::back_inserter(schluessel));
    }
    return nachSchluesselnOrdnen(schluessel);
}

Deutschfolge DeutschOrdnen(const std::vector<QString>& texte) {
    const QCollator v = DeutscherVergleicher();
    std::vector<QCollatorSortKey> schluessel;
    schluessel.reserve(texte.size());
    for (const QString& t : texte) {
        schluessel.push_back(v.sortKey(t));
    }
    return nachSchluesselnOrdnen(schluessel);
}

}  // namespace folian
