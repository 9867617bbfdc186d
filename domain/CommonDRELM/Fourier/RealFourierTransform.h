#pragma once

#include <QVector>

#include <memory>

namespace CommonDRELM::Fourier {

// The discrete Fourier transform of real input of one power-of-two length,
// X[k] = sum over j of x[j] * e^(-2 pi i j k / N), in the packed layout: elements 0 to N/2 hold
// the real parts of bins 0 to N/2, elements N/2 + 1 to N - 1 the imaginary parts of bins 1 to
// N/2 - 1 (bin k at N/2 + k). Bins 0 and N/2 of real input have no imaginary part.
//
// One object computes one length; transforms of one object must not run at the same time, while
// separate objects may be used by separate threads.
// FFTW's planner is not thread-safe: plans are made and destroyed under one process-wide mutex.
// A transform runs on the caller's array when it is aligned as FFTW wants, else on a copy.
class RealFourierTransform
{
public:
    // A length that is no power of two, or below 1, makes an invalid transform.
    explicit RealFourierTransform(int length);
    ~RealFourierTransform();
    RealFourierTransform(const RealFourierTransform &) = delete;
    RealFourierTransform &operator=(const RealFourierTransform &) = delete;

    bool isValid() const;
    int length() const;

    // input and packed each hold length() values; they may be the same array. False and
    // nothing written for an invalid transform.
    bool transform(const double *input, double *packed) const;
    // A vector of length() values; an empty one for an invalid transform or a wrong size.
    QVector<double> transform(const QVector<double> &input) const;

    static bool IsPowerOfTwo(int length);

private:
    struct Plan;
    std::unique_ptr<Plan> m_plan;
    int m_length = 0;
};

} // namespace CommonDRELM::Fourier
