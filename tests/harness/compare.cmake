# Byte-for-byte comparison for the suite's CMake scripts, included by them.

# The bytes of a file as lower-case hex digits, two a byte.
function(read_hex out_var file)
    file(READ "${file}" hex HEX)
    set(${out_var} "${hex}" PARENT_SCOPE)
endfunction()

# Hex bytes shown as text, as sed's l command shows them: printable ASCII as
# itself, a backslash as \\, \b \f \r \t \v for those control bytes, any other
# byte as \ooo (octal), and $ where a line feed ends a line. Each line stands
# behind a margin that marks line <mark> with >. A text of more than 30 lines
# is shown from 10 lines before that line to 10 after it.
#   show_hex(<out_var> <hex> <mark>)
function(show_hex out_var hex mark)
    _compare_line(lines "${hex}" -1)
    math(EXPR lines "${lines} - 1")
    set(text "")
    set(first 1)
    math(EXPR last "${lines} + 1")
    if(lines GREATER 30)
        math(EXPR first "${mark} - 10")
        if(first LESS 1)
            set(first 1)
        endif()
        math(EXPR last "${mark} + 10")
        set(text "(lines ${first} to ${last} of ${lines})\n")
    endif()
    string(REGEX MATCHALL ".." bytes "${hex}")
    set(line "")
    set(number 1)
    foreach(byte IN LISTS bytes)
        math(EXPR code "0x${byte}")
        if(byte STREQUAL "0a")
            string(APPEND line "$")
        elseif(byte STREQUAL "5c")
            string(APPEND line "\\\\")
        elseif(byte STREQUAL "08")
            string(APPEND line "\\b")
        elseif(byte STREQUAL "09")
            string(APPEND line "\\t")
        elseif(byte STREQUAL "0b")
            string(APPEND line "\\v")
        elseif(byte STREQUAL "0c")
            string(APPEND line "\\f")
        elseif(byte STREQUAL "0d")
            string(APPEND line "\\r")
        elseif(code LESS 32 OR code GREATER 126)
            math(EXPR high "${code} / 64")
            math(EXPR middle "${code} / 8 % 8")
            math(EXPR low "${code} % 8")
            string(APPEND line "\\${high}${middle}${low}")
        else()
            string(ASCII ${code} char)
            string(APPEND line "${char}")
        endif()
        if(byte STREQUAL "0a")
            _compare_shown_line(text "${line}" ${number} ${mark} ${first} ${last})
            set(line "")
            math(EXPR number "${number} + 1")
            if(number GREATER last)
                break()
            endif()
        endif()
    endforeach()
    if(NOT line STREQUAL "")
        _compare_shown_line(text "${line}$" ${number} ${mark} ${first} ${last})
    endif()
    if(text STREQUAL "")
        set(text "(nothing)\n")
    endif()
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Appends line <number> to the text in <text_var>, marked where it is line
# <mark>, where it lies from line <first> to line <last>.
function(_compare_shown_line text_var line number mark first last)
    if(number LESS first OR number GREATER last)
        return()
    elseif(number EQUAL mark)
        set(${text_var} "${${text_var}}> ${line}\n" PARENT_SCOPE)
    else()
        set(${text_var} "${${text_var}}  ${line}\n" PARENT_SCOPE)
    endif()
endfunction()

# The number of line feeds in the first <bytes> bytes of <hex> (-1: all of
# them), plus one: the line that the byte at that offset lies in.
function(_compare_line out_var hex bytes)
    if(bytes EQUAL -1)
        set(before "${hex}")
    else()
        math(EXPR length "${bytes} * 2")
        string(SUBSTRING "${hex}" 0 ${length} before)
    endif()
    string(REGEX MATCHALL ".." pairs "${before}")
    list(FILTER pairs INCLUDE REGEX "^0a$")
    list(LENGTH pairs breaks)
    math(EXPR line "${breaks} + 1")
    set(${out_var} ${line} PARENT_SCOPE)
endfunction()

# The offset, counted from 0, of the first byte in which two hex strings
# differ; where one is the start of the other, the length of the shorter.
function(first_difference out_var a b)
    string(LENGTH "${a}" a_length)
    string(LENGTH "${b}" b_length)
    if(a_length LESS b_length)
        set(length ${a_length})
    else()
        set(length ${b_length})
    endif()
    # Whole blocks first, then byte by byte within the first that differs.
    set(at 0)
    foreach(step IN ITEMS 256 2)
        while(at LESS length)
            math(EXPR left "${length} - ${at}")
            if(left LESS step)
                set(take ${left})
            else()
                set(take ${step})
            endif()
            string(SUBSTRING "${a}" ${at} ${take} a_part)
            string(SUBSTRING "${b}" ${at} ${take} b_part)
            if(NOT a_part STREQUAL b_part)
                break()
            endif()
            math(EXPR at "${at} + ${take}")
        endwhile()
    endforeach()
    math(EXPR offset "${at} / 2")
    set(${out_var} ${offset} PARENT_SCOPE)
endfunction()

# (The reports are built in locals named _compare_<function>_report: a
# caller's <report var> of the same name as a local would be read as it.)
#
# compare_hex(<report var> <what> <expected hex> <actual hex> <where the expectation comes from>)
#
# Where the two differ, appends to <report var> the offset of the first byte
# that differs and its line, where the expectation comes from, and both
# texts, with that line marked (see show_hex). The report is the one that
# compare.sh's compare_bytes prints.
function(compare_hex report_var what expected actual source)
    if(expected STREQUAL actual)
        return()
    endif()
    first_difference(offset "${expected}" "${actual}")
    _compare_line(line "${expected}" ${offset})
    set(_compare_hex_report "${what} differs from the expectation at byte offset ${offset} (line ${line} of the expected text).\n")
    string(APPEND _compare_hex_report "The expectation: ${source}\n")
    foreach(side IN ITEMS expected actual)
        show_hex(text "${${side}}" ${line})
        string(APPEND _compare_hex_report "--- ${side} ---\n${text}")
    endforeach()
    string(APPEND _compare_hex_report "---\n")
    set(${report_var} "${${report_var}}${_compare_hex_report}" PARENT_SCOPE)
endfunction()

# compare_run(<report var> <status> <out hex> <err hex> <own hex> <pause out hex> <pause err hex>
#             <own source> <pause source>)
#
# The check of every run of the program: status 0; on standard output its
# own text (<own hex>) followed by what the pause program printed there; on
# standard error exactly what the pause program printed there. Appends a
# report of each difference to <report var>. The sources say where the
# expectations come from: <own source> (a file) and <pause source> (the
# pause program, and how it was run). compare.sh's compare_run is the same
# check.
function(compare_run report_var status out err own pause_out pause_err own_source pause_source)
    set(_compare_run_report "")
    if(NOT status STREQUAL "0")
        string(APPEND _compare_run_report "exit status: expected 0, got '${status}'\n")
    endif()
    compare_hex(_compare_run_report "standard error" "${pause_err}" "${err}"
        "what ${pause_source} printed on standard error")
    compare_hex(_compare_run_report "standard output" "${own}${pause_out}" "${out}"
        "${own_source}, then what ${pause_source} printed")
    set(${report_var} "${${report_var}}${_compare_run_report}" PARENT_SCOPE)
endfunction()
