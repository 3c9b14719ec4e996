# shellcheck shell=bash
# Byte-for-byte comparison for the suite's shell scripts, sourced by them.
# Needs bash 3.2 or newer and the POSIX tools awk, cat, cmp, head, mktemp, rm,
# sed, tr and wc.

# Shows a file's bytes as text: each line as sed's l command prints it,
# control bytes as \ooo escapes (\r for a carriage return), and $ where a
# line break ends the line, behind a margin that marks with > the line given
# (where the first difference lies). A file of more than 30 lines is shown
# from 10 lines before that line to 10 after it.
show_bytes() {
    local file=$1 line=$2 lines first=1 last
    if [[ ! -s $file ]]; then
        echo "(nothing)"
        return
    fi
    lines=$(wc -l < "$file")
    last=$((lines + 1))
    if ((lines > 30)); then
        first=$((line > 10 ? line - 10 : 1))
        last=$((line + 10))
        echo "(lines $first to $last of $((lines)))"
    fi
    # sed folds a long line into several ending in \; the one that ends the
    # line ends in $.
    sed -n "${first},${last}l" "$file" |
        awk -v line="$line" -v n="$first" '{ print (n == line ? "> " : "  ") $0 } /[$]$/ { ++n }'
}

# compare_run <status> <out> <err> <own> <pause out> <pause err> <pause source>
#
# The check of every run of the program, given the files of its standard
# output and error and its status: status 0; on standard output its own text
# (the file <own>) followed by what the pause program printed there; on
# standard error exactly what the pause program printed there. Prints a
# report of each difference on standard error and returns 1; <pause source>
# names the pause program and how it was run. compare.cmake's compare_run
# is the same check.
compare_run() {
    local status=$1 out=$2 err=$3 own=$4 pause_out=$5 pause_err=$6 pause_source=$7 result=0
    if ((status != 0)); then
        echo "exit status: expected 0, got $(describe_status "$status")" >&2
        result=1
    fi
    compare_bytes "standard error" "$pause_err" "$err" "what $pause_source printed on standard error" || result=1
    if [[ -n $out ]]; then
        local expected
        expected=$(mktemp)
        cat "$own" "$pause_out" > "$expected"
        compare_bytes "standard output" "$expected" "$out" "$own, then what $pause_source printed" || result=1
        rm -f "$expected"
    fi
    return "$result"
}

# describe_status <status>: the exit status, with the signal it stands for
# where a shell reports a death by signal (128 + its number): "153 (SIGXFSZ)".
describe_status() {
    local status=$1 name
    if ((status > 128)) && name=$(kill -l "$((status - 128))" 2> /dev/null); then
        echo "$status (SIG${name#SIG})"
    else
        echo "$status"
    fi
}

# compare_bytes <what> <expected file> <actual file> <where the expectation comes from>
#
# Returns 0 where the two files hold the same bytes. Otherwise prints, on
# standard error, the offset of the first byte that differs (counted from 0)
# and its line, where the expectation comes from, and both texts; returns 1.
compare_bytes() {
    local what=$1 expected=$2 actual=$3 source=$4
    cmp -s "$expected" "$actual" && return 0
    local offset line
    # cmp -l lists the differing bytes, counted from 1; where none differs
    # the shorter file ends first, at its length.
    offset=$(cmp -l "$expected" "$actual" 2> /dev/null | head -n 1 | sed 's/^ *\([0-9]*\).*/\1/' || true)
    if [[ -n $offset ]]; then
        offset=$((offset - 1))
    else
        local expected_size actual_size
        expected_size=$(wc -c < "$expected" | tr -d ' ')
        actual_size=$(wc -c < "$actual" | tr -d ' ')
        offset=$((expected_size < actual_size ? expected_size : actual_size))
    fi
    line=$(($(head -c "$offset" "$expected" | wc -l) + 1))
    {
        echo "$what differs from the expectation at byte offset $offset (line $line of the expected text)."
        echo "The expectation: $source"
        echo "--- expected ---"
        show_bytes "$expected" "$line"
        echo "--- actual ---"
        show_bytes "$actual" "$line"
        echo "---"
    } >&2
    return 1
}
