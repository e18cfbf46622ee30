// SPDX-License-Identifier: GPL-3.0-or-later
#include <deque>

#include "austausch/Formatfehler.h"
#include "austausch/Xmlscanner.h"
#include "austausch/marc21/Marc21Leser.h"

namespace folian::austausch {

namespace {

bool sruNamensraum(std::string_view ns) {
    return ns.starts_with("http://www.loc.gov/zing/srw") ||
           ns.starts_with("http://docs.oasis-open.org/ns/search-ws/");
}

char zeichen(std::string_view text, char vorgabe) {
    return text.size() == 1 ? text[0] : vorgabe;
}

}  // namespace

struct MarcXmlLeser::Zustand {
    explicit Zustand(Bytequelle& quelle) : xml(quelle) {}

    Xmlscanner xml;
    std::optional<std::int64_t> treffer;
    std::vector<std::string> diagnosen;
    std::deque<Marc21Satz> vorrat;  // records of an SRU response packed as text
    std::int64_t nummer = 0;
    bool fertig = false;

    // Where the reader stands inside a MARC record.
    enum class Ort { Draussen, Satz, Leader, Kontrollfeld, Datenfeld, Unterfeld };
    Ort ort = Ort::Draussen;
    std::string leader;
    std::string text;  // an SRU element's text (numberOfRecords, a message, packed records)
    enum class Sru { Nichts, Trefferzahl, Meldung, Daten };
    Sru sru = Sru::Nichts;
    std::string fehler;  // a damaged field of the record at hand
};

MarcXmlLeser::MarcXmlLeser(Bytequelle& quelle)
    : quelle_(quelle), z_(std::make_unique<Zustand>(quelle)) {}

MarcXmlLeser::~MarcXmlLeser() = default;

std::optional<std::int64_t> MarcXmlLeser::Trefferzahl() const {
    return z_->treffer;
}

const std::vector<std::string>& MarcXmlLeser::Diagnosen() const {
    return z_->diagnosen;
}

bool MarcXmlLeser::Naechster(Marc21Satz& satz, std::string& fehler) {
    fehler.clear();
    Zustand& z = *z_;
    if (!z.vorrat.empty()) {
        satz = std::move(z.vorrat.front());
        z.vorrat.pop_front();
        return true;
    }
    if (z.fertig) {
        return false;
    }
    Xmlscanner& xml = z.xml;
    using Ort = Zustand::Ort;
    for (;;) {
        switch (xml.Naechstes()) {
            case Xmlscanner::Art::Anfang: {
                const std::string_view name = xml.Name();
                if (z.ort == Ort::Draussen || z.ort == Ort::Satz) {
                    if (name == "record" && !sruNamensraum(xml.Namensraum())) {
                        satz.Leeren();
                        satz.nummer = ++z.nummer;
                        z.ort = Ort::Satz;
                        z.fehler.clear();
                        break;
                    }
                    if (z.ort == Ort::Satz && (name == "recordData" || name == "recordSchema" ||
                                               name == "recordPacking")) {
                        // The record was the wrapper of a server's response without a
                        // namespace; the MARC record is inside it.
                        --z.nummer;
                        z.ort = Ort::Draussen;
                    }
                }
                if (z.ort == Ort::Draussen) {
                    z.text.clear();
                    if (name == "numberOfRecords") {
                        z.sru = Zustand::Sru::Trefferzahl;
                    } else if (name == "message" || name == "details") {
                        z.sru = Zustand::Sru::Meldung;
                    } else if (name == "recordData") {
                        z.sru = Zustand::Sru::Daten;
                    } else {
                        z.sru = Zustand::Sru::Nichts;
                    }
                    break;
                }
                if (z.ort == Ort::Satz && name == "leader") {
                    z.leader.clear();
                    z.ort = Ort::Leader;
                } else if (z.ort == Ort::Satz && name == "controlfield") {
                    satz.Kontrollfeld(xml.Attribut("tag"), {});
                    z.ort = Ort::Kontrollfeld;
                } else if (z.ort == Ort::Satz && name == "datafield") {
                    const std::string_view tag = xml.Attribut("tag");
                    if (tag.size() != 3 && z.fehler.empty()) {
                        z.fehler = "Ein Datenfeld hat das ungültige Kennzeichen \"" +
                                   std::string(tag) + "\".";
                    }
                    satz.Datenfeld(tag, zeichen(xml.Attribut("ind1"), ' '),
                                   zeichen(xml.Attribut("ind2"), ' '));
                    z.ort = Ort::Datenfeld;
                } else if (z.ort == Ort::Datenfeld && name == "subfield") {
                    satz.Unterfeld(zeichen(xml.Attribut("code"), '?'), {});
                    z.ort = Ort::Unterfeld;
                }
                // Anything else inside a record (another program's extensions) is passed over.
                break;
            }
            case Xmlscanner::Art::Text:
                switch (z.ort) {
                    case Ort::Leader:
                        z.leader += xml.Text();
                        break;
                    case Ort::Kontrollfeld:
                    case Ort::Unterfeld:
                        satz.DatenAnhaengen(xml.Text());
                        break;
                    case Ort::Draussen:
                        if (z.sru != Zustand::Sru::Nichts) {
                            z.text += xml.Text();
                        }
                        break;
                    default:
                        break;
                }
                break;
            case Xmlscanner::Art::Ende: {
                const std::string_view name = xml.Name();
                switch (z.ort) {
                    case Ort::Leader:
                        if (name == "leader") {
                            satz.LeaderSetzen(z.leader);
                            z.ort = Ort::Satz;
                        }
                        break;
                    case Ort::Kontrollfeld:
                        if (name == "controlfield") {
                            z.ort = Ort::Satz;
                        }
                        break;
                    case Ort::Unterfeld:
                        if (name == "subfield") {
                            z.ort = Ort::Datenfeld;
                        }
                        break;
                    case Ort::Datenfeld:
                        if (name == "datafield") {
                            z.ort = Ort::Satz;
                        }
                        break;
                    case Ort::Satz:
                        if (name == "record") {
                            z.ort = Ort::Draussen;
                            // XML is Unicode, whatever the copied leader says.
                            satz.UnicodeSetzen(true);
                            if (!z.fehler.empty()) {
                                fehler = "Datensatz " + std::to_string(satz.nummer) + " (Zeile " +
                                         std::to_string(xml.Zeile()) + "): " + z.fehler;
                            }
                            return true;
                        }
                        break;
                    case Ort::Draussen:
                        if (z.sru == Zustand::Sru::Trefferzahl && name == "numberOfRecords") {
                            try {
                                z.treffer = std::stoll(z.text);
                            } catch (const std::exception&) {
                            }
                        } else if (z.sru == Zustand::Sru::Meldung &&
                                   (name == "message" || name == "details")) {
                            if (!z.text.empty()) {
                                z.diagnosen.push_back(z.text);
                            }
                        } else if (z.sru == Zustand::Sru::Daten && name == "recordData" &&
                                   z.text.find('<') != std::string::npos) {
                            // recordPacking "string": the record is escaped text.
                            const std::string gepackt = std::move(z.text);
                            Speicherquelle innen(gepackt, quelle_.Name());
                            MarcXmlLeser leser(innen);
                            Marc21Satz innerer;
                            std::string innererFehler;
                            try {
                                while (leser.Naechster(innerer, innererFehler)) {
                                    innerer.nummer = ++z.nummer;
                                    z.vorrat.push_back(std::move(innerer));
                                }
                            } catch (const Formatfehler& f) {
                                xml.Fehler(std::string("Ein als Text verpackter Datensatz ist "
                                                       "fehlerhaft: ") +
                                           f.what());
                            }
                        }
                        z.sru = Zustand::Sru::Nichts;
                        z.text.clear();
                        if (!z.vorrat.empty()) {
                            satz = std::move(z.vorrat.front());
                            z.vorrat.pop_front();
                            return true;
                        }
                        break;
                }
                break;
            }
            case Xmlscanner::Art::Dokumentende:
                z.fertig = true;
                return false;
        }
    }
}

}  // namespace folian::austausch
