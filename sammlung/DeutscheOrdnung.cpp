// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/DeutscheOrdnung.h"

#include <unicode/ucol.h>

#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>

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

// Sort keys side by side in blocks that never move, so that a key stays where it was put while
// more are added.
class Schluesselablage {
  public:
    const std::uint8_t* Ablegen(const std::uint8_t* bytes, std::size_t n) {
        if (belegt_ + n > groesse_) {
            groesse_ = std::max(Blockgroesse, n);
            bloecke_.push_back(std::make_unique<std::uint8_t[]>(groesse_));
            belegt_ = 0;
        }
        std::uint8_t* ziel = bloecke_.back().get() + belegt_;
        std::memcpy(ziel, bytes, n);
        belegt_ += n;
        return ziel;
    }

  private:
    static constexpr std::size_t Blockgroesse = std::size_t{256} << 10;
    std::vector<std::unique_ptr<std::uint8_t[]>> bloecke_;
    std::size_t groesse_ = 0;  // of the last block
    std::size_t belegt_ = 0;   // of it
};

// German order as ICU's own collator, set as QCollator sets it for the German locale,
// case-insensitive and numeric: strength "secondary" ignores case, not accents.
class Icuvergleicher {
  public:
    Icuvergleicher() {
        UErrorCode status = U_ZERO_ERROR;
        vergleicher_ = ucol_open("de_DE", &status);
        if (U_FAILURE(status) || !vergleicher_) {
            throw std::runtime_error("Die deutsche Sortierordnung von ICU fehlt.");
        }
        ucol_setStrength(vergleicher_, UCOL_SECONDARY);
        ucol_setAttribute(vergleicher_, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    }
    ~Icuvergleicher() { ucol_close(vergleicher_); }
    Icuvergleicher(const Icuvergleicher&) = delete;
    Icuvergleicher& operator=(const Icuvergleicher&) = delete;

    // The sort key of `text` (UTF-16) with its closing zero byte, kept in `ablage`.
    const std::uint8_t* Schluessel(Schluesselablage& ablage, const char16_t* text,
                                   std::int32_t laenge) const {
        // A key of a card field's text fits here (ICU makes it at once when the room suffices);
        // a longer one is made again in room of its size.
        std::array<std::uint8_t, 1024> puffer;
        const auto* zeichen = reinterpret_cast<const UChar*>(text);
        const std::int32_t n = ucol_getSortKey(vergleicher_, zeichen, laenge, puffer.data(),
                                               static_cast<std::int32_t>(puffer.size()));
        if (n <= static_cast<std::int32_t>(puffer.size())) {
            return ablage.Ablegen(puffer.data(), static_cast<std::size_t>(n));
        }
        std::vector<std::uint8_t> lang(static_cast<std::size_t>(n));
        ucol_getSortKey(vergleicher_, zeichen, laenge, lang.data(), n);
        return ablage.Ablegen(lang.data(), lang.size());
    }

  private:
    UCollator* vergleicher_ = nullptr;
};

// The numbers of `schluessel` sorted by the keys (bytes ending in a zero), equal keys in
// ascending number: each part sorts a stretch, then neighbouring stretches are merged, pairs side
// by side. The first eight bytes of each key stand beside its number, so that most comparisons
// need not fetch the key.
Deutschfolge nachSchluesselnOrdnen(const std::vector<const std::uint8_t*>& schluessel) {
    struct Eintrag {
        std::uint64_t vorne;  // the key's first eight bytes, big-endian (zeros behind its end)
        std::int32_t nummer;
    };
    const auto vergleich = [&](const Eintrag& a, const Eintrag& b) {
        if (a.vorne != b.vorne) {
            return a.vorne < b.vorne ? -1 : 1;
        }
        return std::strcmp(
            reinterpret_cast<const char*>(schluessel[static_cast<std::size_t>(a.nummer)]),
            reinterpret_cast<const char*>(schluessel[static_cast<std::size_t>(b.nummer)]));
    };
    const auto vor = [&](const Eintrag& a, const Eintrag& b) {
        const int v = vergleich(a, b);
        return v < 0 || (v == 0 && a.nummer < b.nummer);
    };
    std::vector<Eintrag> folge(schluessel.size());
    for (std::size_t i = 0; i < folge.size(); ++i) {
        std::uint64_t vorne = 0;
        const std::uint8_t* k = schluessel[i];
        bool ende = false;
        for (int j = 0; j < 8; ++j) {
            ende = ende || k[j] == 0;
            vorne = (vorne << 8) | (ende ? 0 : k[j]);
        }
        folge[i] = {vorne, static_cast<std::int32_t>(i)};
    }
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
    Deutschfolge ergebnis;
    ergebnis.folge.resize(folge.size());
    ergebnis.gleichVorher.assign(folge.size(), 0);
    for (std::size_t i = 0; i < folge.size(); ++i) {
        ergebnis.folge[i] = folge[i].nummer;
        ergebnis.gleichVorher[i] = i > 0 && vergleich(folge[i - 1], folge[i]) == 0;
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
                           const std::function<std::string_view(std::int64_t)>& text,
                           const std::vector<std::int32_t>* lesefolge) {
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(anzahl, 0));
    if (lesefolge && lesefolge->size() != n) {
        lesefolge = nullptr;
    }
    // The keys are made side by side, each part with a collator and a store of its own, the
    // texts taken in the order they lie in memory; the stores stay until the sort has ended.
    const unsigned teile = TeileFuer(n, JeTeilMindestens);
    std::vector<Schluesselablage> ablagen(teile);
    std::vector<const std::uint8_t*> schluessel(n);
    const auto& tafel = zeichentafel();
    Nebeneinander(teile).Ausfuehren([&](unsigned t) {
        const Icuvergleicher v;
        std::array<char16_t, 256> zeichen{};
        for (std::size_t k = n * t / teile; k < n * (t + 1) / teile; ++k) {
            const std::size_t i = lesefolge ? static_cast<std::size_t>((*lesefolge)[k]) : k;
            const std::string_view s = text(static_cast<std::int64_t>(i));
            const std::size_t laenge = std::min(s.size(), zeichen.size());
            for (std::size_t j = 0; j < laenge; ++j) {
                zeichen[j] = tafel[static_cast<unsigned char>(s[j])];
            }
            schluessel[i] =
                v.Schluessel(ablagen[t], zeichen.data(), static_cast<std::int32_t>(laenge));
        }
    });
    return nachSchluesselnOrdnen(schluessel);
}

Deutschfolge DeutschOrdnen(const std::vector<QString>& texte) {
    const Icuvergleicher v;
    Schluesselablage ablage;
    std::vector<const std::uint8_t*> schluessel;
    schluessel.reserve(texte.size());
    for (const QString& t : texte) {
        schluessel.push_back(v.Schluessel(ablage, reinterpret_cast<const char16_t*>(t.utf16()),
                                          static_cast<std::int32_t>(t.size())));
    }
    return nachSchluesselnOrdnen(schluessel);
}

}  // namespace folian
