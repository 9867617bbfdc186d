/*
 * Declares the description of a range band, a tool made of two rulers with a filled area between
 * them. It derives directly from ToolSpecification and not from the line tools, since it needs a
 * pen for each ruler plus a brush. The picker header is included for MousePatternMap.
 */
#pragma once

#include <Shared/Diagrams/Specification/PickerSpecification.h>
#include <Shared/Diagrams/Specification/utils/ToolSpecification.h>
#include <Shared/Export.h>

#include <QBrush>
#include <QIcon>
#include <QMap>
#include <QPen>
#include <QVariant>

#include <qwt_plot.h>

namespace Shared::Diagrams::Specification {

// A band between two parallel rulers.
class QUENBY_EXPORT RangeBandSpecification : public utils::ToolSpecification
{
public:
    // Vertical, nothing fixed.
    explicit RangeBandSpecification(const QString &identification);
    // No argument has a default, so each caller states the whole configuration, including the
    // three fixed flags.
    RangeBandSpecification(const QString &identification, const QString &instanceIdentification,
                           const bool &enabled, const Qt::Orientation &bandOrientation,
                           const QPen &firstRulerPen, const QPen &secondRulerPen,
                           const QBrush &rangeBandBrush, const QMap<QString, QString> &translations,
                           const QIcon &icon, const QwtPlot::Axis &xAxis,
                           const QwtPlot::Axis &yAxis, bool firstRulerIsFixed,
                           bool secondRulerIsFixed, bool rangeIsFixed,
                           const MousePatternMap &mousePattern,
                           const QMap<QString, QVariant> &options);
    RangeBandSpecification(const RangeBandSpecification &other);
    // Must be kept in step with the private fields below, because its body copies them one by one.
    RangeBandSpecification &operator=(const RangeBandSpecification &other);
    ~RangeBandSpecification() override;

    Qt::Orientation getBandOrientation() const;
    QPen getFirstRulerPen() const;
    QPen getSecondRulerPen() const;
    QBrush getRangeBandBrush() const;
    QMap<QString, QString> getTranslations() const;
    QString getTranslationByLanguage(const QString &language) const;
    QIcon getIcon() const;
    QwtPlot::Axis getXAssignedAxis() const;
    QwtPlot::Axis getYAssignedAxis() const;
    // Reports only the stored flag; it is not derived from getRangeIsFixed().
    bool getFirstRulerIsFixed() const;
    bool getSecondRulerIsFixed() const;
    bool getRangeIsFixed() const;
    MousePatternMap getMousePattern() const;
    // Check isOptionAvailable() first where a missing option must differ from an invalid value.
    QVariant getOptionById(const QString &id) const;
    bool isOptionAvailable(const QString &id) const;

private:
    Qt::Orientation m_bandOrientation;
    QPen m_firstRulerPen;
    QPen m_secondRulerPen;
    QBrush m_rangeBandBrush;
    QMap<QString, QString> m_translations;
    QIcon m_icon;
    // axisCnt stands for an axis that has not been chosen; the same holds for m_yAxis.
    QwtPlot::Axis m_xAxis;
    QwtPlot::Axis m_yAxis;
    bool m_firstRulerIsFixed;
    bool m_secondRulerIsFixed;
    bool m_rangeIsFixed;
    // Holds at most one mouse pattern per code, because the code is the map key.
    MousePatternMap m_mousePattern;
    QMap<QString, QVariant> m_options;
};

} // namespace Shared::Diagrams::Specification
