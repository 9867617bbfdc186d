/*
 * Describes how one series of a diagram is drawn and where its samples come from. A
 * SeriesSpecification brings the parts together: it points to a shared SeriesDataSpecification,
 * which names the provider, and holds a SeriesSymbolSpecification by value. None of the classes
 * has a setter, so content arrives through a constructor and changes later only by assignment.
 * Each class has an isValid() that tells whether its content can be used. Finished series are
 * handed around as shared pointers to const, which can also travel inside a QVariant.
 */
#pragma once

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Export.h>

#include <QBrush>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QPen>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <qwt_column_symbol.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <memory>

namespace Shared::Diagrams::Specification {

// The data source of a series: the provider's name and its options.
class QUENBY_EXPORT SeriesDataSpecification
{
public:
    SeriesDataSpecification();
    SeriesDataSpecification(const QString &provider, const QMap<QString, QVariant> &options);
    SeriesDataSpecification(const SeriesDataSpecification &other);
    SeriesDataSpecification &operator=(const SeriesDataSpecification &other);
    // Virtual, so an object of a derived class may be deleted through a pointer to this one.
    // Copying through the base type still slices off whatever the derived class adds.
    virtual ~SeriesDataSpecification();

    QString getProvider() const;
    QMap<QString, QVariant> getOptions() const;
    // A stored QVariant may itself be invalid, so whether an id is present is a question for
    // isOptionAvailable(), not for the value returned here.
    QVariant getOptionByIdentification(const QString &id) const;
    bool isOptionAvailable(const QString &id) const;
    bool isValid() const;

private:
    QString m_provider;
    // QMap is implicitly shared, so handing it out by value costs little until one side writes to
    // its copy.
    QMap<QString, QVariant> m_options;
};

// The symbol at each sample: a QwtSymbol, or the column of a bar series.
class QUENBY_EXPORT SeriesSymbolSpecification
{
public:
    // Tells which group of fields has a meaning. Style, size, data, angle and pin point go with
    // QwtSymbolType, column style and frame style with QwtColumnSymbolType. Pen and brush serve
    // both.
    enum SymbolType { QwtSymbolType = 0, QwtColumnSymbolType = 1 };

    SeriesSymbolSpecification();
    // Builds a symbol for single points, hence no column or frame style among the parameters.
    SeriesSymbolSpecification(const QwtSymbol::Style &style, const QPen &pen, const QSizeF &size,
                              const QBrush &brush, const QString &data, const double &angle,
                              const QPointF &pinPoint);
    // Builds the column of a bar series. The two style enumerations are distinct types, so the
    // first argument alone is enough for the compiler to pick between this overload and the one
    // above.
    SeriesSymbolSpecification(const QwtColumnSymbol::Style &columnStyle,
                              const QwtColumnSymbol::FrameStyle &frameStyle, const QPen &pen,
                              const QBrush &brush);
    SeriesSymbolSpecification(const SeriesSymbolSpecification &other);
    SeriesSymbolSpecification &operator=(const SeriesSymbolSpecification &other);
    virtual ~SeriesSymbolSpecification();

    SymbolType getQwtSymbolType() const;
    QwtSymbol::Style getStyle() const;
    QwtColumnSymbol::Style getColumnStyle() const;
    QwtColumnSymbol::FrameStyle getFrameStyle() const;
    QPen getPen() const;
    // Keeps the fractions: a size of 7.8 by 5.2 comes back unchanged here, while getSize() gives 7
    // by 5.
    QSizeF getSizeF() const;
    // Truncated toward zero.
    QSize getSize() const;
    QBrush getBrush() const;
    QString getData() const;
    double getAngle() const;
    QPointF getPinPoint() const;

    bool isQwtSymbolType() const;
    bool isQwtColumnSymbolType() const;
    // A QwtSymbol of a picture style: path, pixmap, graphic or SVG document.
    bool isExtendedDataRequired() const;
    // A picture style needs its data and a pin point other than (0, 0).
    bool isValid() const;

private:
    // Takes the fields of both kinds together with the tag. It is private so that outside code
    // cannot pair a tag with the fields of the other kind.
    SeriesSymbolSpecification(const SymbolType &symbolType, const QwtSymbol::Style &style,
                              const QwtColumnSymbol::Style &columnStyle,
                              const QwtColumnSymbol::FrameStyle &frameStyle, const QPen &pen,
                              const QSizeF &size, const QBrush &brush, const QString &data,
                              const double &angle, const QPointF &pinPoint);

    // Check this before reading a style: the fields of both kinds exist in every object, whichever
    // kind it is.
    SymbolType m_symbolType;
    QwtSymbol::Style m_style;
    QwtColumnSymbol::Style m_columnStyle;
    QwtColumnSymbol::FrameStyle m_frameStyle;
    QPen m_pen;
    QSizeF m_size;
    QBrush m_brush;
    QString m_data;
    double m_angle;
    QPointF m_pinPoint;
};

// One series of a diagram.
class QUENBY_EXPORT SeriesSpecification
{
public:
    SeriesSpecification();
    // The data specification is passed as a shared pointer, which may be null, while the symbol
    // specification is copied into the series.
    SeriesSpecification(
        const QString &identification,
        const QPair<QwtPlot::Axis, QwtPlot::Axis> &axesIdentification,
        const PixelFilterType &filterType, const QPen &seriesPen,
        const QwtPlotCurve::CurveStyle &curveStyle,
        const QwtPlotCurve::LegendAttribute &legendAttribute,
        const std::shared_ptr<const SeriesDataSpecification> &dataProviderSpecification,
        const SeriesSymbolSpecification &symbolStyleSpecification,
        const CustomQwtPlotType &plotType, const QMap<QString, QString> &titleTranslations,
        const QMap<QString, QVariant> &options);
    SeriesSpecification(const SeriesSpecification &other);
    SeriesSpecification &operator=(const SeriesSpecification &other);
    virtual ~SeriesSpecification();

    QString getIdentification() const;
    // First the x axis, then the y axis.
    QPair<QwtPlot::Axis, QwtPlot::Axis> getAxesIdentification() const;
    PixelFilterType getFilterType() const;
    QPen getSeriesPen() const;
    QwtPlotCurve::CurveStyle getCurveStyle() const;
    QwtPlotCurve::LegendAttribute getLegendAttribute() const;
    // The caller becomes a co-owner, so the data specification stays alive even if the series is
    // destroyed first. Test the pointer for null before use.
    std::shared_ptr<const SeriesDataSpecification> getDataProviderSpecification() const;
    SeriesSymbolSpecification getSymbolStyleSpecification() const;
    CustomQwtPlotType getPlotType() const;
    QVariant getOption(const QString &id) const;
    bool hasOption(const QString &id) const;
    // The language's title, else "default", else the series id.
    QString getTitleTranslation(const QString &language) const;
    bool isValid() const;

private:
    QString m_identification;
    // Both halves have the same type, so the compiler does not notice a swap: QwtPlot::xBottom
    // with QwtPlot::yLeft must be given in that order.
    QPair<QwtPlot::Axis, QwtPlot::Axis> m_axesIdentification;
    PixelFilterType m_filterType;
    QPen m_seriesPen;
    QwtPlotCurve::CurveStyle m_curveStyle;
    QwtPlotCurve::LegendAttribute m_legendAttribute;
    std::shared_ptr<const SeriesDataSpecification> m_dataProviderSpecification;
    SeriesSymbolSpecification m_symbolStyleSpecification;
    CustomQwtPlotType m_plotType;
    // Keyed by language, with "default" as an extra key. With texts for "de" and "default", a
    // request for "fr" gets the "default" text; without that key it would get the series id.
    QMap<QString, QString> m_titleTranslations;
    QMap<QString, QVariant> m_options;
};

using SeriesSpecificationConstPtr = std::shared_ptr<const SeriesSpecification>;

} // namespace Shared::Diagrams::Specification

// Lets QVariant hold the pointer. The macro specialises a template of Qt's global namespace, so it
// has to stand outside the namespace above and use the fully qualified name.
Q_DECLARE_METATYPE(Shared::Diagrams::Specification::SeriesSpecificationConstPtr)
