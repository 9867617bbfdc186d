#pragma once

#include <Shared/Diagrams/Specification/utils/ToolSpecification.h>
#include <Shared/Export.h>

#include <QIcon>
#include <QJsonObject>
#include <QMap>
#include <QPen>
#include <QVariant>

#include <qwt_plot.h>
#include <qwt_plot_marker.h>

class QwtSymbol;

namespace Shared::Diagrams::Specification {

// A fixed marker line or point.
class QUENBY_EXPORT MarkerSpecification : public utils::ToolSpecification
{
public:
    explicit MarkerSpecification(const QString &identification);
    MarkerSpecification(const QString &identification, const QString &instanceIdentification,
                        const bool &enabled, const QwtPlotMarker::LineStyle &lineStyle,
                        const QPen &pen, const QMap<QString, QString> &translations,
                        const QIcon &icon, const QwtPlot::Axis &xAxis, const QwtPlot::Axis &yAxis,
                        const QMap<QString, QVariant> &options, const QJsonObject &symbol);
    MarkerSpecification(const MarkerSpecification &other);
    MarkerSpecification &operator=(const MarkerSpecification &other);
    ~MarkerSpecification() override;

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
    bool hasSymbol() const;
    // A new symbol on every call, owned by the caller; null without a description.
    QwtSymbol *getSymbol() const;

private:
    QwtPlotMarker::LineStyle m_lineStyle;
    QPen m_pen;
    QMap<QString, QString> m_translations;
    QIcon m_icon;
    QwtPlot::Axis m_xAxis;
    QwtPlot::Axis m_yAxis;
    QMap<QString, QVariant> m_options;
    QJsonObject m_symbol;
};

} // namespace Shared::Diagrams::Specification
