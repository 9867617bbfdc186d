#include "CommonDRELM/Fourier/RealFourierTransform.h"

#include <QMutex>
#include <QMutexLocker>

#include <fftw3.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CommonDRELM::Fourier {
namespace {

// Real parts to packed[0..half), imaginary parts to packed[half..2 half); bins has half + 1
// values. The pass is a sizeable part of a short transform, so it moves two bins at a time.
void FourierPackBins(const fftw_complex *bins, double *packed, int half)
{
    const double *values = &bins[0][0];
    double *real = packed;
    double *imaginary = packed + half;
    int k = 0;
#if defined(__SSE2__)
    for (; k + 1 < half; k += 2) {
        const __m128d first = _mm_loadu_pd(values + 2 * k);
        const __m128d second = _mm_loadu_pd(values + 2 * k + 2);
        _mm_storeu_pd(real + k, _mm_unpacklo_pd(first, second));
        _mm_storeu_pd(imaginary + k, _mm_unpackhi_pd(first, second));
    }
#endif
    for (; k < half; ++k) {
        real[k] = values[2 * k];
        imaginary[k] = values[2 * k + 1];
    }
    // The imaginary part of bin 0 is zero; its place holds the real part of bin half.
    packed[half] = values[2 * half];
}

// FFTW's planner is not thread-safe; executing a made plan is.
QMutex &FourierPlannerMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

struct RealFourierTransform::Plan
{
    double *input = nullptr;
    fftw_complex *output = nullptr;
    fftw_plan plan = nullptr;
};

RealFourierTransform::RealFourierTransform(int length)
{
    if (!IsPowerOfTwo(length))
        return;
    auto plan = std::make_unique<Plan>();
    QMutexLocker locker(&FourierPlannerMutex());
    plan->input = fftw_alloc_real(size_t(length));
    plan->output = fftw_alloc_complex(size_t(length / 2 + 1));
    if (plan->input && plan->output)
        plan->plan = fftw_plan_dft_r2c_1d(length, plan->input, plan->output,
                                          FFTW_ESTIMATE | FFTW_PRESERVE_INPUT);
    if (!plan->plan) {
        fftw_free(plan->input);
        fftw_free(plan->output);
        return;
    }
    m_plan = std::move(plan);
    m_length = length;
}

RealFourierTransform::~RealFourierTransform()
{
    if (!m_plan)
        return;
    QMutexLocker locker(&FourierPlannerMutex());
    fftw_destroy_plan(m_plan->plan);
    fftw_free(m_plan->input);
    fftw_free(m_plan->output);
}

bool RealFourierTransform::isValid() const
{
    return m_plan != nullptr;
}

int RealFourierTransform::length() const
{
    return m_length;
}

bool RealFourierTransform::IsPowerOfTwo(int length)
{
    return length > 0 && (length & (length - 1)) == 0;
}

bool RealFourierTransform::transform(const double *input, double *packed) const
{
    if (!m_plan)
        return false;
    // The plan runs on the caller's array when that is aligned as the plan's own; it leaves its
    // input unchanged.
    double *source = const_cast<double *>(input);
    if (fftw_alignment_of(source) == fftw_alignment_of(m_plan->input)) {
        fftw_execute_dft_r2c(m_plan->plan, source, m_plan->output);
    } else {
        std::memcpy(m_plan->input, input, sizeof(double) * size_t(m_length));
        fftw_execute(m_plan->plan);
    }
    const int half = m_length / 2;
    if (half > 0)
        FourierPackBins(m_plan->output, packed, half);
    else
        packed[0] = m_plan->output[0][0];
    return true;
}

QVector<double> RealFourierTransform::transform(const QVector<double> &input) const
{
    if (!m_plan || input.size() != m_length)
        return {};
    QVector<double> packed(m_length);
    transform(input.constData(), packed.data());
    return packed;
}

} // namespace CommonDRELM::Fourier
