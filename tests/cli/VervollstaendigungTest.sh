#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of kartei, loaded as bash-completion loads it, completes the subcommands,
# each one's options and their values, and card files (*.KRT in any case) where a card file is
# expected.
#   VervollstaendigungTest.sh VERVOLLSTAENDIGUNG KARTEI
set -uo pipefail
skript="$(realpath "$1")"
programm="$(realpath "$2")"
if [ ! -r /usr/share/bash-completion/bash_completion ]; then
    echo "bash-completion fehlt (scripts/einrichten installiert es)" >&2
    exit 1
fi
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$skript"
PATH="$(dirname "$programm"):$PATH"
ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
cd "$ordner" || exit 1
touch ROMANE.KRT Lyrik.krt Krimi.Krt ROMANE.IDX notiz.txt
mkdir Sicherungen

fehler=0
# Completes the command line $1 (the cursor at its end) and compares the sorted offers with $2.
pruefe() {
    local zeile="$1" erwartet="$2"
    COMP_LINE="$zeile"
    COMP_POINT=${#zeile}
    read -ra COMP_WORDS <<<"$zeile"
    [[ $zeile == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _kartei kartei "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local bekommen
    bekommen="$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -s -d ' ')"
    if [ "$bekommen" != "$erwartet" ]; then
        echo "FEHLER: \"$zeile\": erwartet \"$erwartet\", bekommen \"$bekommen\"" >&2
        fehler=1
    fi
}

pruefe "kartei ex" "export"
pruefe "kartei p" "pruefen"
pruefe "kartei -" "--help"
pruefe "kartei hilfe zu" "zurueckholen"
pruefe "kartei export " "Krimi.Krt Lyrik.krt ROMANE.KRT Sicherungen"
pruefe "kartei pruefen R" "ROMANE.KRT"
pruefe "kartei import " "Krimi.Krt Lyrik.krt ROMANE.IDX ROMANE.KRT Sicherungen notiz.txt"
pruefe "kartei import notiz.txt " "Krimi.Krt Lyrik.krt ROMANE.KRT Sicherungen"
pruefe "kartei sichern ROMANE.KRT " "Sicherungen"
pruefe "kartei export ROMANE.KRT aus.asc --" \
    "--anfuehrungszeichen --help --kodierung --rfc4180 --trenner"
pruefe "kartei export ROMANE.KRT aus.asc --trenner " "komma semikolon tab"
pruefe "kartei export ROMANE.KRT aus.asc --kodierung u" "utf-8"
pruefe "kartei export ROMANE.KRT aus.asc --kodierung=w" "windows-1252"
pruefe "kartei suche ROMANE.KRT Fontane --feld " \
    "alle autor band bemerkung exakt isbn matchcode sachgebiet titel verlag"
pruefe "kartei ausleihen ROMANE.KRT --st" "--stichtag"
# After an option with a value the next plain argument is still the card file.
pruefe "kartei export --trenner tab " "Krimi.Krt Lyrik.krt ROMANE.KRT Sicherungen"
# The tool itself is found in every prefix: complete is set for the name.
complete -p kartei | grep -q -- "-F _kartei" || {
    echo "FEHLER: complete -F _kartei kartei fehlt" >&2
    fehler=1
}
exit "$fehler"
