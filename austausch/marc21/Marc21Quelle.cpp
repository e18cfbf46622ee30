// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/marc21/Marc21Quelle.h"

#include "austausch/marc21/Marc21Abbildung.h"

namespace folian::austausch {

Marc21Quelle::Marc21Quelle(const std::string& datei, bool xml) : datei_(datei) {
    if (xml) {
        leser_ = std::make_unique<MarcXmlLeser>(datei_);
    } else {
        leser_ = std::make_unique<Iso2709Leser>(datei_);
    }
}

bool Marc21Quelle::Naechster(Quellsatz& satz) {
    if (!leser_->Naechster(satz_, fehler_)) {
        if (auto* xml = dynamic_cast<MarcXmlLeser*>(leser_.get());
            xml != nullptr && !xml->Diagnosen().empty() && hinweise_.empty()) {
            for (const std::string& d : xml->Diagnosen()) {
                hinweise_.push_back("Der Katalog meldet: " + d);
            }
        }
        return false;
    }
    if (!fehler_.empty()) {
        satz.Leeren();
        satz.fehler = fehler_;
        return true;
    }
    Marc21Abbilden(satz_, satz);
    return true;
}

}  // namespace folian::austausch
