#!/bin/sh
# Times the whole quotary-cli process on a 64 MiB SQL-like text against
#   tr -d '\r'  - one pass over the same bytes, the practical floor, and
#   a sed pipeline doing the same quoting - the obvious alternative,
# checks that the sed pipeline's output equals ours, and prints the ratios.
# It also times quotary-cli reading the same text from a pipe, which it cannot
# map and must read in pieces, against reading it from the file; then the way
# back (--reverse) on the declaration just made, which must give the text as
# Generate quoted it, against the way there. Last, the heaviest output
# options (literals of at most 80 characters, non-ASCII characters as codes)
# on the same text and on one with words beyond ASCII; their way back must
# give the same text as the defaults' way back.
# Usage: bench/cli-vs-peers.sh [build-folder] [size-MiB] [runs]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
size=${2:-64}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 "$here/make-sql-text.py" "$size" input.txt
input_bytes=$(stat -c %s input.txt)
printf 'input: %s bytes, %s lines\n' "$input_bytes" "$(wc -l <input.txt)"

# The filter reads an empty settings file, so only its options count.
printf '[Config]\r\n' >settings.ini
cat >cli.sh <<CLI
"$build/bin/quotary-cli" --settings=settings.ini -n MyString -b value -p 2 input.txt
CLI
cat >pipe.sh <<PIPE
cat input.txt | "$build/bin/quotary-cli" --settings=settings.ini -n MyString -b value -p 2
PIPE
cat >tr.sh <<'TR'
tr -d '\r' <input.txt
TR
cat >sed.sh <<'SED'
tr -d '\r' <input.txt | sed \
    -e 's/[[:space:]]*$//' -e 's/\t/        /g' -e "s/'/''/g" -e "s/^..*$/'&'/" \
    -e '$!s/$/#13#10 +/' -e '$s/$/;/' \
    -e '1s/^/  MyString := /' -e '1!s/^/              /'
SED

sh cli.sh >cli.out
sh sed.sh >sed.out
if ! cmp -s cli.out sed.out; then
    echo "the sed pipeline's output differs from quotary-cli's" >&2
    exit 1
fi
sh pipe.sh >pipe.out
if ! cmp -s cli.out pipe.out; then
    echo "quotary-cli's output from a pipe differs from its output from the file" >&2
    exit 1
fi

# The way back: trailing blanks gone, tabs as eight spaces, LF line ends.
cat >reverse.sh <<REVERSE
"$build/bin/quotary-cli" --reverse cli.out
REVERSE
tr -d '\r' <input.txt | sed -e 's/[[:space:]]*$//' -e 's/\t/        /g' >text.expected
sh reverse.sh >reverse.out
if ! cmp -s reverse.out text.expected; then
    echo "quotary-cli --reverse does not give the quoted text back" >&2
    exit 1
fi
declaration_bytes=$(stat -c %s cli.out)

# The heaviest options, on the SQL text and on one with words beyond ASCII.
python3 "$here/make-sql-text.py" "$size" utf8.txt utf8
for text in input utf8; do
    cat >"heavy-$text.sh" <<HEAVY
"$build/bin/quotary-cli" --settings=settings.ini -n MyString -b value -p 2 \\
    --max-literal=80 --escape=non-ascii $text.txt
HEAVY
    sh "heavy-$text.sh" | "$build/bin/quotary-cli" --reverse >"heavy-$text.back"
    "$build/bin/quotary-cli" --settings=settings.ini "$text.txt" |
        "$build/bin/quotary-cli" --reverse >"plain-$text.back"
    if ! cmp -s "heavy-$text.back" "plain-$text.back"; then
        echo "the heaviest options' way back differs from the defaults' on $text.txt" >&2
        exit 1
    fi
done

# Best of $runs: seconds, and peak resident size in KiB.
measure() { python3 "$here/best-time.py" "$runs" "sh $1"; }

set -- $(measure cli.sh)
cli_time=$1 cli_rss=$2
set -- $(measure pipe.sh)
pipe_time=$1 pipe_rss=$2
set -- $(measure tr.sh)
tr_time=$1
set -- $(measure sed.sh)
sed_time=$1
set -- $(measure reverse.sh)
reverse_time=$1 reverse_rss=$2
set -- $(measure heavy-input.sh)
heavy_time=$1
set -- $(measure heavy-utf8.sh)
heavy_utf8_time=$1

awk -v c="$cli_time" -v t="$tr_time" -v s="$sed_time" -v rss="$cli_rss" -v n="$input_bytes" \
    -v p="$pipe_time" -v prss="$pipe_rss" \
    -v r="$reverse_time" -v rrss="$reverse_rss" -v d="$declaration_bytes" \
    -v h="$heavy_time" -v hu="$heavy_utf8_time" 'BEGIN {
    printf "quotary-cli   %7.4f s   peak %7.1f MiB\n", c, rss / 1024
    printf "  from a pipe %7.4f s   peak %7.1f MiB\n", p, prss / 1024
    printf "tr -d \\r      %7.4f s\n", t
    printf "sed pipeline  %7.4f s\n", s
    printf "quotary-cli / tr:         %5.2fx  (target: at most 3x)\n", c / t
    printf "sed pipeline / quotary:   %5.1fx  (target: at least 30x)\n", s / c
    printf "peak memory / input size: %5.2fx  (target: at most 3x)\n", rss * 1024 / n
    printf "pipe / file:              %5.2fx  (target: at most 1.5x)\n", p / c
    printf "\nthe way back, on the %.1f MiB declaration:\n", d / 1048576
    printf "quotary-cli -r %7.4f s   peak %7.1f MiB\n", r, rrss / 1024
    printf "reverse / generate:       %5.2fx  (target: at most 1x)\n", r / c
    printf "reverse / tr:             %5.2fx\n", r / t
    printf "peak memory / declaration: %4.2fx  (target: at most 2x)\n", rrss * 1024 / d
    printf "\nliterals of 80, non-ASCII as codes:\n"
    printf "quotary-cli   %7.4f s   (%.2fx the defaults)\n", h, h / c
    printf "  UTF-8 text  %7.4f s\n", hu
}'
