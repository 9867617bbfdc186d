#pragma once

#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Diagrams/Specification/AxisSpecification.h>
#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Utilities/Conversion/ConverterInterface.h>

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

#include <qwt_interval.h>
#include <qwt_scale_draw.h>
#include <qwt_text.h>

#include <functional>
#include <memory>

namespace Utilities::Diagrams {

// The converter that formats an axis's numbers, by its domain: a time converter, a named
// numeric converter, else (no axis, invalid axis, other domains) a plain 'g' formatter. Never
// empty. onConverterChanged is called when the named converter's settings change.
QUENBY_EXPORT std::shared_ptr<Utilities::Conversion::ConverterInterface>
GetConverterFromAxisSpecification(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis,
    const std::function<void()> &onConverterChanged);

// The scale draw of every diagram axis: labels through the axis's converter in the one SI prefix
// that suits the current interval, that prefix and unit reported for the axis title, bold labels
// while the axis is highlighted. Owned by the plot once installed; GUI thread only.
class QUENBY_EXPORT AxisScaleDraw : public QObject, public QwtScaleDraw
{
    Q_OBJECT

public:
    AxisScaleDraw(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis);
    ~AxisScaleDraw() override;

    QwtText label(double value) const override;
    bool getHighlighting() const;

public Q_SLOTS:
    void onScaleDrawHighlightingChanged(bool highlighted);

Q_SIGNALS:
    void highlightingChanged(bool state);
    void titlePrefixAndUnitChanged(const QString &titlePrefixAndUnit);

private:
    // Works out prefix and unit again when the scale interval changed since the last label.
    void updatePrefixAndUnit() const;
    QString stripPrefixAndUnit(const QString &text) const;

    Shared::Diagrams::Specification::AxisSpecificationConstPtr m_axisSpecification;
    mutable QwtInterval m_lastInterval;
    mutable QMap<QString, QVariant> m_labelOptions;
    bool m_highlighted = false;
    std::shared_ptr<Utilities::Conversion::ConverterInterface> m_converter;
    bool m_relative = false;
    mutable Shared::Conversion::UnitConversion::SiPrefix m_prefix;
    mutable QString m_titlePrefixAndUnit;
};

} // namespace Utilities::Diagrams
