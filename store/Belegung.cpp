// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Belegung.h"

#include <cerrno>
#include <random>

#include "store/Dateisystem.h"

namespace folian {

namespace {

std::mutex& zeitensperre() {
    static std::mutex m;
    return m;
}
Sperrzeiten& zeiten() {
    static Sperrzeiten z;
    return z;
}

std::string uebernahmedatei(const std::string& sperrdatei) {
    return sperrdatei + ".uebernahme";
}

// Errors of an exclusive create that may mean that the file exists: EEXIST, and EPERM, with
// which sshfs reports the server's refusal of a name that this mount has not seen yet.
bool vielleichtVorhanden(int e) {
    return e == EEXIST || e == EPERM;
}

int zufallsplatz() {
    static std::mutex m;
    static std::minstd_rand zufall{std::random_device{}()};
    const std::lock_guard g(m);
    return static_cast<int>(zufall() % Leserplaetze);
}

}  // namespace

void SperrzeitenSetzen(const Sperrzeiten& z) {
    const std::lock_guard g(zeitensperre());
    zeiten() = z;
}

Sperrzeiten AktuelleSperrzeiten() {
    const std::lock_guard g(zeitensperre());
    return zeiten();
}

std::string Schreiberdatei(const std::string& sperrdatei) {
    return sperrdatei + ".schreiber";
}

std::string Leserdatei(const std::string& sperrdatei, int platz) {
    return sperrdatei + ".leser" + std::to_string(platz);
}

// What a look at one lock file found.
struct Belegung::Befund {
    enum { Frei, Belegt, Fehler } fund = Frei;  // Fehler: there, or not to tell, but unreadable
    std::string text;
    std::optional<Sperrhalter> halter;
};

Belegung::Befund Belegung::ansehen(const std::string& name) {
    Belegung::Befund b;
    errno = 0;
    const auto text = Dateisystem::BelegungLesen(name, Sperrhalter::Laenge);
    if (!text) {
        b.fund =
            errno == ENOENT || errno == ENOTDIR ? Belegung::Befund::Frei : Belegung::Befund::Fehler;
        return b;
    }
    b.fund = Belegung::Befund::Belegt;
    b.text = *text;
    b.halter = SperrhalterAusText(*text);
    return b;
}

Belegung::Belegung(std::string sperrdatei) : sperrdatei_(std::move(sperrdatei)) {}

Belegung::~Belegung() {
    Freigeben();
}

bool Belegung::Verloren() const {
    const std::lock_guard g(m_);
    return verloren_;
}

Belegung::Ergebnis Belegung::Nehmen(bool lesen, Uhr::time_point frist) {
    {
        const std::lock_guard g(m_);
        if (schreiber_ || (lesen && leser_)) {
            return Ergebnis::Gehalten;
        }
    }
    frist_ = frist;
    beobachtet_.clear();
    halter_.clear();
    halterLiest_ = false;
    return lesen ? leserNehmen() : schreiberNehmen();
}

Belegung::Ergebnis Belegung::schreiberNehmen() {
    const Sperrzeiten z = AktuelleSperrzeiten();
    const std::string name = Schreiberdatei(sperrdatei_);
    int ohneDatei = 0;
    for (;;) {
        Sperrhalter ich = EigenerSperrhalter(false);
        if (Dateisystem::BelegungAnlegen(name, SperrhalterText(ich)) == 0) {
            gehaltenAb(Gehaltene{name, std::move(ich), Uhr::now()}, true);
            break;
        }
        const int e = errno;
        if (!vielleichtVorhanden(e)) {
            errno = e;
            return Ergebnis::Unmoeglich;
        }
        const Befund b = ansehen(name);
        if (b.fund == Befund::Frei) {
            // Gone meanwhile, or a name the mount still remembered: at once again. A refusal
            // (EPERM) of a name that is not there is the folder's own.
            if (e == EPERM && ++ohneDatei > 3) {
                errno = e;
                return Ergebnis::Unmoeglich;
            }
            continue;
        }
        // A file that cannot be read (another user's) is held: nothing tells that its holder
        // has gone.
        if (b.fund == Befund::Belegt && verwaist(name, b)) {
            uebernehmen(name, b);
            continue;
        }
        halterMerken(b);
        if (Uhr::now() >= frist_) {
            return Ergebnis::Belegt;
        }
        std::this_thread::sleep_for(z.nachsehen);
    }
    // The readers that were there before finish; new ones wait for this writer.
    std::string eigener;
    {
        const std::lock_guard g(m_);
        eigener = leser_ ? leser_->name : std::string();
    }
    for (int platz = 1; platz <= Leserplaetze; ++platz) {
        const std::string leser = Leserdatei(sperrdatei_, platz);
        if (leser == eigener) {
            continue;
        }
        for (;;) {
            const Befund b = ansehen(leser);
            if (b.fund == Befund::Frei) {
                break;
            }
            if (b.fund == Befund::Belegt && verwaist(leser, b)) {
                uebernehmen(leser, b);
                continue;
            }
            halterMerken(b);
            if (Uhr::now() >= frist_) {
                // A reader's file of this program's own (it was to become the writer) stays.
                std::optional<Uhr::time_point> offen;  // none: a refresh found it taken over
                {
                    const std::lock_guard g(m_);
                    if (schreiber_) {
                        offen = schreiber_->offen;
                        schreiber_.reset();
                    }
                }
                if (offen) {
                    entfernenNach(name, *offen);
                }
                return Ergebnis::Belegt;
            }
            std::this_thread::sleep_for(z.nachsehen);
        }
    }
    return Ergebnis::Gehalten;
}

Belegung::Ergebnis Belegung::leserNehmen() {
    const Sperrzeiten z = AktuelleSperrzeiten();
    const std::string schreiber = Schreiberdatei(sperrdatei_);
    // Whether a writer holds the lock or waits for it (a file that cannot be read, another
    // user's, counts as held: nothing tells that its holder has gone).
    const auto schreiberDa = [&] {
        const Befund b = ansehen(schreiber);
        if (b.fund == Befund::Frei) {
            return false;
        }
        if (b.fund == Befund::Belegt && verwaist(schreiber, b)) {
            uebernehmen(schreiber, b);
            return false;
        }
        halterMerken(b);
        return true;
    };
    for (;; std::this_thread::sleep_for(z.nachsehen)) {
        if (schreiberDa()) {
            if (Uhr::now() >= frist_) {
                return Ergebnis::Belegt;
            }
            continue;
        }
        std::optional<Gehaltene> platz;
        const int anfang = zufallsplatz();
        for (int i = 0; i < Leserplaetze && !platz; ++i) {
            const std::string name = Leserdatei(sperrdatei_, (anfang + i) % Leserplaetze + 1);
            Sperrhalter ich = EigenerSperrhalter(true);
            if (Dateisystem::BelegungAnlegen(name, SperrhalterText(ich)) == 0) {
                platz = Gehaltene{name, std::move(ich), Uhr::now()};
            } else if (!vielleichtVorhanden(errno)) {
                return Ergebnis::Unmoeglich;
            }
        }
        if (!platz) {
            // Every place taken: the readers' files are looked at only now, for one left
            // behind. A reader's file is not opened otherwise while its reader may remove it:
            // a FUSE mount keeps a file removed while another program of it has it open under
            // a hidden name (".fuse_hidden…"), which may stay behind in the folder.
            for (int nummer = 1; nummer <= Leserplaetze; ++nummer) {
                const std::string name = Leserdatei(sperrdatei_, nummer);
                const Befund b = ansehen(name);
                if (b.fund == Befund::Belegt) {
                    if (verwaist(name, b)) {
                        uebernehmen(name, b);
                    } else {
                        halterMerken(b);
                    }
                }
            }
            if (Uhr::now() >= frist_) {
                return Ergebnis::Belegt;
            }
            continue;
        }
        // A writer that came meanwhile goes first.
        if (schreiberDa()) {
            entfernen(platz);
            if (Uhr::now() >= frist_) {
                return Ergebnis::Belegt;
            }
            continue;
        }
        gehaltenAb(std::move(*platz), false);
        return Ergebnis::Gehalten;
    }
}

bool Belegung::verwaist(const std::string& name, const Befund& b) {
    if (b.halter && AufDiesemRechner(*b.halter)) {
        return ProzessBeendet(*b.halter);
    }
    const Sperrzeiten z = AktuelleSperrzeiten();
    const auto jetzt = Uhr::now();
    auto [eintrag, neu] = beobachtet_.try_emplace(name, Beobachtung{b.text, jetzt, jetzt});
    if (!neu && eintrag->second.text != b.text) {
        eintrag->second.text = b.text;  // refreshed: its holder lives
        eintrag->second.seit = jetzt;
    }
    // A file that says nothing readable counts as old: its maker writes it at once.
    const bool alt =
        !b.halter || Weltzeit() - b.halter->zeit > static_cast<std::int64_t>(z.verwaist.count());
    if (!alt) {
        return false;
    }
    const auto seit = eintrag->second.seit;
    if (jetzt - seit >= z.beobachten) {
        return true;
    }
    // Not certain yet: the wait lasts until it is, but for one time of watching from the first
    // look only (a holder that keeps refreshing its file lives, however old its clock reads).
    frist_ = std::max(frist_, eintrag->second.erste + z.beobachten + z.nachsehen);
    return false;
}

void Belegung::uebernehmen(const std::string& name, const Befund& befund) {
    const std::string uebernahme = uebernahmedatei(sperrdatei_);
    const Sperrhalter ich = EigenerSperrhalter(false);
    if (Dateisystem::BelegungAnlegen(uebernahme, SperrhalterText(ich)) != 0) {
        // Another program removes it right now, or died doing so.
        if (vielleichtVorhanden(errno)) {
            const Befund u = ansehen(uebernahme);
            if (u.fund == Befund::Belegt && verwaist(uebernahme, u)) {
                const std::string weg = uebernahme + ".weg-" + ich.kennung;
                if (Dateisystem::BelegungUmbenennen(uebernahme, weg) == 0) {
                    entfernenNach(weg, Uhr::now());
                }
            }
        }
        return;
    }
    const auto angelegt = Uhr::now();
    // Under the takeover's own file no other program removes anything: is it still the file
    // found left behind?
    const Befund jetzt = ansehen(name);
    if (jetzt.fund == Befund::Belegt && jetzt.text == befund.text) {
        const std::string weg = name + ".weg-" + ich.kennung;
        if (Dateisystem::BelegungUmbenennen(name, weg) == 0) {
            const Befund weggelegt = ansehen(weg);
            if (weggelegt.fund == Befund::Belegt && weggelegt.text != befund.text) {
                Dateisystem::BelegungVerknuepfen(weg, name);  // not the one found: back with it
            }
            entfernenNach(weg, Uhr::now());
        }
    }
    beobachtet_.erase(name);
    entfernenNach(uebernahme, angelegt);
}

void Belegung::halterMerken(const Befund& b) {
    if (b.halter) {
        halter_ = SperrhalterBeschreibung(*b.halter);
        halterLiest_ = b.halter->lesen;
    }
}

void Belegung::gehaltenAb(Gehaltene g, bool schreiber) {
    const std::lock_guard l(m_);
    (schreiber ? schreiber_ : leser_) = std::move(g);
    if (!auffrischer_.joinable()) {
        ende_ = false;
        auffrischer_ = std::thread([this] { auffrischen(); });
    }
}

void Belegung::entfernen(std::optional<Gehaltene>& g) {
    if (g) {
        entfernenNach(g->name, g->offen);
        g.reset();
    }
}

void Belegung::entfernenNach(const std::string& name, Uhr::time_point offen) {
    std::this_thread::sleep_until(offen + AktuelleSperrzeiten().nachOeffnen);
    Dateisystem::BelegungEntfernen(name);
}

void Belegung::Freigeben() {
    {
        const std::lock_guard l(m_);
        ende_ = true;
    }
    cv_.notify_all();
    if (auffrischer_.joinable()) {
        auffrischer_.join();
    }
    // The refresh has ended: nothing else touches the held files now.
    entfernen(schreiber_);
    entfernen(leser_);
}

void Belegung::auffrischen() {
    std::unique_lock l(m_);
    for (;;) {
        const auto abstand = AktuelleSperrzeiten().auffrischen;
        if (cv_.wait_for(l, abstand, [this] { return ende_; })) {
            return;
        }
        for (std::optional<Gehaltene>* g : {&schreiber_, &leser_}) {
            if (!*g) {
                continue;
            }
            const Befund b = ansehen((*g)->name);
            if (b.fund == Befund::Fehler) {
                continue;  // the next refresh tries again
            }
            if (b.fund == Befund::Frei || !b.halter || b.halter->kennung != (*g)->halter.kennung) {
                verloren_ = true;
                g->reset();
                continue;
            }
            (*g)->halter.zeit = Weltzeit();
            ++(*g)->halter.auffrischung;
            Dateisystem::BelegungUeberschreiben((*g)->name, SperrhalterText((*g)->halter));
            (*g)->offen = Uhr::now();
        }
    }
}

}  // namespace folian
