# SPDX-License-Identifier: GPL-3.0-or-later
"""The pages of a report signed by the Windows build, as poppler renders them: each signature's
box shows its text, signing changed nothing outside the boxes, and, given the same report
signed by the Linux build, the two renders are the same but for the time line, which differs
by the seconds between the signings.

    compare_signed_pages.py UNSIGNED.pdf WINDOWS-SIGNED.pdf [LINUX-SIGNED.pdf]
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

DPI = 150
SCALE = DPI / 72.0


def render(pdf, into):
    """Every page as a grey image: (width, height, bytes), in page order."""
    prefix = Path(into) / Path(pdf).stem
    subprocess.run(["pdftoppm", "-r", str(DPI), "-gray", pdf, str(prefix)], check=True)
    pages = []
    for f in sorted(Path(into).glob(Path(pdf).stem + "-*.pgm"),
                    key=lambda p: int(p.stem.rsplit("-", 1)[1])):
        data = f.read_bytes()
        m = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", data)
        w, h = int(m.group(1)), int(m.group(2))
        pages.append((w, h, data[m.end():m.end() + w * h]))
    return pages


def boxes(pdf):
    """The signatures' boxes: (page index, left, bottom, right, top) in points."""
    data = Path(pdf).read_bytes()
    kids = re.findall(rb"/Kids \[ ([\d R]+?) ?\]", data)[-1].split()[::3]
    order = {int(k): i for i, k in enumerate(kids)}
    found = []
    for m in re.finditer(rb"/P (\d+) 0 R /Rect \[ ?([-\d. ]+?) ?\] /Subtype /(?:Widget|Stamp)", data):
        left, bottom, right, top = map(float, m.group(2).split())
        if right > left and top > bottom:
            found.append((order[int(m.group(1))], left, bottom, right, top))
    return found


def main():
    unsigned, windows = sys.argv[1], sys.argv[2]
    linux = sys.argv[3] if len(sys.argv) > 3 else None
    problems = []
    shown = boxes(windows)
    if not shown:
        print("the Windows-signed report has no signature boxes on its pages")
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        for name in ("u", "w", "l"):
            Path(tmp, name).mkdir()
        u_pages = render(unsigned, Path(tmp, "u"))
        w_pages = render(windows, Path(tmp, "w"))
        l_pages = render(linux, Path(tmp, "l")) if linux else None
    if len(w_pages) != len(u_pages) or (l_pages and len(l_pages) != len(w_pages)):
        print("the signed reports do not have the unsigned one's pages")
        return 1
    time_pixels = 0
    for page, ((w, h, u), (_, _, s)) in enumerate(zip(u_pages, w_pages)):
        other = l_pages[page][2] if l_pages else None
        rects = []
        for (p, left, bottom, right, top) in shown:
            if p == page:
                rects.append((max(0, int(left * SCALE) - 2), max(0, int(h - top * SCALE) - 2),
                              min(w, int(right * SCALE) + 3), min(h, int(h - bottom * SCALE) + 3)))

        def inside(x, y):
            return any(x0 <= x < x1 and y0 <= y < y1 for (x0, y0, x1, y1) in rects)

        # Nothing changes outside the boxes: not by the signing, not between the systems.
        for label, a, b in (("signing", u, s), ("Windows against Linux", s, other)):
            if b is None:
                continue
            stray = [i for i in range(w * h) if a[i] != b[i] and not inside(i % w, i // w)]
            if stray:
                x, y = stray[0] % w, stray[0] // w
                problems.append(f"page {page + 1}: {label} differs outside the signature boxes "
                                f"({len(stray)} pixels, the first at {x},{y})")
        for n, (x0, y0, x1, y1) in enumerate(rects, 1):
            # The rows of pixels that the signing inked, in bands of text lines.
            inked = [y for y in range(y0, y1) if any(u[y * w + x] != s[y * w + x] for x in range(x0, x1))]
            bands = []
            for y in inked:
                if bands and y == bands[-1][1] + 1:
                    bands[-1][1] = y
                else:
                    bands.append([y, y])
            if len(bands) < 2:
                problems.append(f"page {page + 1}, box {n}: {len(bands)} lines of text drawn, expected "
                                "the meaning and name above the time")
                continue
            if other is None:
                continue
            # The meaning and the signer's name are the same pixels; the time line differs only in
            # its figures.
            top_band = range(bands[0][0], bands[0][1] + 1)
            if any(s[y * w + x] != other[y * w + x] for y in top_band for x in range(x0, x1)):
                problems.append(f"page {page + 1}, box {n}: the meaning and name differ from the "
                                "Linux build's")
            linux_inked = [y for y in range(bands[1][0], y1)
                           if any(u[y * w + x] != other[y * w + x] for x in range(x0, x1))]
            if not linux_inked:
                problems.append(f"page {page + 1}, box {n}: the Linux build drew no time")
            time_pixels += sum(1 for y in range(bands[1][0], y1) for x in range(x0, x1)
                               if s[y * w + x] != other[y * w + x])
    for p in problems:
        print(p)
    if problems:
        return 1
    pages = len({b[0] for b in shown})
    against = f"; the Linux build's the same but {time_pixels} pixels of the time lines" if linux else ""
    print(f"{len(shown)} signature boxes drawn on {pages} pages{against}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
