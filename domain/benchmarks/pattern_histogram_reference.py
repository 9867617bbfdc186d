#!/usr/bin/python3
"""Bins the events of PatternBenchmarks with numpy.histogram2d, as the pattern bins them.

Reads the events (float64 charge, float64 phase, interleaved) from the file named first, bins
them over 360 amplitude rows and 720 phase columns, linearly over 0 to 100 or logarithmically
over the two decades above 1, and writes the counts, row 0 the largest amplitudes, as int32 to
the file named second. Prints the CPU seconds of the binning.
"""
import sys
import time

import numpy as np


def main():
    events_path, counts_path, scaling = sys.argv[1], sys.argv[2], sys.argv[3]
    events = np.fromfile(events_path, dtype=np.float64).reshape(-1, 2)
    charges, phases = events[:, 0], events[:, 1]
    start = time.process_time()
    if scaling == "logarithmic":
        amplitudes = np.log10(np.maximum(np.abs(charges), 1.0))
        limits = [[0.0, 2.0], [0.0, 360.0]]
    else:
        amplitudes = np.abs(charges)
        limits = [[0.0, 100.0], [0.0, 360.0]]
    counts, _, _ = np.histogram2d(amplitudes, phases, bins=[360, 720], range=limits)
    seconds = time.process_time() - start
    counts[::-1].astype(np.int32).tofile(counts_path)
    print(seconds, flush=True)


if __name__ == "__main__":
    main()
