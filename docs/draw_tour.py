#!/usr/bin/env python3
"""Draws the knight's tour that knights_tour prints, as an SVG picture.

    build/release/knights_tour < /dev/null | python3 docs/draw_tour.py > docs/tour.svg

Reads the program's standard output: the six rows of step numbers, among
whatever else it holds (the empty first line, what PAUSE printed). Draws the
board as a chessboard with each square's step number, the knight's path as a
line through the square centres in step order, and marks the first and the
last square. The same input always gives the same bytes.
"""

import sys

SIDE = 6
CELL = 64
MARGIN = 24
LEGEND = 40
LIGHT = "#f0d9b5"
DARK = "#b58863"
PATH = "#1f4e9c"
FIRST = "#2e8b57"
LAST = "#c0392b"


def read_board(text):
    """Returns the rows of step numbers, or raises ValueError."""
    rows = []
    for line in text.splitlines():
        fields = line.split()
        if len(fields) == SIDE and all(field.isdigit() for field in fields):
            rows.append([int(field) for field in fields])
    if len(rows) != SIDE:
        raise ValueError(f"expected {SIDE} rows of {SIDE} step numbers, found {len(rows)}")
    steps = sorted(step for row in rows for step in row)
    if steps != list(range(1, SIDE * SIDE + 1)):
        raise ValueError(f"the step numbers are not 1 to {SIDE * SIDE}, each once")
    return rows


def centre(row, col):
    return MARGIN + col * CELL + CELL // 2, MARGIN + row * CELL + CELL // 2


def draw(rows):
    size = 2 * MARGIN + SIDE * CELL
    height = size + LEGEND
    where = {step: (r, c) for r, row in enumerate(rows) for c, step in enumerate(row)}
    last = SIDE * SIDE
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{height}" '
        f'viewBox="0 0 {size} {height}" font-family="sans-serif">',
        f"<title>The first knight's tour of a {SIDE} x {SIDE} board from its top-left corner</title>",
        f'<rect width="{size}" height="{height}" fill="#ffffff"/>',
    ]
    for r in range(SIDE):
        for c in range(SIDE):
            colour = LIGHT if (r + c) % 2 == 0 else DARK
            out.append(f'<rect x="{MARGIN + c * CELL}" y="{MARGIN + r * CELL}" '
                       f'width="{CELL}" height="{CELL}" fill="{colour}"/>')
    points = " ".join("%d,%d" % centre(*where[step]) for step in range(1, last + 1))
    out.append(f'<polyline points="{points}" fill="none" stroke="{PATH}" stroke-width="3" '
               f'stroke-linejoin="round" stroke-opacity="0.75"/>')
    for step, colour in ((1, FIRST), (last, LAST)):
        x, y = centre(*where[step])
        out.append(f'<circle cx="{x}" cy="{y}" r="{CELL // 3}" fill="none" stroke="{colour}" stroke-width="5"/>')
    for step in range(1, last + 1):
        x, y = centre(*where[step])
        out.append(f'<circle cx="{x}" cy="{y}" r="13" fill="#ffffff" stroke="{PATH}" stroke-width="1.5"/>')
        out.append(f'<text x="{x}" y="{y + 5}" font-size="14" text-anchor="middle" fill="#000000">{step}</text>')
    legend_y = size + LEGEND // 2 - MARGIN // 2
    for x, colour, label in ((MARGIN + 12, FIRST, "start, step 1"), (MARGIN + 172, LAST, f"end, step {last}")):
        out.append(f'<circle cx="{x}" cy="{legend_y}" r="9" fill="none" stroke="{colour}" stroke-width="4"/>')
        out.append(f'<text x="{x + 18}" y="{legend_y + 5}" font-size="14" fill="#000000">{label}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    try:
        rows = read_board(sys.stdin.read())
    except ValueError as error:
        print(f"draw_tour.py: {error}", file=sys.stderr)
        return 1
    sys.stdout.buffer.write(draw(rows).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
