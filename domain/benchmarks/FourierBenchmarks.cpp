// The FFT layer against a plain FFTW call of the same length (the same plan kind and flags,
// executed on its own buffers) and against a straightforward radix-2 transform, for 2^10 to
// 2^20 points. The argument is the power of two.
#include <CommonDRELM/Fourier/RealFourierTransform.h>

#include <fftw3.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <vector>

namespace FourierBenchmarks {
namespace {

// The signal depends on the index alone, so the three benchmarks transform identical input at
// equal lengths.
std::vector<double> BenchmarkSignal(int length)
{
    std::vector<double> signal(size_t(length), 0.0);
    for (int i = 0; i < length; ++i)
        signal[size_t(i)] = std::sin(0.01 * i) + 0.3 * std::cos(0.37 * i);
    return signal;
}

// Iterative Cooley-Tukey on the real input as complex values, then the packed layout.
class Radix2Transform
{
public:
    // The length must be a power of two, as the bit reversal and the doubling block sizes rely on
    // it. The buffer and the factors are made here once, so their cost stays out of a timed
    // transform() call.
    explicit Radix2Transform(int length)
        : m_length(length), m_values(size_t(length)), m_twiddles(size_t(length / 2))
    {
        // Entry k is exp(-2*pi*i*k/length), the forward direction. Half a turn is enough because
        // the butterfly gets the other half by subtraction. For length 8, entry 2 is -i.
        for (int k = 0; k < length / 2; ++k)
            m_twiddles[size_t(k)] = std::polar(1.0, -2.0 * M_PI * k / length);
    }

    // Reads and writes m_length doubles each. The work happens in m_values, so one object must not
    // run two transforms at a time.
    void transform(const double *input, double *packed)
    {
        const int n = m_length;
        for (int i = 0, j = 0; i < n; ++i) {
            // The assignment from a real number also clears the imaginary part that the previous
            // call left here.
            m_values[size_t(j)] = input[i];
            // j is i with its bits reversed.
            int bit = n >> 1;
            // Adds one to j from the top bit down, carrying towards the low bits. For n = 8, j
            // runs 0, 4, 2, 6, 1, 5, 3, 7. After the last element bit reaches 0, which ends the
            // loop.
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j |= bit;
        }
        for (int size = 2; size <= n; size *= 2) {
            const int half = size / 2;
            // The table is made for the full length, so shorter blocks step through it. For n = 8
            // and size 4 the stride is 2, and k = 1 takes entry 2.
            const int stride = n / size;
            for (int start = 0; start < n; start += size) {
                for (int k = 0; k < half; ++k) {
                    const std::complex<double> odd =
                        m_values[size_t(start + k + half)] * m_twiddles[size_t(k * stride)];
                    // Both operands are copied before either slot is overwritten, since the
                    // results go back to the same two places.
                    const std::complex<double> even = m_values[size_t(start + k)];
                    m_values[size_t(start + k)] = even + odd;
                    m_values[size_t(start + k + half)] = even - odd;
                }
            }
        }
        // The packed layout has n/2 + 1 real parts, then n/2 - 1 imaginary parts, n numbers in
        // all. For n = 8, slots 0 to 4 are real parts and 5 to 7 the imaginary parts of bins 1 to
        // 3. Bins 0 and n/2 have no imaginary part for real input.
        const int half = n / 2;
        for (int k = 0; k <= half; ++k)
            packed[k] = m_values[size_t(k)].real();
        for (int k = 1; k < half; ++k)
            packed[half + k] = m_values[size_t(k)].imag();
    }

private:
    int m_length;
    std::vector<std::complex<double>> m_values;
    std::vector<std::complex<double>> m_twiddles;
};

void FourierBenchmarksLayer(benchmark::State &state)
{
    const int length = 1 << state.range(0);
    const CommonDRELM::Fourier::RealFourierTransform transform(length);
    const std::vector<double> input = BenchmarkSignal(length);
    std::vector<double> packed(static_cast<size_t>(length));
    for (auto _ : state) {
        transform.transform(input.data(), packed.data());
        benchmark::DoNotOptimize(packed.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * length);
}

void FourierBenchmarksPlainFftw(benchmark::State &state)
{
    const int length = 1 << state.range(0);
    double *input = fftw_alloc_real(size_t(length));
    fftw_complex *output = fftw_alloc_complex(size_t(length / 2 + 1));
    const fftw_plan plan = fftw_plan_dft_r2c_1d(length, input, output, FFTW_ESTIMATE);
    const std::vector<double> signal = BenchmarkSignal(length);
    // The input is filled after planning, the order FFTW asks for because planning with other
    // flags may overwrite the arrays. The plan works out of place and leaves its input intact, so
    // each iteration transforms the same signal.
    std::copy(signal.cbegin(), signal.cend(), input);
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::DoNotOptimize(output);
        benchmark::ClobberMemory();
    }
    // Items are input points, so the rates of the three benchmarks compare directly.
    state.SetItemsProcessed(state.iterations() * length);
    fftw_destroy_plan(plan);
    fftw_free(input);
    fftw_free(output);
}

void FourierBenchmarksRadix2(benchmark::State &state)
{
    const int length = 1 << state.range(0);
    Radix2Transform transform(length);
    const std::vector<double> input = BenchmarkSignal(length);
    std::vector<double> packed(static_cast<size_t>(length));
    for (auto _ : state) {
        transform.transform(input.data(), packed.data());
        benchmark::DoNotOptimize(packed.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * length);
}

// The step of 2 gives the powers 10, 12, 14, 16, 18 and 20.
BENCHMARK(FourierBenchmarksLayer)->DenseRange(10, 20, 2);
BENCHMARK(FourierBenchmarksPlainFftw)->DenseRange(10, 20, 2);
BENCHMARK(FourierBenchmarksRadix2)->DenseRange(10, 20, 2);

} // namespace
} // namespace FourierBenchmarks
