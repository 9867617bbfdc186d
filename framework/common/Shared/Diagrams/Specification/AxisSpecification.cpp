#include "Shared/Diagrams/Specification/AxisSpecification.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

#include <QObject>

namespace Shared::Diagrams::Specification {

namespace {

const QString &DefaultAxisTitleLanguage()
{
    static const QString language = QStringLiteral("default");
    return language;
}

} // namespace

AxisDivisionSpecification::AxisDivisionSpecification() : AxisDivisionSpecification(true, 0, 0, {})
{}

AxisDivisionSpecification::AxisDivisionSpecification(const int &maxMajor, const int &maxMinor,
                                                     const QList<double> &stepSizes)
    : AxisDivisionSpecification(false, maxMajor, maxMinor, stepSizes)
{}

AxisDivisionSpecification::AxisDivisionSpecification(const bool &isDefaultConstructed,
                                                     const int &maxMajor, const int &maxMinor,
                                                     const QList<double> &stepSizes)
    : m_isDefaultConstructed(isDefaultConstructed)
    , m_maxMajor(maxMajor)
    , m_maxMinor(maxMinor)
    , m_stepSizes(stepSizes)
{}

AxisDivisionSpecification::AxisDivisionSpecification(const AxisDivisionSpecification &other) =
    default;
AxisDivisionSpecification &
AxisDivisionSpecification::operator=(const AxisDivisionSpecification &other) = default;
AxisDivisionSpecification::~AxisDivisionSpecification() = default;

int AxisDivisionSpecification::getMaxMajor() const
{
    return m_maxMajor;
}

int AxisDivisionSpecification::getMaxMinor() const
{
    return m_maxMinor;
}

QList<double> AxisDivisionSpecification::getStepSizes() const
{
    return m_stepSizes;
}

bool AxisDivisionSpecification::isDefaultConstructed() const
{
    return m_isDefaultConstructed;
}

AxisSpecification::AxisSpecification()
    : m_axisIdentification(QwtPlot::axisCnt)
    , m_axisDomain(AxisDomainUnknown)
    , m_enableAxis(false)
    , m_hideLabels(true)
    , m_hasTitleWithUnitTemplate(false)
{}

AxisSpecification::AxisSpecification(
    const QwtPlot::Axis &axisIdentification, const QList<AxisScalingType> &allowedAxisScalingTypes,
    const QList<AxisScalingAdjustmentProvider> &allowedAxisScalingAdjustmentProvider,
    const AxisDomain &axisDomain, const DiagramFont &font,
    const AxisDivisionSpecification &division, const QMap<QString, QString> &titleTranslations,
    const QMap<QString, QString> &titleWithUnitTemplateTranslations,
    const std::shared_ptr<const AxisOptionsSpecification> &options, const bool &enableAxis,
    const bool &hideLabels, const bool &hasTitleWithUnitTemplate)
    : m_axisIdentification(axisIdentification)
    , m_allowedAxisScalingTypes(allowedAxisScalingTypes)
    , m_allowedAxisScalingAdjustmentProvider(allowedAxisScalingAdjustmentProvider)
    , m_axisDomain(axisDomain)
    , m_font(font)
    , m_division(division)
    , m_titleTranslations(titleTranslations)
    , m_titleWithUnitTemplateTranslations(titleWithUnitTemplateTranslations)
    , m_options(options)
    , m_enableAxis(enableAxis)
    , m_hideLabels(hideLabels)
    , m_hasTitleWithUnitTemplate(hasTitleWithUnitTemplate)
{}

AxisSpecification::AxisSpecification(const AxisSpecification &other) = default;
AxisSpecification &AxisSpecification::operator=(const AxisSpecification &other) = default;
AxisSpecification::~AxisSpecification() = default;

QwtPlot::Axis AxisSpecification::getAxisIdentification() const
{
    return m_axisIdentification;
}

QList<AxisScalingType> AxisSpecification::getAllowedAxisScalingTypes() const
{
    return m_allowedAxisScalingTypes;
}

QList<AxisScalingAdjustmentProvider>
AxisSpecification::getAllowedAxisScalingAdjustmentProvider() const
{
    return m_allowedAxisScalingAdjustmentProvider;
}

AxisDomain AxisSpecification::getAxisDomain() const
{
    return m_axisDomain;
}

DiagramFont AxisSpecification::getFont() const
{
    return m_font;
}

AxisDivisionSpecification AxisSpecification::getDivision() const
{
    return m_division;
}

std::shared_ptr<const AxisOptionsSpecification> AxisSpecification::getOptions() const
{
    return m_options;
}

bool AxisSpecification::getEnableAxis() const
{
    return m_enableAxis;
}

bool AxisSpecification::hideLabels() const
{
    return m_hideLabels;
}

bool AxisSpecification::hasTitleWithUnitTemplate() const
{
    return m_hasTitleWithUnitTemplate;
}

QString AxisSpecification::getTitleTranslation(const QString &language) const
{
    // The axis name only when needed: naming no axis logs.
    if (m_titleTranslations.contains(language) ||
        m_titleTranslations.contains(DefaultAxisTitleLanguage()))
        return utils::TranslationOrFallback(m_titleTranslations, language, QString());
    return ConvertAxisIdentificationToString(m_axisIdentification);
}

QString AxisSpecification::getTitleWithUnitTemplateTranslation(const QString &language) const
{
    const bool hasLanguage = m_titleWithUnitTemplateTranslations.contains(language) ||
                             m_titleTranslations.contains(language);
    const QString &key = hasLanguage ? language : DefaultAxisTitleLanguage();
    const auto found = m_titleWithUnitTemplateTranslations.constFind(key);
    if (found != m_titleWithUnitTemplateTranslations.constEnd())
        return found.value();
    return QObject::tr("%1 [%2]").arg(getTitleTranslation(language));
}

bool AxisSpecification::isScalableAxis() const
{
    return !m_allowedAxisScalingTypes.isEmpty() && hasValidAxisScalingAdjustmentList() &&
           m_axisDomain != AxisDomainUnknown && m_axisIdentification != QwtPlot::axisCnt;
}

bool AxisSpecification::isAxisScalingAllowed(const AxisScalingType &type) const
{
    return isScalableAxis() && type != AxisScalingUnknown &&
           m_allowedAxisScalingTypes.contains(type);
}

bool AxisSpecification::isAxisScalingAdjustmentAllowed(
    const AxisScalingAdjustmentProvider &provider) const
{
    return isScalableAxis() && provider != AxisScalingAdjustmentUnknown &&
           m_allowedAxisScalingAdjustmentProvider.contains(provider);
}

bool AxisSpecification::isValid() const
{
    return isScalableAxis();
}

bool AxisSpecification::hasValidAxisScalingAdjustmentList() const
{
    return !m_allowedAxisScalingAdjustmentProvider.isEmpty();
}

} // namespace Shared::Diagrams::Specification
