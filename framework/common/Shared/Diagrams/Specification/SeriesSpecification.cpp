/*
 * Describes one curve of a diagram in three value types. SeriesDataSpecification names the data
 * provider and its options, SeriesSymbolSpecification covers either a point symbol or a column
 * symbol, and SeriesSpecification joins both with axes, filter, pen, curve style and titles. The
 * data part is held through a shared pointer to const, the symbol by value. Nothing is checked
 * during construction, so an object may be incomplete and isValid() has to be asked before use.
 */
#include "Shared/Diagrams/Specification/SeriesSpecification.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

namespace Shared::Diagrams::Specification {

// Leaves the provider name empty, so isValid() returns false for this object.
SeriesDataSpecification::SeriesDataSpecification() = default;

SeriesDataSpecification::SeriesDataSpecification(const QString &provider,
                                                 const QMap<QString, QVariant> &options)
    : m_provider(provider), m_options(options)
{}

SeriesDataSpecification::SeriesDataSpecification(const SeriesDataSpecification &other) = default;
SeriesDataSpecification &
SeriesDataSpecification::operator=(const SeriesDataSpecification &other) = default;
SeriesDataSpecification::~SeriesDataSpecification() = default;

QString SeriesDataSpecification::getProvider() const
{
    return m_provider;
}

QMap<QString, QVariant> SeriesDataSpecification::getOptions() const
{
    return m_options;
}

// A missing id yields an invalid QVariant; isOptionAvailable() tells that apart from a stored
// invalid value.
QVariant SeriesDataSpecification::getOptionByIdentification(const QString &id) const
{
    return m_options.value(id);
}

bool SeriesDataSpecification::isOptionAvailable(const QString &id) const
{
    return m_options.contains(id);
}

// Only the provider name counts: options may be empty, and whether a provider of that name exists
// is not tested.
bool SeriesDataSpecification::isValid() const
{
    return !m_provider.isEmpty();
}

// Counts as a point symbol with the style NoSymbol, so isQwtSymbolType() is true and isValid() is
// true as well: having no symbol is a complete description.
SeriesSymbolSpecification::SeriesSymbolSpecification()
    : SeriesSymbolSpecification(QwtSymbolType, QwtSymbol::NoSymbol, QwtColumnSymbol::NoStyle,
                                QwtColumnSymbol::NoFrame, QPen(), QSizeF(), QBrush(), QString(),
                                0.0, QPointF())
{}

// Builds a point symbol; the column fields get their "none" values, so reading them by mistake
// shows no column.
SeriesSymbolSpecification::SeriesSymbolSpecification(const QwtSymbol::Style &style, const QPen &pen,
                                                     const QSizeF &size, const QBrush &brush,
                                                     const QString &data, const double &angle,
                                                     const QPointF &pinPoint)
    : SeriesSymbolSpecification(QwtSymbolType, style, QwtColumnSymbol::NoStyle,
                                QwtColumnSymbol::NoFrame, pen, size, brush, data, angle, pinPoint)
{}

// Builds a column symbol. Size, data, angle and pin point do not apply and get neutral values, and
// NoSymbol keeps isExtendedDataRequired() false.
SeriesSymbolSpecification::SeriesSymbolSpecification(const QwtColumnSymbol::Style &columnStyle,
                                                     const QwtColumnSymbol::FrameStyle &frameStyle,
                                                     const QPen &pen, const QBrush &brush)
    : SeriesSymbolSpecification(QwtColumnSymbolType, QwtSymbol::NoSymbol, columnStyle, frameStyle,
                                pen, QSizeF(), brush, QString(), 0.0, QPointF())
{}

// The other constructors delegate here, and the symbol type they pass decides which group of
// fields has a meaning.
SeriesSymbolSpecification::SeriesSymbolSpecification(const SymbolType &symbolType,
                                                     const QwtSymbol::Style &style,
                                                     const QwtColumnSymbol::Style &columnStyle,
                                                     const QwtColumnSymbol::FrameStyle &frameStyle,
                                                     const QPen &pen, const QSizeF &size,
                                                     const QBrush &brush, const QString &data,
                                                     const double &angle, const QPointF &pinPoint)
    : m_symbolType(symbolType)
    , m_style(style)
    , m_columnStyle(columnStyle)
    , m_frameStyle(frameStyle)
    , m_pen(pen)
    , m_size(size)
    , m_brush(brush)
    , m_data(data)
    , m_angle(angle)
    , m_pinPoint(pinPoint)
{}

SeriesSymbolSpecification::SeriesSymbolSpecification(const SeriesSymbolSpecification &other) =
    default;
SeriesSymbolSpecification &
SeriesSymbolSpecification::operator=(const SeriesSymbolSpecification &other) = default;
SeriesSymbolSpecification::~SeriesSymbolSpecification() = default;

SeriesSymbolSpecification::SymbolType SeriesSymbolSpecification::getQwtSymbolType() const
{
    return m_symbolType;
}

QwtSymbol::Style SeriesSymbolSpecification::getStyle() const
{
    return m_style;
}

QwtColumnSymbol::Style SeriesSymbolSpecification::getColumnStyle() const
{
    return m_columnStyle;
}

QwtColumnSymbol::FrameStyle SeriesSymbolSpecification::getFrameStyle() const
{
    return m_frameStyle;
}

QPen SeriesSymbolSpecification::getPen() const
{
    return m_pen;
}

QSizeF SeriesSymbolSpecification::getSizeF() const
{
    return m_size;
}

QSize SeriesSymbolSpecification::getSize() const
{
    // The casts cut off the fraction instead of rounding: 7.9 by 4.5 becomes 7 by 4, and 0.8
    // becomes 0. A default QSizeF of -1 by -1 stays -1 by -1, which QSize also treats as invalid.
    // Use getSizeF() where fractions matter.
    return QSize(static_cast<int>(m_size.width()), static_cast<int>(m_size.height()));
}

QBrush SeriesSymbolSpecification::getBrush() const
{
    return m_brush;
}

QString SeriesSymbolSpecification::getData() const
{
    return m_data;
}

double SeriesSymbolSpecification::getAngle() const
{
    return m_angle;
}

QPointF SeriesSymbolSpecification::getPinPoint() const
{
    return m_pinPoint;
}

bool SeriesSymbolSpecification::isQwtSymbolType() const
{
    return m_symbolType == QwtSymbolType;
}

bool SeriesSymbolSpecification::isQwtColumnSymbolType() const
{
    return m_symbolType == QwtColumnSymbolType;
}

bool SeriesSymbolSpecification::isExtendedDataRequired() const
{
    // Relies on the order of Qwt's enum, where Path, Pixmap, Graphic and SvgDocument follow each
    // other. Ellipse lies before that range and UserStyle after it, so neither needs extra data.
    // The type test comes first because m_style has no meaning for columns.
    return isQwtSymbolType() && m_style >= QwtSymbol::Path && m_style <= QwtSymbol::SvgDocument;
}

bool SeriesSymbolSpecification::isValid() const
{
    // Simple shapes, column symbols and the empty symbol have nothing more to prove.
    if (!isExtendedDataRequired())
        return true;
    // Both parts are needed. QPointF::isNull() is true when both coordinates are 0.0, so a pin
    // point of (0, 0) counts as not set, while (0, 5) is accepted.
    return !m_data.isEmpty() && !m_pinPoint.isNull();
}

// Builds a placeholder that isValid() rejects: the identification is empty, both axes are axisCnt,
// the plot type is NoPlotType and the data pointer is null.
SeriesSpecification::SeriesSpecification()
    : m_axesIdentification(QwtPlot::axisCnt, QwtPlot::axisCnt)
    , m_filterType(MinMaxFilter)
    , m_curveStyle(QwtPlotCurve::NoCurve)
    , m_legendAttribute(QwtPlotCurve::LegendNoAttribute)
    , m_plotType(NoPlotType)
{}

// Stores the arguments unchecked. The data specification is shared with the caller and not cloned.
SeriesSpecification::SeriesSpecification(
    const QString &identification, const QPair<QwtPlot::Axis, QwtPlot::Axis> &axesIdentification,
    const PixelFilterType &filterType, const QPen &seriesPen,
    const QwtPlotCurve::CurveStyle &curveStyle,
    const QwtPlotCurve::LegendAttribute &legendAttribute,
    const std::shared_ptr<const SeriesDataSpecification> &dataProviderSpecification,
    const SeriesSymbolSpecification &symbolStyleSpecification, const CustomQwtPlotType &plotType,
    const QMap<QString, QString> &titleTranslations, const QMap<QString, QVariant> &options)
    : m_identification(identification)
    , m_axesIdentification(axesIdentification)
    , m_filterType(filterType)
    , m_seriesPen(seriesPen)
    , m_curveStyle(curveStyle)
    , m_legendAttribute(legendAttribute)
    , m_dataProviderSpecification(dataProviderSpecification)
    , m_symbolStyleSpecification(symbolStyleSpecification)
    , m_plotType(plotType)
    , m_titleTranslations(titleTranslations)
    , m_options(options)
{}

// Copies the shared pointer, not its target, so both series refer to the same data specification.
// That is harmless to either series' view, since the pointer is to const.
SeriesSpecification::SeriesSpecification(const SeriesSpecification &other) = default;
SeriesSpecification &SeriesSpecification::operator=(const SeriesSpecification &other) = default;
SeriesSpecification::~SeriesSpecification() = default;

QString SeriesSpecification::getIdentification() const
{
    return m_identification;
}

QPair<QwtPlot::Axis, QwtPlot::Axis> SeriesSpecification::getAxesIdentification() const
{
    return m_axesIdentification;
}

PixelFilterType SeriesSpecification::getFilterType() const
{
    return m_filterType;
}

QPen SeriesSpecification::getSeriesPen() const
{
    return m_seriesPen;
}

QwtPlotCurve::CurveStyle SeriesSpecification::getCurveStyle() const
{
    return m_curveStyle;
}

QwtPlotCurve::LegendAttribute SeriesSpecification::getLegendAttribute() const
{
    return m_legendAttribute;
}

// The result is null for a default-constructed series, so test it before use. The returned pointer
// keeps the data specification alive even after this series is gone.
std::shared_ptr<const SeriesDataSpecification>
SeriesSpecification::getDataProviderSpecification() const
{
    return m_dataProviderSpecification;
}

SeriesSymbolSpecification SeriesSpecification::getSymbolStyleSpecification() const
{
    return m_symbolStyleSpecification;
}

CustomQwtPlotType SeriesSpecification::getPlotType() const
{
    return m_plotType;
}

// Gives an invalid QVariant if the id is unknown; ask hasOption() when the difference matters.
QVariant SeriesSpecification::getOption(const QString &id) const
{
    return m_options.value(id);
}

bool SeriesSpecification::hasOption(const QString &id) const
{
    return m_options.contains(id);
}

// Hands over the identification as the fallback text, unlike the picker and range band, which pass
// no fallback.
QString SeriesSpecification::getTitleTranslation(const QString &language) const
{
    return utils::TranslationOrFallback(m_titleTranslations, language, m_identification);
}

bool SeriesSpecification::isValid() const
{
    // All five conditions must hold: a series on xBottom whose second axis is axisCnt fails even
    // with everything else set. The data pointer is only compared with null, and isValid() of the
    // data and symbol parts is not called, so a caller that depends on them has to ask them
    // separately.
    return !m_identification.isEmpty() && m_axesIdentification.first != QwtPlot::axisCnt &&
           m_axesIdentification.second != QwtPlot::axisCnt && m_plotType != NoPlotType &&
           m_dataProviderSpecification != nullptr;
}

} // namespace Shared::Diagrams::Specification
