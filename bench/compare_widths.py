#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Width at half height: valdix's system-suitability figure against scipy's.

Runs valdix-cli --json over the chromatograms, then measures every selected peak of every
injection again with scipy.signal.peak_widths(rel_height=0.5) on the same channel, and prints
both side by side with the largest difference. The two need not agree to the last digit:
valdix takes the height above the straight line between the peak's feet, scipy above the
higher of the two bases it finds by prominence, and valdix's apex is the parabola vertex
through the three highest samples, scipy's the highest sample itself.

Needs Debian's python3-numpy and python3-scipy:  apt-get install python3-numpy python3-scipy

usage: compare_widths.py VALDIX_CLI SETTINGS_INI FILE...
"""
import configparser
import json
import os
import struct
import subprocess
import sys

import numpy as np
from scipy.signal import peak_widths

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from python_equivalent import read_instrument  # noqa: E402

ARCHIVE_SIGNATURE = b"CHROM version 01.04"


def read_archive(path):
    """Wavelengths, time step and the samples of an archive-format file; None if not one."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(ARCHIVE_SIGNATURE):
        return None
    channels, n = struct.unpack_from("<hh", data, 22)
    wavelengths = list(struct.unpack_from(f"<{channels}h", data, 26))
    base = 26 + 2 * channels + 4 * n
    time_step = struct.unpack_from("<d", data, base + 266)[0]
    count, scans = struct.unpack_from("<hh", data, base + 274)
    m = struct.unpack_from("<h", data, base + 284)[0]
    first = base + 286 + 4 * m * channels + 2 * m * m
    values = np.frombuffer(data, dtype="<i4", count=count, offset=first)
    values = values[:scans * channels].reshape(scans, channels)
    return {"wavelengths": wavelengths, "values": values, "time_step_min": time_step}


def read_any(path):
    record = read_archive(path)
    return record if record is not None else read_instrument(path)


def main():
    cli, settings, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    config = configparser.ConfigParser()
    config.read(settings)
    wavelength = config.getint("Detection", "Wavelength", fallback=250)
    out = subprocess.run([cli, "--settings", settings, "--json", *files], check=True,
                         capture_output=True, text=True).stdout
    suitability = json.loads(out)["suitability"]
    if not suitability["computed"]:
        sys.exit("valdix computed no suitability figures: " + suitability["reason"])

    rows = []
    for i, injection in enumerate(suitability["injections"]):
        record = read_any(injection["path"])
        channel = record["wavelengths"].index(wavelength)
        y = record["values"][:, channel].astype(np.float64)
        dt = record["time_step_min"]
        for k, peak in enumerate(suitability["peaks"]):
            figures = peak["injections"][i]
            guess = int(round(figures["retentionTime"] / dt))
            lo, hi = max(guess - 3, 0), min(guess + 4, len(y))
            apex = lo + int(np.argmax(y[lo:hi]))
            width = peak_widths(y, [apex], rel_height=0.5)[0][0] * dt
            rows.append((os.path.basename(injection["path"]), k + 1, figures["halfWidth"], width))

    print(f"{'file':18}{'peak':>5}{'valdix W1/2, min':>18}{'scipy, min':>14}{'diff, %':>10}")
    largest = (0.0, 0.0, None)
    for name, k, ours, theirs in rows:
        diff = ours - theirs
        rel = diff / theirs * 100
        print(f"{name:18}{k:5d}{ours:18.6f}{theirs:14.6f}{rel:10.3f}")
        if abs(rel) >= abs(largest[1]):
            largest = (diff, rel, (name, k))
    print(f"largest difference: {largest[0]:.6f} min ({largest[1]:.3f} %), "
          f"{largest[2][0]} peak {largest[2][1]}; {len(rows)} peaks compared")


if __name__ == "__main__":
    main()
