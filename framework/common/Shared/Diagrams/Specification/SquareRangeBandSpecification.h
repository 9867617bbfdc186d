/*
 * Declares the settings of a range band tool: its border, fill, axes, titles and mouse pattern,
 * plus a pen, mode and fixed flag for each bounding ruler. The orientation and the ruler map are
 * passed in separately and nothing forces them to match at construction, so isValid() has to be
 * asked before the band is used. The fields declared here have no setters and change only when the
 * whole object is assigned.
 */
#pragma once

#include <Shared/Diagrams/DiagramEnumerations.h>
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

// A band bounded by two horizontal rulers, two vertical rulers or both.
class QUENBY_EXPORT SquareRangeBandSpecification : public utils::ToolSpecification
{
public:
    // These defaults also matter for rulers that were never given: the per-ruler getters return
    // them for a role missing from the map.
    struct SquareRangeBandRulerSpecification
    {
        QPen pen;
        bool isFixed = false;
        RangeBandRulerMode mode = NoRulerMode;
    };
    using RulerMap = QMap<RangeBandRulerRole, SquareRangeBandRulerSpecification>;

    // No orientation, so not valid.
    explicit SquareRangeBandSpecification(const QString &identification);
    // rangeIsFixed belongs to the band as a whole and is stored apart from the isFixed flag of
    // each ruler. Neither is derived from the other, so the caller has to set both as needed.
    SquareRangeBandSpecification(const QString &identification,
                                 const QString &instanceIdentification, const bool &enabled,
                                 const RangeBandOrientation &orientation, const QPen &borderPen,
                                 const QBrush &rangeBandBrush,
                                 const QMap<QString, QString> &translations, const QIcon &icon,
                                 const QwtPlot::Axis &xAxis, const QwtPlot::Axis &yAxis,
                                 bool rangeIsFixed, const MousePatternMap &mousePattern,
                                 const QMap<QString, QVariant> &options,
                                 const RulerMap &rulerSpecifications);
    SquareRangeBandSpecification(const SquareRangeBandSpecification &other);
    SquareRangeBandSpecification &operator=(const SquareRangeBandSpecification &other);
    ~SquareRangeBandSpecification() override;

    RangeBandOrientation getOrientation() const;
    QPen getBorderPen() const;
    QBrush getRangeBandBrush() const;
    QMap<QString, QString> getTranslations() const;
    QString getTranslationByLanguage(const QString &language) const;
    QIcon getIcon() const;
    QwtPlot::Axis getXAssignedAxis() const;
    QwtPlot::Axis getYAssignedAxis() const;
    bool getRangeIsFixed() const;
    MousePatternMap getMousePattern() const;
    QVariant getOptionById(const QString &id) const;
    bool isOptionAvailable(const QString &id) const;
    const RulerMap &getRulerSpecifications() const;
    QPen getPenForRuler(const RangeBandRulerRole &role) const;
    RangeBandRulerMode getModeForRuler(const RangeBandRulerRole &role) const;
    bool getIsFixedForRuler(const RangeBandRulerRole &role) const;
    // Named, holding the rulers of its orientation, with at most one mouse pattern.
    bool isValid() const override;

private:
    RangeBandOrientation m_orientation;
    QPen m_borderPen;
    QBrush m_rangeBandBrush;
    QMap<QString, QString> m_translations;
    QIcon m_icon;
    // isValid() does not look at the axes, so a valid band may still carry QwtPlot::axisCnt here.
    QwtPlot::Axis m_xAxis;
    QwtPlot::Axis m_yAxis;
    bool m_rangeIsFixed;
    // A map by type, yet a valid band has at most one entry in it.
    MousePatternMap m_mousePattern;
    QMap<QString, QVariant> m_options;
    // Keyed by role, so there is at most one ruler for each role. Roles which the orientation does
    // not need may be present.
    RulerMap m_rulerSpecifications;
};

} // namespace Shared::Diagrams::Specification
