#pragma once

#include <CommonDRELM/Clock.h>
#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QColor>
#include <QImage>
#include <QVector>

#include <memory>

namespace Shared::ColorPalette {
class BaseColorPalette;
}

namespace CommonDRELM::Data {

class PeriodVisitorInterface;

// A phase-resolved PD pattern: event counts per phase column and amplitude row, one overflow
// counter per column for amplitudes outside the rows, and the signal time counted. Rendered by
// event rate through a colour palette. No lock, no configuration: set the parameters, call
// calculatePatternParameter(), then count periods and render.
//
// Parameter setters take effect at the next successful recalculation; until then counting and
// rendering keep the dimensions the matrix has. Events whose phase column lies outside the
// matrix are dropped.
// Its vectors keep their dimensions until a successful recalculation, so counting and
// rendering never leave them; events outside the phase columns are dropped.
class Pattern
{
public:
    explicit Pattern(const quint16 &pixelDimensionX = 720, const quint16 &pixelDimensionY = 360);
    Pattern(const Pattern &other);
    Pattern &operator=(const Pattern &other);
    virtual ~Pattern();

    // Counts the enabled events of the period and adds its duration to the signal time.
    void updatePattern(const std::shared_ptr<const PeriodVisitorInterface> &period);
    // Applies the parameters and empties the pattern; does nothing while a scale is zero.
    void calculatePatternParameter();
    // Empties counts and signal time, keeping the dimensions; true.
    bool clearPattern();
    void addPatternDuration(const qint64 &ticks);
    // The rates as colour indexes, and the overflow row when asked; false without pattern.
    bool getLastPatternDisplay(QImage *pattern, QImage *overflow) const;

    quint16 getPixelDimensionX() const;
    quint16 getPixelDimensionY() const;
    bool getBipolarStatus() const;
    double getPatternScaleX() const;
    double getPatternScaleY() const;
    Shared::Diagrams::AxisScalingType getAxisScaling() const;
    // Colour 0 of the palette: empty cells and the lowest rates.
    QColor getBackgroundColor() const;
    std::shared_ptr<Shared::ColorPalette::BaseColorPalette> getPatternPalette() const;

    void setPixelDimensionX(const quint16 &pixelDimensionX);
    void setPixelDimensionY(const quint16 &pixelDimensionY);
    void setBipolarStatus(const bool &bipolar);
    void setPatternScaleX(const double &scale);
    void setPatternScaleY(const double &scale);
    void setAxisScaling(const Shared::Diagrams::AxisScalingType &scaling);
    void setBackgroundColor(const QColor &color);
    // Copies share the palette object.
    void setPatternPalette(const std::shared_ptr<Shared::ColorPalette::BaseColorPalette> &palette);

private:
    QImage newIndexedImage(const int &width, const int &height) const;
    // The start of the row in the counts; of the overflow counts for a row past the matrix.
    int *operator[](const unsigned &row);

    Clock m_durationClock{1.0};
    int m_zeroRow = 0;
    double m_rowsPerUnit = 0.0;
    double m_columnsPerUnit = 0.0;
    double m_logarithmicMinimum = 0.1;
    QVector<int> m_counts;
    QVector<int> m_overflowCounts;
    quint16 m_pixelDimensionX;
    quint16 m_pixelDimensionY;
    // The dimensions of the vectors, set at construction and by each recalculation.
    quint16 m_matrixColumns;
    quint16 m_matrixRows;
    bool m_bipolarStatus = false;
    double m_patternScaleY = 0.0;
    double m_patternScaleX = 360.0;
    Shared::Diagrams::AxisScalingType m_axisScaling = Shared::Diagrams::AxisScalingLinear;
    std::shared_ptr<Shared::ColorPalette::BaseColorPalette> m_palette;
};

} // namespace CommonDRELM::Data
