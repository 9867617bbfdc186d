#pragma once

#include <Shared/Diagrams/Specification/utils/ToolSpecification.h>
#include <Shared/Export.h>

#include <QIcon>
#include <QMap>
#include <QPen>
#include <QVariant>

#include <qwt_plot.h>
#include <qwt_plot_marker.h>

namespace Shared::Diagrams::Specification::utils {

// The base of the tools drawn as marker lines (markers and rulers): their line style, pen,
// titles, icon, axes and options.
class QUENBY_EXPORT LineToolSpecification : public ToolSpecification
{
public:
    ~LineToolSpecification() override;

    QwtPlotMarker::LineStyle getLineStyle() const;
    QPen getPen() const;
    QMap<QString, QString> getTranslations() const;
    // The language's text, else the "default" text, else empty.
    QString getTranslationByLanguage(const QString &language) const;
    QIcon getIcon() const;
    QwtPlot::Axis getXAssignedAxis() const;
    QwtPlot::Axis getYAssignedAxis() const;
    QVariant getOptionById(const QString &id) const;
    bool isOptionAvailable(const QString &id) const;

protected:
    LineToolSpecification(const QString &identification, const QString &instanceIdentification,
                          const bool &enabled, const QwtPlotMarker::LineStyle &lineStyle,
                          const QPen &pen, const QMap<QString, QString> &translations,
                          const QIcon &icon, const QwtPlot::Axis &xAxis, const QwtPlot::Axis &yAxis,
                          const QMap<QString, QVariant> &options);
    LineToolSpecification(const LineToolSpecification &other);

    // What a derived copy assignment takes over: the enabled flag and the line's fields.
    void assignLine(const LineToolSpecification &other);

private:
    QwtPlotMarker::LineStyle m_lineStyle;
    QPen m_pen;
    QMap<QString, QString> m_translations;
    QIcon m_icon;
    QwtPlot::Axis m_xAxis;
    QwtPlot::Axis m_yAxis;
    QMap<QString, QVariant> m_options;
};

} // namespace Shared::Diagrams::Specification::utils
