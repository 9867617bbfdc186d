#!/usr/bin/python3
"""Times wavelet denoising with PyWavelets as WaveletBenchmarks does it in C++.

The same samples (see BenchmarkShot in WaveletBenchmarks.cpp) go through wavedec with symmetric
extension, a soft threshold of sqrt(2 ln N) times their standard deviation on all coefficients,
waverec and truncation to 32-bit samples. Prints the CPU seconds of each timed run, one a line.
"""
import sys
import time

import numpy as np
import pywt


def main():
    wavelet, count, level, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    t = np.arange(count, dtype=np.float64)
    samples = np.trunc(20000.0 * np.exp(-t / 200000.0) * np.sin(2.0 * np.pi * t / 5000.0)
                       + 300.0 * np.sin(0.37 * t)).astype(np.int32)
    for _ in range(runs):
        start = time.process_time()
        signal = samples.astype(np.float64)
        coefficients = pywt.wavedec(signal, wavelet, mode="symmetric", level=level)
        threshold = np.sqrt(2.0 * np.log(count)) * np.std(signal)
        coefficients = [pywt.threshold(c, threshold, mode="soft") for c in coefficients]
        denoised = np.trunc(pywt.waverec(coefficients, wavelet, mode="symmetric")[:count])
        denoised.astype(np.int32)
        print(time.process_time() - start, flush=True)


if __name__ == "__main__":
    main()
