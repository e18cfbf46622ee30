#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/run builds only what it starts, and scripts/test after it configures the build folder
# exactly as scripts/run did, so that neither rebuilds what the other built.
#   SkripteTest.sh QUELLEN BAU
# QUELLEN is the source tree, BAU the configured build folder of this test run.
set -euo pipefail
quellen="$1"
bau="$2"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
fehler=0
falsch() {
    echo "FEHLER: $*" >&2
    fehler=1
}

# 1. The two scripts, with stand-ins for cmake, ctest, clang-format and the program that note
#    how they were called.
mkdir -p "$arbeit/bin" "$arbeit/bau/window"
for werkzeug in cmake ctest clang-format; do
    cat >"$arbeit/bin/$werkzeug" <<EOS
#!/usr/bin/env bash
echo "$werkzeug \$*" >>"$arbeit/aufrufe"
EOS
    chmod +x "$arbeit/bin/$werkzeug"
done
printf '#!/usr/bin/env bash\necho "folian $*" >>"%s/aufrufe"\n' "$arbeit" >"$arbeit/bau/window/folian"
chmod +x "$arbeit/bau/window/folian"

PATH="$arbeit/bin:$PATH" FOLIAN_BUILD="$arbeit/bau" DISPLAY=:99 \
    "$quellen/scripts/run" BUECHER.KRT >/dev/null
PATH="$arbeit/bin:$PATH" FOLIAN_BUILD="$arbeit/bau" \
    "$quellen/scripts/test" >/dev/null

konfiguration=()
while IFS= read -r zeile; do
    konfiguration+=("$zeile")
done < <(grep -E "^cmake -S " "$arbeit/aufrufe")
if [ "${#konfiguration[@]}" -ne 2 ]; then
    falsch "zwei Konfigurationen erwartet, gefunden: ${#konfiguration[@]}"
elif [ "${konfiguration[0]}" != "${konfiguration[1]}" ]; then
    falsch "scripts/run und scripts/test konfigurieren verschieden:"
    printf '  %s\n' "${konfiguration[@]}" >&2
fi
bauten="$(grep -E "^cmake --build " "$arbeit/aufrufe" || true)"
if ! sed -n 1p <<<"$bauten" | grep -q -- "--target programm"; then
    falsch "scripts/run baut nicht nur das Ziel programm: $(sed -n 1p <<<"$bauten")"
fi
if sed -n 2p <<<"$bauten" | grep -q -- "--target"; then
    falsch "scripts/test baut nicht alles: $(sed -n 2p <<<"$bauten")"
fi
grep -q "^folian BUECHER.KRT$" "$arbeit/aufrufe" || falsch "scripts/run gibt die Argumente nicht weiter"
grep -q "^ctest " "$arbeit/aufrufe" || falsch "scripts/test ruft ctest nicht auf"

# 2. The target "programm" of the real build folder: the two programs, the help file and the
#    sample card file, and nothing of the tests or benchmarks.
befehle="$(ninja -C "$bau" -t commands programm)"
for noetig in "window/folian" "cli/kartei" "folian.hlp" "BUECHER.KRT"; do
    grep -q -- "$noetig" <<<"$befehle" || falsch "das Ziel programm baut $noetig nicht"
done
if grep -E -q "(^| )(tests|bench|fuzz)/" <<<"$befehle"; then
    falsch "das Ziel programm baut Tests, Benchmarks oder Fuzz-Ziele mit:"
    grep -E "(^| )(tests|bench|fuzz)/" <<<"$befehle" | head -5 >&2
fi
exit "$fehler"
