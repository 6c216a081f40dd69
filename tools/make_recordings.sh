#!/bin/bash
# Regenerates everything in ResourceFiles/ that ships with the game: one MP3 per word of
# the Dolch lists and word families in tools/wordlists/, the names of the 26 letters
# (Letters/a.mp3 to z.mp3, outside MP3Files/ so that they never enter the word pool),
# the two sound effects, and the three text files (family list and the default choices
# of a fresh install).
#
#     tools/make_recordings.sh           # everything
#     tools/make_recordings.sh letters   # only the letter names
#
# Needs: the built game (build/vantix-zorbel, or the program named by ZORBEL_RECORDER),
# festival with the voice festvox-us-slt-hts, sox, lame.
# The output is byte-identical from run to run: the voice and sox run with fixed seeds
# (sox -R), and lame writes no ID3 tag and no ReplayGain value.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
lists="$root/tools/wordlists"
out="$root/ResourceFiles"
# The built game, whose recorder speaks and encodes the words.
recorder=${ZORBEL_RECORDER:-$root/build/vantix-zorbel}

# Settings of the sound effects; the words' own are in the recorder.
sampleRate=22050
bitRate=40             # kbit/s, constant, mono

dolchFolders=(PREKDolch KDolch GRADE1Dolch GRADE2Dolch GRADE3Dolch)

if [ ! -x "$recorder" ]; then
    echo "make_recordings: build the game first (cmake --build build --target vantix-zorbel)" >&2
    exit 1
fi
for tool in festival sox lame awk; do
    command -v "$tool" >/dev/null || { echo "make_recordings: $tool is missing" >&2; exit 1; }
done
if ! ls -d /usr/share/festival/voices/*/cmu_us_slt_arctic_hts >/dev/null 2>&1; then
    echo "make_recordings: the festival voice cmu_us_slt_arctic_hts (festvox-us-slt-hts) is missing" >&2
    exit 1
fi

# The recorder reads its pronunciation fixes from the data beside it, copied at build.
besideRecorder="$(dirname "$recorder")/ResourceFiles/Pronunciations.txt"
if [ -f "$besideRecorder" ] && ! cmp -s "$besideRecorder" "$out/Pronunciations.txt"; then
    echo "make_recordings: rebuild the game: its Pronunciations.txt differs from ResourceFiles/" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mp3" "$work/fx" "$work/letters"

# The name of each letter, in the words' voice, made by the same recorder. The voice reads
# a lone letter by its name ("b" as "bee", "w" as "double-u"); "a", which it would read as
# the article, takes its letter name from the pronunciation fixes.
makeLetters() {
    "$recorder" --record-words "$work/letters" {a..z} >/dev/null
    rm -rf "$out/Letters"
    mkdir -p "$out/Letters"
    cp "$work/letters/"?.mp3 "$out/Letters/"
    echo "make_recordings: $(find "$out/Letters" -name '*.mp3' | wc -l) letter names in $out/Letters"
}
if [ "${1:-}" = letters ]; then
    makeLetters
    exit 0
fi

# Prints a list file's words, one per line, without comments and blank lines, and
# leaves out (with a note) any word the letter tiles a-z cannot spell in eight slots.
readWords() {
    tr -d '\r' | sed -e 's/#.*//' | tr 'A-Z' 'a-z' | tr -s ' \t' '\n\n' | sed '/^$/d' |
        while read -r word; do
            if [[ $word =~ ^[a-z]{1,8}$ ]]; then
                echo "$word"
            else
                echo "make_recordings: skipping \"$word\": not 1 to 8 letters a-z" >&2
            fi
        done
}

# Writes its arguments as lines ending in CR LF; no argument gives an empty file.
writeCrLf() {
    local file=$1
    shift
    : >"$file"
    local line
    for line in "$@"; do
        printf '%s\r\n' "$line" >>"$file"
    done
}

# ---- Collect the words -------------------------------------------------------------

familyNames=()
defaultFamilies=()
declare -A folderWords
while IFS= read -r line; do
    line=${line%$'\r'}
    [[ -z ${line// /} || $line == \#* ]] && continue
    name=${line%%:*}
    if [[ $name == \** ]]; then
        name=${name#\*}
        defaultFamilies+=("$name")
    fi
    if [[ $name =~ [/\\:\*\?\"\<\>\|] || ${#name} -gt 16 ]]; then
        echo "make_recordings: family name \"$name\" is too long or not a valid folder name" >&2
        exit 1
    fi
    familyNames+=("$name")
    folderWords[$name]=$(echo "${line#*:}" | readWords)
done <"$lists/families.txt"

for folder in "${dolchFolders[@]}"; do
    folderWords[$folder]=$(readWords <"$lists/dolch/$folder.txt")
done

allWords=$(for folder in "${!folderWords[@]}"; do echo "${folderWords[$folder]}"; done | sort -u)
echo "make_recordings: $(echo "$allWords" | wc -l) distinct words in $((${#familyNames[@]} + 5)) folders"

# ---- Speak every distinct word once ------------------------------------------------

# The game's own recorder makes every word: the voice, its rate, the pronunciation fixes
# (read from the built game's ResourceFiles/Pronunciations.txt, a copy of the source's),
# and the trimming, levelling and encoding live there once, so that the shipped
# recordings and the families an adult makes in the game sound alike.
"$recorder" --record-words "$work/mp3" $allWords >/dev/null

encode() {
    lame --quiet --noreplaygain -m m -b "$bitRate" --cbr -q 2 "$1" "$2"
}

# ---- Sound effects -----------------------------------------------------------------

fx="$work/fx"
synth() { sox -R -n -r "$sampleRate" -c 1 -b 16 "$@"; }

# Chime: two bell-like notes a fifth apart (C6, then G6 90 ms later), each a
# fundamental with two weaker harmonics that die away faster, a 3 ms attack and an
# exponential decay. sox has no exponential envelope, so awk computes the samples
# and hands them over in sox's text format (.dat).
awk -v rate="$sampleRate" 'BEGIN {
    pi = 3.14159265358979
    dur = 0.34
    n = int(dur * rate)
    print "; Sample Rate " rate
    print "; Channels 1"
    split("1046.50 1567.98", freq, " ")
    split("0 0.09", onset, " ")
    for (i = 0; i < n; ++i) {
        t = i / rate
        v = 0
        for (k = 1; k <= 2; ++k) {
            u = t - onset[k]
            if (u < 0)
                continue
            attack = u < 0.003 ? u / 0.003 : 1
            f = freq[k]
            v += attack * (0.60 * exp(-u / 0.10) * sin(2 * pi * f * u) \
                         + 0.20 * exp(-u / 0.05) * sin(2 * pi * 2 * f * u) \
                         + 0.07 * exp(-u / 0.03) * sin(2 * pi * 3 * f * u))
        }
        # The tail is faded to zero over the last 20 ms, so the file ends in silence.
        if (t > dur - 0.02)
            v *= (dur - t) / 0.02
        printf "%.7f %.6f\n", t, v / 2
    }
}' >"$fx/chime.dat"
sox -R "$fx/chime.dat" -b 16 "$fx/chime.wav" norm -3
encode "$fx/chime.wav" "$work/correct.mp3"

# Applause: a crowd of clappers, each clapping about four to five times a second with a
# little jitter. A clap is a 40 ms burst of band-passed noise with a sharp decay; six
# variants at different centre frequencies keep the crowd from sounding like one hand.
centres=(900 1200 1500 1800 2200 2700)
for i in "${!centres[@]}"; do
    synth "$fx/clap$i.wav" synth 0.04 whitenoise \
        sinc -n 64 "$((centres[i] * 6 / 10))-$((centres[i] * 14 / 10))" \
        fade l 0.001 -0 0.039 norm -1
done
# Seeded with a constant, so the crowd claps the same way every run.
awk -v clappers=16 -v dur=2.0 -v variants=${#centres[@]} 'BEGIN {
    srand(20240601)
    for (c = 0; c < clappers; ++c) {
        t = rand() * 0.25
        period = 0.19 + rand() * 0.09
        while (t < dur - 0.05) {
            printf "%d %.4f %.2f\n", int(rand() * variants), t, 0.5 + rand() * 0.5
            t += period * (0.85 + rand() * 0.3)
        }
    }
}' >"$fx/events.txt"
n=0
mixInputs=()
while read -r variant start volume; do
    sox -R "$fx/clap$variant.wav" "$fx/event$n.wav" pad "$start" 0 vol "$volume"
    mixInputs+=(-v 0.3 "$fx/event$n.wav")
    n=$((n + 1))
done <"$fx/events.txt"
# A soft noise bed fills the gaps between the claps, as a room full of hands does.
synth "$fx/bed.wav" synth 2.0 pinknoise sinc 500-4000 vol 0.15
sox -R -m "${mixInputs[@]}" -v 1 "$fx/bed.wav" "$fx/applause.wav" \
    trim 0 2.0 fade q 0.15 -0 0.6 norm -3
encode "$fx/applause.wav" "$work/applause.mp3"

# ---- Write the shipped folder ------------------------------------------------------

rm -rf "$out/MP3Files"
mkdir -p "$out/MP3Files"
for folder in "${dolchFolders[@]}" "${familyNames[@]}"; do
    mkdir -p "$out/MP3Files/$folder"
    for word in ${folderWords[$folder]}; do
        cp "$work/mp3/$word.mp3" "$out/MP3Files/$folder/$word.mp3"
    done
done
cp "$work/correct.mp3" "$work/applause.mp3" "$out/"
makeLetters
writeCrLf "$out/WordFamilies.txt" "${familyNames[@]}"
writeCrLf "$out/SavedData.txt" "${defaultFamilies[@]}"
# A fresh install starts with the Pre-K list on and the four others off.
writeCrLf "$out/DolchLists.txt" ON OFF OFF OFF OFF

echo "make_recordings: $(find "$out/MP3Files" -name '*.mp3' | wc -l) recordings," \
    "$(du -sb "$out" | cut -f1) bytes in $out"
