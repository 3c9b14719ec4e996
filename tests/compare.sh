# shellcheck shell=bash
# Byte-for-byte comparison for the suite's shell scripts, sourced by them.
# Needs bash 3.2 or newer and the POSIX tools cmp, head, sed, tr and wc.

# Shows a file's bytes as text: each line as sed's l command prints it,
# control bytes as \ooo escapes (\r for a carriage return), and $ where a
# line break ends the line. A file of more than 30 lines is shown from 10
# lines before the line given to 10 after it.
show_bytes() {
    local file=$1 line=$2 lines first last
    if [[ ! -s $file ]]; then
        echo "(nothing)"
        return
    fi
    lines=$(wc -l < "$file")
    if ((lines <= 30)); then
        sed -n l "$file"
        return
    fi
    first=$((line > 10 ? line - 10 : 1))
    last=$((line + 10))
    echo "(lines $first to $last of $((lines)))"
    sed -n "${first},${last}l" "$file"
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
