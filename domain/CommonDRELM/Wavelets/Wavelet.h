#pragma once

#include <QString>
#include <QVector>

namespace CommonDRELM::Wavelets {

// The four filters of an orthogonal wavelet. Named wavelets are the Daubechies wavelets with N
// vanishing moments, "db1" to "db38" (filter length 2N), and "haar", the same as "db1".
// Each Daubechies filter is computed on first use from the roots of its half-band polynomial
// (long double) and kept.
class Wavelet
{
public:
    static constexpr int MaximumDaubechiesOrder = 38;

    // An invalid wavelet for a name not listed above.
    static Wavelet FromName(const QString &name);

    bool isValid() const;
    QString name() const;
    int filterLength() const;

    // Decomposition filters, applied as convolutions: low pass and high pass.
    const QVector<double> &decompositionLowPass() const;
    const QVector<double> &decompositionHighPass() const;
    // Reconstruction filters: the decomposition filters reversed.
    const QVector<double> &reconstructionLowPass() const;
    const QVector<double> &reconstructionHighPass() const;

private:
    QString m_name;
    QVector<double> m_decompositionLowPass;
    QVector<double> m_decompositionHighPass;
    QVector<double> m_reconstructionLowPass;
    QVector<double> m_reconstructionHighPass;
};

} // namespace CommonDRELM::Wavelets
