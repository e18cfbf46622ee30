#include "Dateinamen.h"

namespace folian {

Kartendateien NamenAusDatendatei(const std::string& datendatei) {
    const std::string basis =
        datendatei.size() >= 4 ? datendatei.substr(0, datendatei.size() - 4) : std::string{};
    return {datendatei, basis + ".IDX", basis + ".TAG"};
}

Kartendateien NamenAusNeuemNamen(const std::string& name) {
    return {name + ".KRT", name + ".IDX", name + ".TAG"};
}

std::string AsciiGross(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace folian
