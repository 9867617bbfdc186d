#pragma once

#include <Shared/Diagrams/Specification/utils/LineToolSpecification.h>
#include <Shared/Export.h>

#include <QJsonObject>

class QwtSymbol;

namespace Shared::Diagrams::Specification {

// A fixed marker line or point.
class QUENBY_EXPORT MarkerSpecification : public utils::LineToolSpecification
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

    bool hasSymbol() const;
    // A new symbol on every call, owned by the caller; null without a description.
    QwtSymbol *getSymbol() const;

private:
    QJsonObject m_symbol;
};

} // namespace Shared::Diagrams::Specification
