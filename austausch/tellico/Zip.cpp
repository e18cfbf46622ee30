// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/tellico/Zip.h"

#include <fcntl.h>
#include <zip.h>

#include "austausch/Formatfehler.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Meldefehler.h"

namespace folian::austausch {

namespace {

std::string zipfehler(int code) {
    zip_error_t fehler;
    zip_error_init_with_code(&fehler, code);
    std::string text = zip_error_strerror(&fehler);
    zip_error_fini(&fehler);
    return text;
}

}  // namespace

Zipquelle::Zipquelle(const std::string& datei, const std::string& mitglied)
    : datei_(datei), name_(datei + " (" + mitglied + ")") {
    const int fd = Dateisystem::Oeffnen(datei, O_RDONLY);
    if (fd < 0) {
        SystemfehlerWerfen(datei);
    }
    int fehler = 0;
    archiv_ = zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
    if (archiv_ == nullptr) {
        Dateisystem::Schliessen(fd);
        throw Formatfehler(
            "Die Datei \"" + datei +
            "\" ist kein vollständiges Zip-Archiv; sie ist wohl abgeschnitten oder beschädigt (" +
            zipfehler(fehler) + ").");
    }
    zip_stat_t angaben;
    zip_stat_init(&angaben);
    if (zip_stat(archiv_, mitglied.c_str(), 0, &angaben) != 0) {
        zip_discard(archiv_);
        throw Formatfehler("Das Zip-Archiv \"" + datei + "\" enthält keine Datei \"" + mitglied +
                           "\"; es ist keine Tellico-Sammlung.");
    }
    if ((angaben.valid & ZIP_STAT_SIZE) != 0) {
        groesse_ = angaben.size;
    }
    mitglied_ = zip_fopen(archiv_, mitglied.c_str(), 0);
    if (mitglied_ == nullptr) {
        const std::string grund = zip_strerror(archiv_);
        zip_discard(archiv_);
        throw Formatfehler("Die Datei \"" + mitglied + "\" im Zip-Archiv \"" + datei +
                           "\" lässt sich nicht lesen (" + grund + ").");
    }
}

Zipquelle::~Zipquelle() {
    if (mitglied_ != nullptr) {
        zip_fclose(mitglied_);
    }
    if (archiv_ != nullptr) {
        zip_discard(archiv_);
    }
}

std::size_t Zipquelle::Lesen(char* ziel, std::size_t anzahl) {
    const zip_int64_t n = zip_fread(mitglied_, ziel, anzahl);
    if (n < 0) {
        throw Formatfehler("Die Datei \"" + name_ +
                           "\" lässt sich nicht weiterlesen; das Zip-Archiv ist wohl "
                           "abgeschnitten oder beschädigt (" +
                           std::string(zip_file_strerror(mitglied_)) + ").");
    }
    gelesen_ += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
}

void ZipSchreiben(const std::string& ziel, const std::string& mitglied, const std::string& inhalt) {
    int fehler = 0;
    zip_t* archiv = zip_open(ziel.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (archiv == nullptr) {
        throw Meldefehler("Das Zip-Archiv \"" + ziel + "\" lässt sich nicht anlegen (" +
                          zipfehler(fehler) + ").");
    }
    zip_source_t* quelle = zip_source_file(archiv, inhalt.c_str(), 0, -1);
    const zip_int64_t index =
        quelle == nullptr ? -1 : zip_file_add(archiv, mitglied.c_str(), quelle, ZIP_FL_ENC_UTF_8);
    // The fastest level of deflate: XML of many cards compresses well at any level, and the
    // default level costs four times the time for a few per cent.
    if (index < 0 || zip_set_file_compression(archiv, static_cast<zip_uint64_t>(index),
                                              ZIP_CM_DEFLATE, 1) != 0) {
        const std::string grund = zip_strerror(archiv);
        if (quelle != nullptr && index < 0) {
            zip_source_free(quelle);
        }
        zip_discard(archiv);
        throw Meldefehler("Das Zip-Archiv \"" + ziel + "\" lässt sich nicht schreiben (" + grund +
                          ").");
    }
    if (zip_close(archiv) != 0) {
        const std::string grund = zip_strerror(archiv);
        zip_discard(archiv);
        throw Meldefehler("Das Zip-Archiv \"" + ziel + "\" lässt sich nicht schreiben (" + grund +
                          ").");
    }
}

}  // namespace folian::austausch
