#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes long instrument-format records for the memory figures of bench/long_records.sh.

usage: make_long_records.py FOLDER HOURS

FOLDER gets long.det (the detector's zero signal) and long1.chr, long2.chr (three peaks
each), HOURS long, four channels (250, 210, 230, 280 nm) at ten scans per second, the
channels recorded 20 ms apart. Needs Debian's python3-numpy.
"""
import sys

import numpy as np

SCANS_PER_SECOND = 10
CHANNELS = 4
WAVELENGTHS = [250, 210, 230, 280]
UNITS = 65536.0


def header_and_block(file_type, vial):
    header = bytearray(134)
    header[0:2] = (134).to_bytes(2, "little", signed=True)
    header[2:4] = file_type.to_bytes(2, "little", signed=True)
    header[6:18] = b"Qaldor-Scope"
    block = bytearray(1240)
    block[0:2] = (1240).to_bytes(2, "little", signed=True)
    block[4:6] = vial.to_bytes(2, "little", signed=True)
    block[6:8] = (20).to_bytes(2, "little", signed=True)
    for k, w in enumerate(WAVELENGTHS):
        block[16 + 2 * k:18 + 2 * k] = ((360 - w) // 2).to_bytes(2, "little", signed=True)
    block[48:50] = (3).to_bytes(2, "little", signed=True)
    block[56:58] = CHANNELS.to_bytes(2, "little", signed=True)
    block[62:64] = (125).to_bytes(2, "little", signed=True)
    block[72:74] = (1000).to_bytes(2, "little", signed=True)
    for offset, text in ((200, b"Bench"), (536, b"1"), (584, b"Water"), (712, b"Acetonitrile")):
        block[offset:offset + len(text)] = text
    block[1224:1226] = (300).to_bytes(2, "little", signed=True)
    return bytes(header) + bytes(block)


def write(path, hours, file_type, vial, seed):
    scans = int(hours * 3600 * SCANS_PER_SECOND)
    rng = np.random.default_rng(seed)
    t_min = np.arange(scans, dtype=np.float64) / (SCANS_PER_SECOND * 60.0)
    records = np.zeros(scans * CHANNELS, dtype=[("tag", "<i2"), ("raw", "<i4"), ("time", "<i4")])
    span = t_min[-1]
    for c in range(CHANNELS):
        if file_type == 7:
            y = 0.001 + 3e-5 * t_min / 60.0 + rng.normal(0, 1e-5, scans)
        else:
            y = rng.normal(0, 3e-6, scans)
            for centre, height, width in ((0.2, 0.3, 0.5), (0.5, 0.5, 0.6), (0.8, 0.2, 0.7)):
                y += height * (0.4 + 0.2 * c) * np.exp(-0.5 * ((t_min - centre * span) / width) ** 2)
        values = np.trunc(y * UNITS).astype(np.int64)
        records["raw"][c::CHANNELS] = (values << 8).astype(np.int32)
        records["tag"][c::CHANNELS] = c
        records["time"][c::CHANNELS] = (np.arange(scans) * 100 + 20 * c).astype(np.int32)
    with open(path, "wb") as f:
        f.write(header_and_block(file_type, vial))
        f.write(records.tobytes())


def main():
    folder, hours = sys.argv[1], float(sys.argv[2])
    write(f"{folder}/long.det", hours, 7, 0, 1)
    write(f"{folder}/long1.chr", hours, 1, 1, 2)
    write(f"{folder}/long2.chr", hours, 1, 2, 3)


if __name__ == "__main__":
    main()
