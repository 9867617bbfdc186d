/*
 * Counts evaluated events in a matrix of phase columns and charge rows, and draws it as an image
 * coloured by event rate. Setters store the settings; calculatePatternParameter() turns them into
 * matrix size and scale factors and must run before updatePattern() relies on them. Each period
 * adds its duration to a clock and its events to the counts, with charges outside the rows going
 * to one overflow line. getLastPatternDisplay() divides the counts by the clock's time and looks
 * up the colours.
 */
#include "CommonDRELM/Data/Pattern.h"

#include <CommonDRELM/Data/PeriodVisitorInterface.h>

#include <Shared/ColorPalette/ColorPalette.h>

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommonDRELM::Data {
namespace {

// Ten user colours over rates of 1e-7 to 100 events per second.
std::shared_ptr<Shared::ColorPalette::BaseColorPalette> NewPatternPalette()
{
    auto palette = std::make_shared<Shared::ColorPalette::ColorPalette>();
    palette->createDefaultPalette();
    palette->createDefaultUserPalette(10);
    palette->calculateUserRateSteps(1e-7, 100.0);
    return palette;
}

bool PatternScaleIsZero(const double &scale)
{
    // Compared around 1 because qFuzzyCompare does not work against 0.
    return qFuzzyCompare(1.0 + scale, 1.0);
}

} // namespace

Pattern::Pattern(const quint16 &pixelDimensionX, const quint16 &pixelDimensionY)
    : m_counts(int(pixelDimensionX) * int(pixelDimensionY), 0)
    , m_overflowCounts(pixelDimensionX, 0)
    , m_pixelDimensionX(pixelDimensionX)
    , m_pixelDimensionY(pixelDimensionY)
    , m_matrixColumns(pixelDimensionX)
    , m_matrixRows(pixelDimensionY)
    , m_palette(NewPatternPalette())
{}

// Copies share the palette object, so a background colour set on one shows in the other.
Pattern::Pattern(const Pattern &other) = default;

Pattern &Pattern::operator=(const Pattern &other) = default;

Pattern::~Pattern() = default;

void Pattern::updatePattern(const std::shared_ptr<const PeriodVisitorInterface> &period)
{
    if (!period)
        return;
    // A rate of 0 would make every later time infinite.
    if (const quint32 sampleRate = period->getSampleRate())
        m_durationClock.setSampleRate(double(sampleRate));
    if (const qint64 duration = period->getDuration(); duration > 0)
        m_durationClock.addTicks(quint64(duration));
    // The duration is already counted at this point: a period without events still lengthens the
    // time and lowers the rates.
    const int elements = period->getNumberOfElements();
    if (elements <= 0)
        return;
    const QVector<EvaluatedEvent> events = period->getEvaluatedEvents();
    // Guards against a period that reports more elements than it delivers events.
    const int count = std::min(elements, events.size());
    const EvaluatedEvent *event = events.constData();
    const double columns = m_matrixColumns;
    const double rows = m_matrixRows;
    const bool logarithmic = m_axisScaling == Shared::Diagrams::AxisScalingLogarithmic;
    for (int index = 0; index < count; ++index, ++event) {
        if (!event->isEvaluationEnabled())
            continue;
        const double column = std::trunc(event->getPhase() * m_columnsPerUnit);
        // Written as a negation so that a NaN phase is skipped too. Events outside the columns are
        // dropped, not counted as overflow.
        if (!(column >= 0.0 && column < columns))
            continue;
        double charge = event->getSignalValue();
        if (!m_bipolarStatus)
            charge = std::abs(charge);
        if (logarithmic) {
            // Charges below the logarithmic minimum are raised to it and give 0 decades, which
            // also avoids the logarithm of 0.
            const double decades =
                std::log10(std::max(std::abs(charge) / m_logarithmicMinimum, 1.0));
            charge = charge >= 0.0 ? decades : -decades;
        }
        // Truncated toward zero: rows just above -1 still land in row 0.
        const double row = std::trunc(m_zeroRow - charge * m_rowsPerUnit);
        // With 200 rows, unipolar and a scale of 100, there are 2 rows per unit: charge 25 lands
        // in row 150, charge 100 in row 0, and charge 101 gives -2 and goes to overflow. The row
        // count as index selects the overflow line.
        ++(*this)[row >= 0.0 && row < rows ? unsigned(row) : unsigned(m_matrixRows)][int(column)];
    }
}

// The column is not checked here; callers keep it below the matrix's column count.
int *Pattern::operator[](const unsigned &row)
{
    // The matrix's own row count: the pixel dimension takes effect at the next recalculation.
    return row < m_matrixRows ? m_counts.data() + qsizetype(row) * m_matrixColumns
                              : m_overflowCounts.data();
}

void Pattern::calculatePatternParameter()
{
    // A zero scale would divide by zero below. The old matrix, counts and clock stay as they were.
    if (PatternScaleIsZero(m_patternScaleY) || PatternScaleIsZero(m_patternScaleX))
        return;
    // Clock and counts are cleared together, since a rate is one divided by the other.
    m_durationClock.resetClock();
    m_matrixColumns = m_pixelDimensionX;
    m_matrixRows = m_pixelDimensionY;
    m_counts.fill(0, int(m_matrixColumns) * int(m_matrixRows));
    m_overflowCounts.fill(0, m_matrixColumns);
    m_logarithmicMinimum = 1.0;
    if (m_axisScaling == Shared::Diagrams::AxisScalingLogarithmic) {
        // For a scale of 500 the minimum is 100 / 100 = 1 and the scale becomes log10(500), about
        // 2.7 decades.
        const double scale =
            m_patternScaleY > 0.0 ? m_patternScaleY : std::numeric_limits<double>::epsilon();
        // Two decades below the decade of the full scale; the scale becomes the decades shown.
        m_logarithmicMinimum = std::pow(10.0, std::floor(std::log10(scale))) / 100.0;
        m_patternScaleY = std::log10(std::max(m_patternScaleY / m_logarithmicMinimum, 1.0));
    }
    // Charge 0 lies at the middle for bipolar patterns and at the lower edge otherwise, so the
    // full scale spans half or all of the rows.
    m_zeroRow = m_bipolarStatus ? m_matrixRows / 2 : m_matrixRows;
    m_columnsPerUnit = m_matrixColumns / m_patternScaleX;
    m_rowsPerUnit = m_zeroRow / m_patternScaleY;
}

// Keeps the matrix size and scale factors, unlike a recalculation.
bool Pattern::clearPattern()
{
    m_durationClock.resetClock();
    m_counts.fill(0);
    m_overflowCounts.fill(0);
    return true;
}

void Pattern::addPatternDuration(const qint64 &ticks)
{
    if (ticks > 0)
        m_durationClock.addTicks(quint64(ticks));
}

QImage Pattern::newIndexedImage(const int &width, const int &height) const
{
    QImage image(width, height, QImage::Format_Indexed8);
    QVector<QRgb> table;
    if (m_palette) {
        const QVector<QColor> colors = m_palette->getColorTable();
        table.reserve(colors.size());
        for (const QColor &color : colors)
            table.append(color.rgb());
    }
    // Pixels are indices into this table, and index 0 is the background that fills the image.
    image.setColorTable(table);
    image.fill(0);
    return image;
}

bool Pattern::getLastPatternDisplay(QImage *pattern, QImage *overflow) const
{
    if (!pattern)
        return false;
    QImage image = newIndexedImage(m_matrixColumns, m_matrixRows);
    QImage overflowImage;
    if (overflow)
        overflowImage = newIndexedImage(m_matrixColumns, 1);
    const double seconds = m_durationClock.getTime();
    // Without a running clock there is no rate to show, and both images stay plain background.
    if (m_durationClock.isStarted() && m_palette) {
        const auto colorIndex = [&](const int &count) {
            // A count of 30 over 60 seconds is looked up as 0.5 events per second.
            return uchar(m_palette->convertRateToColorIndex(double(unsigned(count)) / seconds));
        };
        const int *cell = m_counts.constData();
        for (int row = 0; row < m_matrixRows; ++row) {
            // Fetched for each row because QImage pads its lines to 4 bytes, while the counts run
            // on without gaps.
            uchar *line = image.scanLine(row);
            for (int column = 0; column < m_matrixColumns; ++column, ++cell) {
                // Empty cells keep the background instead of the colour for rate 0.
                if (*cell != 0)
                    line[column] = colorIndex(*cell);
            }
        }
        if (overflow) {
            uchar *line = overflowImage.scanLine(0);
            for (int column = 0; column < m_matrixColumns; ++column) {
                if (const int count = m_overflowCounts.at(column))
                    line[column] = colorIndex(count);
            }
        }
    }
    if (overflow)
        *overflow = overflowImage;
    *pattern = image;
    return true;
}

quint16 Pattern::getPixelDimensionX() const
{
    // The requested size, which can differ from the displayed image until the next recalculation.
    return m_pixelDimensionX;
}

quint16 Pattern::getPixelDimensionY() const
{
    return m_pixelDimensionY;
}

bool Pattern::getBipolarStatus() const
{
    return m_bipolarStatus;
}

double Pattern::getPatternScaleX() const
{
    return m_patternScaleX;
}

double Pattern::getPatternScaleY() const
{
    // After a logarithmic recalculation this is the number of decades, not the charge scale that
    // was set.
    return m_patternScaleY;
}

Shared::Diagrams::AxisScalingType Pattern::getAxisScaling() const
{
    return m_axisScaling;
}

QColor Pattern::getBackgroundColor() const
{
    // An invalid colour when there is no palette or its table is empty.
    return m_palette ? m_palette->getColorTable().value(0) : QColor();
}

std::shared_ptr<Shared::ColorPalette::BaseColorPalette> Pattern::getPatternPalette() const
{
    return m_palette;
}

void Pattern::setPixelDimensionX(const quint16 &pixelDimensionX)
{
    m_pixelDimensionX = pixelDimensionX;
}

void Pattern::setPixelDimensionY(const quint16 &pixelDimensionY)
{
    m_pixelDimensionY = pixelDimensionY;
}

void Pattern::setBipolarStatus(const bool &bipolar)
{
    // Updates use the flag at once but the zero row changes at the recalculation, so recalculate
    // before adding more periods. The same holds for the axis scaling.
    m_bipolarStatus = bipolar;
}

void Pattern::setPatternScaleX(const double &scale)
{
    m_patternScaleX = scale;
}

void Pattern::setPatternScaleY(const double &scale)
{
    m_patternScaleY = scale;
}

void Pattern::setAxisScaling(const Shared::Diagrams::AxisScalingType &scaling)
{
    m_axisScaling = scaling;
}

void Pattern::setBackgroundColor(const QColor &color)
{
    if (m_palette)
        m_palette->setUserPaletteColorToIndex(0, color);
}

void Pattern::setPatternPalette(
    const std::shared_ptr<Shared::ColorPalette::BaseColorPalette> &palette)
{
    // Null is accepted: the display then has no colour table and draws no counts.
    m_palette = palette;
}

} // namespace CommonDRELM::Data
