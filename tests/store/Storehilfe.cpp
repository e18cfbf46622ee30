// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/store/Storehilfe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "store/Kartenpruefung.h"
#include "store/Stoerung.h"

namespace folian::test {

Karteistand StandLesen(const Kartendatei& k) {
    return {DateiLesen(k.krt()),     DateiLesen(k.idx()),     DateiLesen(k.tag()),
            DateiExistiert(k.krt()), DateiExistiert(k.idx()), DateiExistiert(k.tag())};
}

Karteistand Stand(Bytes krt, Bytes idx, Bytes tag) {
    return {std::move(krt), std::move(idx), std::move(tag), true, true, true};
}

void StandSchreiben(const Kartendatei& k, const Karteistand& stand) {
    const auto schreiben = [](const std::string& name, const Bytes& b, bool da) {
        if (da) {
            DateiSchreiben(name, b);
        } else {
            std::remove(name.c_str());
        }
    };
    schreiben(k.krt(), stand.krt, stand.krtDa);
    schreiben(k.idx(), stand.idx, stand.idxDa);
    schreiben(k.tag(), stand.tag, stand.tagDa);
}

Kartendateien Namen(const Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

std::string Probleme(const Kartendatei& k) {
    const Pruefergebnis e = KarteiPruefen(Namen(k));
    std::string text;
    for (const auto& p : e.probleme) {
        text += p + "\n";
    }
    return text;
}

int Fehlercode(const std::function<void()>& aktion) {
    try {
        aktion();
    } catch (const DateiFehler& f) {
        return f.Code();
    }
    return 0;
}

DateiFehler FehlerVon(const std::function<void()>& aktion) {
    try {
        aktion();
    } catch (const DateiFehler& f) {
        return f;
    }
    ADD_FAILURE() << "kein DateiFehler";
    return DateiFehler(0, "");
}

bool AbbruchVor(long n, const std::function<void()>& aktion) {
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind == 0) {
        Stoerung tod;
        tod.todBei = n;
        Dateisystem::StoerungSetzen(tod);
        try {
            aktion();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return false;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "der Kindprozess endete mit einer Ausnahme vor der Operation " << n;
    return true;
}

}  // namespace folian::test
