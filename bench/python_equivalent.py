#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a Python user would write instead of valdix-cli for the same validation run.

Reads instrument-format files with numpy, finds peaks with scipy.signal.find_peaks (height
threshold), integrates trapezoid areas over the found spans, fits the detector's zero-signal
drift with scipy.stats.linregress, and prints the results as JSON together with the time the
work took (without the interpreter's start and the imports).

Needs Debian's python3-numpy and python3-scipy:  apt-get install python3-numpy python3-scipy

usage: python_equivalent.py [--wavelength NM] [--level AU] [--width S] [--minimal-area A]
                            [--peaks N] [--measure-start MIN] FILE...
"""
import argparse
import json
import sys
import time

import numpy as np
from scipy.signal import find_peaks, peak_widths
from scipy.stats import linregress

RECORD = np.dtype([("tag", "<i2"), ("raw", "<i4"), ("time", "<i4")])  # 10 bytes, packed
SAMPLE_UNITS_PER_AU = 65536.0
SIGNAL_SCALE = 0.153


def i16(data, offset):
    return int.from_bytes(data[offset:offset + 2], "little", signed=True)


def read_instrument(path):
    """Header, parameter block and the scans of one file; None when it is not this format."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 134 or data[6:18].lower() != b"qaldor-scope":
        return None
    file_type = i16(data, 2)
    if file_type not in (1, 2, 7):
        return None
    header = i16(data, 0)
    block = data[header:header + 1240]
    block_length = i16(block, 0)
    first = header + block_length
    count = (len(data) - first) // RECORD.itemsize
    records = np.frombuffer(data, dtype=RECORD, offset=first, count=count)
    records = records[records["tag"] >= 0]
    starts = np.flatnonzero(records["tag"] == 0)
    records = records[starts[0]:]
    channels = int(starts[1] - starts[0])
    scans = len(records) // channels
    values = (records["raw"][:scans * channels] >> 8).reshape(scans, channels)
    period_ms = int(records["time"][channels] - records["time"][0])
    codes = np.frombuffer(block[16:16 + 2 * channels], dtype="<i2")
    return {
        "vial": -1 if file_type == 7 else i16(block, 4),
        "wavelengths": [int(360 - 2 * c) for c in codes],
        "values": values,
        "time_step_min": period_ms / 60000.0,
        "flow": i16(block, 72),
    }


def channel_of(record, wavelength):
    try:
        return record["wavelengths"].index(wavelength)
    except ValueError:
        return None


def select_peaks(record, channel, args):
    y = record["values"][:, channel].astype(np.float64)
    dt = record["time_step_min"]
    min_width = max(args.width / (dt * 60.0), 5.0)
    found, props = find_peaks(y, height=args.level * SAMPLE_UNITS_PER_AU, width=min_width)
    if len(found) == 0:
        return []
    _, _, left, right = peak_widths(y, found, rel_height=0.999)
    peaks = []
    for k, apex in enumerate(found):
        lo, hi = int(np.floor(left[k])), int(np.ceil(right[k]))
        area = np.trapz(y[lo:hi + 1]) * dt * record["flow"] / SAMPLE_UNITS_PER_AU
        peaks.append((props["peak_heights"][k], apex * dt, area))
    peaks.sort(key=lambda p: -p[0])
    kept = sorted(peaks[:args.peaks], key=lambda p: p[1])
    return [{"retentionTime": t, "area": a} for _, t, a in kept if a > args.minimal_area]


def noise_drift(record, args):
    channel = channel_of(record, args.wavelength) or 0
    dt = record["time_step_min"]
    start = int(args.measure_start / dt)
    y = record["values"][start:-5, channel] / SAMPLE_UNITS_PER_AU
    t = np.arange(len(y)) * dt / 60.0  # hours
    fit = linregress(t, y)
    residuals = y - (fit.intercept + fit.slope * t)
    residual_sd = float(np.sqrt(np.sum(residuals ** 2) / (len(y) - 2)))
    return {
        "slope": fit.slope, "slopeSD": fit.stderr, "residualSD": residual_sd,
        "drift": fit.slope * SIGNAL_SCALE, "driftUncertainty": 2 * fit.stderr * SIGNAL_SCALE,
        "noise": 4 * residual_sd * SIGNAL_SCALE,
    }


def repeatability(chromatograms, peak_count):
    areas = np.array([[p["area"] for p in c] for c in chromatograms])
    times = np.array([[p["retentionTime"] for p in c] for c in chromatograms])
    rsd_area = areas.std(axis=0, ddof=1) / areas.mean(axis=0) * 100
    rsd_time = times.std(axis=0, ddof=1) / times.mean(axis=0) * 100
    return {
        "meanArea": areas.mean(axis=0).tolist(),
        "meanRetentionTime": times.mean(axis=0).tolist(),
        "rsdAreaTotal": float(np.sqrt(np.sum(rsd_area ** 2) / peak_count)),
        "rsdRetentionTimeTotal": float(np.sqrt(np.sum(rsd_time ** 2) / peak_count)),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wavelength", type=int, default=250)
    parser.add_argument("--level", type=float, default=0.0)
    parser.add_argument("--width", type=float, default=0.0)
    parser.add_argument("--minimal-area", type=float, default=20.0)
    parser.add_argument("--peaks", type=int, default=3)
    parser.add_argument("--measure-start", type=float, default=0.0)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    begin = time.perf_counter()
    out = {"messages": [], "noiseDrift": None, "repeatability": None}
    chromatograms = []
    for path in args.files:
        record = read_instrument(path)
        if record is None:
            out["messages"].append(path + ": not an instrument file")
            continue
        if record["vial"] == -1:
            out["noiseDrift"] = noise_drift(record, args)
            continue
        channel = channel_of(record, args.wavelength)
        if channel is None:
            out["messages"].append(path + ": wavelength absent")
            continue
        peaks = select_peaks(record, channel, args)
        if len(peaks) < args.peaks:
            out["messages"].append(path + ": peak for calculation not found")
            continue
        chromatograms.append(peaks)
    if len(chromatograms) >= 2 and args.peaks > 0:
        out["repeatability"] = repeatability(chromatograms, args.peaks)
    out["seconds"] = time.perf_counter() - begin
    json.dump(out, sys.stdout, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
