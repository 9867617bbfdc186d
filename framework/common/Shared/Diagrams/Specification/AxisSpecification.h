#pragma once

#include <Shared/Diagrams/DiagramAppearance.h>
#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Specification/AxisOptionsSpecification.h>
#include <Shared/Export.h>

#include <QList>
#include <QMap>
#include <QString>

#include <qwt_plot.h>

#include <memory>

namespace Shared::Diagrams::Specification {

// How an axis scale is divided into ticks.
class QUENBY_EXPORT AxisDivisionSpecification
{
public:
    AxisDivisionSpecification();
    AxisDivisionSpecification(const int &maxMajor, const int &maxMinor,
                              const QList<double> &stepSizes);
    AxisDivisionSpecification(const AxisDivisionSpecification &other);
    AxisDivisionSpecification &operator=(const AxisDivisionSpecification &other);
    virtual ~AxisDivisionSpecification();

    int getMaxMajor() const;
    int getMaxMinor() const;
    QList<double> getStepSizes() const;
    bool isDefaultConstructed() const;

private:
    AxisDivisionSpecification(const bool &isDefaultConstructed, const int &maxMajor,
                              const int &maxMinor, const QList<double> &stepSizes);

    bool m_isDefaultConstructed;
    int m_maxMajor;
    int m_maxMinor;
    QList<double> m_stepSizes;
};

// One axis of a diagram.
class QUENBY_EXPORT AxisSpecification
{
public:
    AxisSpecification();
    AxisSpecification(
        const QwtPlot::Axis &axisIdentification,
        const QList<AxisScalingType> &allowedAxisScalingTypes,
        const QList<AxisScalingAdjustmentProvider> &allowedAxisScalingAdjustmentProvider,
        const AxisDomain &axisDomain, const DiagramFont &font,
        const AxisDivisionSpecification &division, const QMap<QString, QString> &titleTranslations,
        const QMap<QString, QString> &titleWithUnitTemplateTranslations,
        const std::shared_ptr<const AxisOptionsSpecification> &options, const bool &enableAxis,
        const bool &hideLabels, const bool &hasTitleWithUnitTemplate);
    AxisSpecification(const AxisSpecification &other);
    AxisSpecification &operator=(const AxisSpecification &other);
    virtual ~AxisSpecification();

    QwtPlot::Axis getAxisIdentification() const;
    QList<AxisScalingType> getAllowedAxisScalingTypes() const;
    QList<AxisScalingAdjustmentProvider> getAllowedAxisScalingAdjustmentProvider() const;
    AxisDomain getAxisDomain() const;
    DiagramFont getFont() const;
    AxisDivisionSpecification getDivision() const;
    std::shared_ptr<const AxisOptionsSpecification> getOptions() const;
    bool getEnableAxis() const;
    bool hideLabels() const;
    bool hasTitleWithUnitTemplate() const;

    // The language's title, else "default", else the axis name.
    QString getTitleTranslation(const QString &language) const;
    // The language's template, else "%1 [%2]" with the title in place of %1.
    QString getTitleWithUnitTemplateTranslation(const QString &language) const;
    bool isAxisScalingAllowed(const AxisScalingType &type) const;
    bool isAxisScalingAdjustmentAllowed(const AxisScalingAdjustmentProvider &provider) const;
    bool isValid() const;

private:
    bool hasValidAxisScalingAdjustmentList() const;
    bool isScalableAxis() const;

    QwtPlot::Axis m_axisIdentification;
    QList<AxisScalingType> m_allowedAxisScalingTypes;
    QList<AxisScalingAdjustmentProvider> m_allowedAxisScalingAdjustmentProvider;
    AxisDomain m_axisDomain;
    DiagramFont m_font;
    AxisDivisionSpecification m_division;
    QMap<QString, QString> m_titleTranslations;
    QMap<QString, QString> m_titleWithUnitTemplateTranslations;
    std::shared_ptr<const AxisOptionsSpecification> m_options;
    bool m_enableAxis;
    bool m_hideLabels;
    bool m_hasTitleWithUnitTemplate;
};

using AxisSpecificationConstPtr = std::shared_ptr<const AxisSpecification>;

} // namespace Shared::Diagrams::Specification
