// The discrete wavelet transform against reference values made with PyWavelets
// (make_wavelet_reference.py writes fixtures/wavelet_reference.txt), and wavelet denoising of
// samples.
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/Wavelets/DiscreteWaveletTransform.h>
#include <CommonDRELM/Wavelets/Wavelet.h>

#include <Testing/LogCapture.h>

#include "Samples/SampleVectors.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace TrastorTests {
namespace {

using CommonDRELM::Wavelets::DiscreteWaveletTransform;
using CommonDRELM::Wavelets::Wavelet;

// An absolute bound on each compared value. The denoising case also uses it as the slack on either
// side of a whole number.
constexpr double WaveletReferenceTolerance = 1e-9;

// One "case" line of the fixture with the vector lines that follow it. The vectors are keyed by
// the first word of their line; the tests read signal, coefficients, thresholded and
// reconstruction. A key that is missing reads as an empty vector, which the size checks of the
// coefficient test then report.
struct WaveletReferenceCase
{
    QString wavelet;
    int length = 0;
    int level = 0;
    double threshold = 0.0;
    QMap<QString, QVector<double>> vectors;
};

struct WaveletReference
{
    // The reconstruction low-pass filter of each wavelet by its name; the other filters are not in
    // the fixture.
    QMap<QString, QVector<double>> filters;
    QVector<WaveletReferenceCase> cases;
};

// Converts the fields from index first to the end of the line. A field that is no number becomes
// 0.0, so a damaged value shows up as a mismatch in a comparison and not as a read error.
QVector<double> WaveletReferenceValues(const QStringList &fields, int first)
{
    QVector<double> values;
    for (int i = first; i < fields.size(); ++i)
        values.append(fields.at(i).toDouble());
    return values;
}

// Reads the fixture line by line and ties each vector to the case read last. A file that cannot be
// opened gives an empty reference, which the counts checked by the filter and coefficient tests
// turn into a failure.
WaveletReference LoadWaveletReference()
{
    WaveletReference reference;
    QFile file(QStringLiteral(TRASTOR_TEST_FIXTURES_DIR "/wavelet_reference.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return reference;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        // Runs of blanks count as one separator, so aligned columns do not shift the field indexes
        // used below.
        const QStringList fields = stream.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty() || fields.first().startsWith(QLatin1Char('#')))
            continue;
        if (fields.first() == QLatin1String("filter") && fields.size() > 2) {
            reference.filters.insert(fields.at(1), WaveletReferenceValues(fields, 2));
        } else if (fields.first() == QLatin1String("case") && fields.size() == 5) {
            // The braces fill the struct in the order of its declaration, so its members must keep
            // that order. "case db2 10 1 0.5" becomes wavelet db2, 10 samples, level 1 and
            // threshold 0.5, with no vectors yet.
            reference.cases.append({fields.at(1),
                                    fields.at(2).toInt(),
                                    fields.at(3).toInt(),
                                    fields.at(4).toDouble(),
                                    {}});
        } else if (!reference.cases.isEmpty()) {
            // Any other line is a vector of the latest case, so vectors must stand below their
            // case line. One that comes before the first case is dropped, and a repeated name
            // replaces the earlier values.
            reference.cases.last().vectors.insert(fields.first(),
                                                  WaveletReferenceValues(fields, 1));
        }
    }
    return reference;
}

void ExpectWaveletValuesNear(const QVector<double> &actual, const QVector<double> &expected,
                             const char *what)
{
    // Equal sizes are required first, so that the loop cannot read past the end of expected. A
    // failed ASSERT leaves only this helper; the calling test goes on with its next check.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (int i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual.at(i), expected.at(i), WaveletReferenceTolerance) << what << " at " << i;
}

TEST(WaveletTransform, DaubechiesFiltersMatchTheReference)
{
    const WaveletReference reference = LoadWaveletReference();
    // One filter for each order is expected, so a shortened or unread fixture fails here and does
    // not pass with fewer comparisons.
    ASSERT_EQ(reference.filters.size(), Wavelet::MaximumDaubechiesOrder);
    for (auto it = reference.filters.cbegin(); it != reference.filters.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const Wavelet wavelet = Wavelet::FromName(it.key());
        ASSERT_TRUE(wavelet.isValid());
        ExpectWaveletValuesNear(wavelet.reconstructionLowPass(), it.value(), "low pass");
    }
    EXPECT_EQ(Wavelet::FromName(QStringLiteral("haar")).reconstructionLowPass(),
              Wavelet::FromName(QStringLiteral("db1")).reconstructionLowPass());
    // Names are matched exactly: a leading zero, capital letters or a trailing blank make the
    // wavelet invalid. db0 and db39 lie just outside the orders, db38 being the highest used
    // below.
    for (const char *name : {"", "db0", "db39", "db04", "DB4", "sym4", "db4 "})
        EXPECT_FALSE(Wavelet::FromName(QString::fromLatin1(name)).isValid()) << name;
}

TEST(WaveletTransform, CoefficientsAndReconstructionMatchTheReference)
{
    const WaveletReference reference = LoadWaveletReference();
    // The fixed count keeps a truncated fixture from passing with the cases that are left.
    ASSERT_EQ(reference.cases.size(), 6);
    for (const WaveletReferenceCase &row : reference.cases) {
        SCOPED_TRACE(testing::Message() << row.wavelet.toStdString() << ", " << row.length
                                        << " samples, level " << row.level);
        const DiscreteWaveletTransform transform(Wavelet::FromName(row.wavelet), row.length,
                                                 row.level);
        ASSERT_TRUE(transform.isValid());
        const QVector<double> signal = row.vectors.value(QStringLiteral("signal"));
        ASSERT_EQ(signal.size(), row.length);

        QVector<double> coefficients = transform.forward(signal);
        ExpectWaveletValuesNear(coefficients, row.vectors.value(QStringLiteral("coefficients")),
                                "coefficients");
        // The threshold works in place, so from here on coefficients holds the thresholded values
        // and the unthresholded ones are gone.
        CommonDRELM::Wavelets::SoftThreshold(coefficients, row.threshold);
        ExpectWaveletValuesNear(coefficients, row.vectors.value(QStringLiteral("thresholded")),
                                "thresholded");
        // The inverse gets the reference's thresholded vector and not the one computed above, so a
        // deviation in the forward transform or the threshold does not show up here a second time.
        ExpectWaveletValuesNear(transform.inverse(row.vectors.value(QStringLiteral("thresholded"))),
                                row.vectors.value(QStringLiteral("reconstruction")),
                                "reconstruction");
        // Without the threshold the transform gives the signal back.
        ExpectWaveletValuesNear(transform.inverse(transform.forward(signal)), signal, "round trip");
    }
}

// One level of each direction evaluated straight from its sums, the signal extended
// symmetrically beyond both ends.
QVector<double> WaveletDirectSums(const QVector<double> &x, const QVector<double> &filter)
{
    const int n = x.size();
    const int taps = filter.size();
    // The sums start at zero. Their number is that of one transform level: 151 samples and 8 taps
    // give (151 + 7) / 2 = 79.
    QVector<double> sums((n + taps - 1) / 2);
    for (int k = 0; k < sums.size(); ++k) {
        for (int j = 0; j < taps; ++j) {
            // Each step of k moves two samples on, which is the halving; the first sum starts at
            // sample 1 and runs backwards.
            int index = 2 * k + 1 - j;
            // The mirror repeats the edge sample: -1 becomes 0, -2 becomes 1 and n becomes n - 1.
            // It is a loop because a filter longer than the signal can leave the other end as
            // well: with n = 3, -5 turns into 4 and then into 1.
            while (index < 0 || index >= n)
                index = index < 0 ? -index - 1 : 2 * n - 1 - index;
            sums[k] += filter.at(j) * x.at(index);
        }
    }
    return sums;
}

// Undoes one level by adding up the two filters, each shifted by two samples per coefficient. The
// output length must be passed in because the number of coefficients does not settle it: with 8
// taps both 151 and 152 samples give 79. Detail needs at least as many values as approximation.
QVector<double> WaveletDirectReconstruction(const QVector<double> &approximation,
                                            const QVector<double> &detail, const Wavelet &wavelet,
                                            int outputLength)
{
    const QVector<double> &low = wavelet.reconstructionLowPass();
    const QVector<double> &high = wavelet.reconstructionHighPass();
    const int taps = low.size();
    QVector<double> output(outputLength);
    for (int i = 0; i < outputLength; ++i) {
        // Skips the first taps - 2 positions of the full sum, which belong to the extension before
        // the signal. With two taps nothing is skipped: output 5 then takes only k = 2 with j = 1.
        const int t = i + taps - 2;
        for (int k = 0; k < approximation.size(); ++k) {
            const int j = t - 2 * k;
            if (j >= 0 && j < taps)
                output[i] += approximation.at(k) * low.at(j) + detail.at(k) * high.at(j);
        }
    }
    return output;
}

// Compares the transform with the plain sums above on signals the fixture does not cover, in both
// directions. The forward result is checked as one flat vector, and the inverse is checked on
// altered coefficients.
TEST(WaveletTransform, LongSignalsGiveTheDirectSumsAtEveryLength)
{
    for (const char *name : {"db1", "db2", "db4", "db20", "db38"}) {
        const Wavelet wavelet = Wavelet::FromName(QString::fromLatin1(name));
        // Four neighbouring lengths bring odd and even sizes to the first level and, after the
        // halving, to the next: with db1, 1001 becomes 501 and 1003 becomes 502.
        for (const int length : {1000, 1001, 1002, 1003, 4099}) {
            QVector<double> signal(length);
            for (int i = 0; i < length; ++i)
                signal[i] = 1000.0 * std::sin(0.37 * i) + (i * 7919 % 101) - 50.0;
            // Three levels at most, fewer when the filter is too long for the signal, so the
            // transform below stays valid.
            const int levels =
                std::min(3, DiscreteWaveletTransform::MaximumLevel(length, wavelet.filterLength()));
            SCOPED_TRACE(testing::Message()
                         << name << ", " << length << " samples, level " << levels);
            const DiscreteWaveletTransform transform(wavelet, length, levels);
            ASSERT_TRUE(transform.isValid());
            // The layout: the last approximation, then the details from the last level to the
            // first.
            QVector<double> expected;
            QVector<QVector<double>> approximations{signal};
            QVector<QVector<double>> details;
            // Each level works on the approximation of the level before. Prepending puts the
            // details of the last level first, which is the order the layout needs.
            for (int level = 0; level < levels; ++level) {
                details.prepend(
                    WaveletDirectSums(approximations.last(), wavelet.decompositionHighPass()));
                approximations.append(
                    WaveletDirectSums(approximations.last(), wavelet.decompositionLowPass()));
            }
            expected = approximations.last();
            for (const QVector<double> &detail : qAsConst(details))
                expected += detail;
            const QVector<double> coefficients = transform.forward(signal);
            ASSERT_EQ(coefficients.size(), expected.size());
            // The signal swings by about 1000, so the tolerance of 1e-9 is scaled by the same
            // factor.
            for (int i = 0; i < expected.size(); ++i)
                ASSERT_NEAR(coefficients.at(i), expected.at(i), 1e-9 * 1000.0) << "at " << i;

            // Back with every third detail dropped, level by level from the last.
            QVector<double> thinned = coefficients;
            // Starts behind the approximation, whose length comes first in coefficientLengths, and
            // so leaves it whole. The inverse then has to handle coefficients that differ from
            // what the forward transform gave.
            for (int i = transform.coefficientLengths().first(); i < thinned.size(); i += 3)
                thinned[i] = 0.0;
            QVector<double> approximation = thinned.mid(0, transform.coefficientLengths().at(0));
            int offset = approximation.size();
            for (int level = levels; level >= 1; --level) {
                // A level's detail is as long as its approximation, so the size of the
                // approximation also tells where the next detail begins.
                const QVector<double> detail = thinned.mid(offset, approximation.size());
                offset += detail.size();
                // approximations holds the signal at index 0, so index level - 1 is the input of
                // that level and its size is the length to restore.
                const int outputLength = level == 1 ? length : approximations.at(level - 1).size();
                approximation =
                    WaveletDirectReconstruction(approximation, detail, wavelet, outputLength);
            }
            const QVector<double> reconstruction = transform.inverse(thinned);
            ASSERT_EQ(reconstruction.size(), length);
            for (int i = 0; i < length; ++i)
                ASSERT_NEAR(reconstruction.at(i), approximation.at(i), 1e-9 * 1000.0) << "at " << i;
        }
    }
}

TEST(WaveletTransform, LevelsAreLimitedByTheSignalLength)
{
    const Wavelet db4 = Wavelet::FromName(QStringLiteral("db4"));
    // The rows fit the rule that (taps - 1) * 2^level may not exceed the length. For the 8 taps of
    // db4, 7 * 16 = 112 fits into 151 and 7 * 32 = 224 does not; 14 samples just allow one level,
    // 8 do not. Level 0 and an empty signal are invalid too.
    const struct
    {
        int length;
        int levels;
        bool valid;
    } rows[] = {
        {151, 4, true}, {151, 5, false},  {7, 1, false}, {8, 1, false},
        {14, 1, true},  {1000, 0, false}, {0, 1, false},
    };
    for (const auto &row : rows) {
        const DiscreteWaveletTransform transform(db4, row.length, row.levels);
        EXPECT_EQ(transform.isValid(), row.valid) << row.length << " samples, " << row.levels;
        if (!transform.isValid()) {
            // An invalid transform answers with an empty vector even when the input has the length
            // it was made for.
            EXPECT_TRUE(transform.forward(QVector<double>(row.length, 1.0)).isEmpty());
        }
    }
    EXPECT_EQ(DiscreteWaveletTransform::MaximumLevel(1 << 30, 2), 30);
    const DiscreteWaveletTransform transform(db4, 151, 3);
    // The approximation comes first, then the details from level 3 to level 1. With 8 taps the
    // lengths run (151 + 7) / 2 = 79, (79 + 7) / 2 = 43 and (43 + 7) / 2 = 25.
    EXPECT_EQ(transform.coefficientLengths(), (QVector<int>{25, 25, 43, 79}));
    // Input of the wrong length gives an empty result in both directions: forward wants 151
    // samples here and inverse 25 + 25 + 43 + 79 = 172 coefficients.
    EXPECT_TRUE(transform.forward(QVector<double>(150, 1.0)).isEmpty());
    EXPECT_TRUE(transform.inverse(QVector<double>(10, 1.0)).isEmpty());
}

TEST(WaveletDenoising, SamplesComeBackAsTheTruncatedReferenceReconstruction)
{
    // The reference signals are whole numbers and their threshold is sqrt(2 ln N) times their
    // population standard deviation, as the denoising computes it.
    for (const WaveletReferenceCase &row : LoadWaveletReference().cases) {
        SCOPED_TRACE(testing::Message() << row.wavelet.toStdString() << ", " << row.length);
        QVector<qint32> values;
        for (const double value : row.vectors.value(QStringLiteral("signal")))
            values.append(qint32(value));
        // Only level and wavelet are passed on. The row's threshold stays unused, so the denoising
        // has to arrive at it from the samples.
        const QVector<qint32> denoised = SampleValues(
            CommonDRELM::DAC::utils::DenoiseSampleData(Samples(values), row.level, row.wavelet));
        const QVector<double> expected = row.vectors.value(QStringLiteral("reconstruction"));
        ASSERT_EQ(denoised.size(), expected.size());
        // An expected 41.9999999999 accepts 42, reached by adding the tolerance, as well as 41,
        // reached by subtracting it.
        for (int i = 0; i < denoised.size(); ++i) {
            // Truncated towards zero; a value within the tolerance of a whole number may go
            // either way.
            EXPECT_TRUE(denoised.at(i) == qint32(expected.at(i) + WaveletReferenceTolerance) ||
                        denoised.at(i) == qint32(expected.at(i) - WaveletReferenceTolerance))
                << i << ": " << denoised.at(i) << " for " << expected.at(i);
        }
    }
}

// Each row must return its samples untouched, and the log must name the reason where there is one.
// A null warning means that nothing at all may be logged, as for an empty wavelet name or no
// samples.
TEST(WaveletDenoising, InputsTheTransformCannotTakeComeBackUnchanged)
{
    const QVector<qint32> ramp = [] {
        QVector<qint32> values(100);
        for (int i = 0; i < values.size(); ++i)
            values[i] = i * 7 - 300;
        return values;
    }();
    // With db4, 100 samples allow three levels, since 7 * 8 = 56 fits and 7 * 16 = 112 does not,
    // so level 5 is refused. One sample is too short even for the two taps of db1.
    const struct
    {
        const char *name;
        QVector<qint32> samples;
        int level;
        const char *wavelet;
        const char *warning;
    } rows[] = {
        {"no wavelet", ramp, 3, "", nullptr},
        {"unknown wavelet", ramp, 3, "coif3", "unknown wavelet=coif3"},
        {"level too deep", ramp, 5, "db4", "level=5 not possible"},
        {"level 0", ramp, 0, "db4", "level=0 not possible"},
        {"one sample", {42}, 1, "db1", "level=1 not possible"},
        {"no samples", {}, 3, "db4", nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row and before the call, so that an earlier row's warning cannot
        // satisfy or spoil this one.
        const Testing::LogCapture log;
        EXPECT_EQ(SampleValues(CommonDRELM::DAC::utils::DenoiseSampleData(
                      Samples(row.samples), row.level, QString::fromLatin1(row.wavelet))),
                  row.samples);
        if (row.warning) {
            EXPECT_TRUE(log.contains(QString::fromLatin1(row.warning)));
        } else {
            EXPECT_TRUE(log.lines().isEmpty());
        }
    }
    // Silence stays silent: a zero threshold and zero coefficients.
    EXPECT_EQ(SampleValues(CommonDRELM::DAC::utils::DenoiseSampleData(SampleVector(64), 2,
                                                                      QStringLiteral("db2"))),
              QVector<qint32>(64, 0));
}

} // namespace
} // namespace TrastorTests
