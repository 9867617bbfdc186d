#include "Step.h"

#include <Ambrisk/utils/AttributeReading.h>

namespace Ambrisk::Sequences {

Step::Step(const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
    , m_path(getContextPath())
    , m_typeNamePath(getAbsolutePath(QStringLiteral("typeName")))
    , m_nextStepsPattern(getAbsolutePath({QStringLiteral("nextSteps"), QStringLiteral("*")}))
    , m_typeParametersPattern(
          Ambrisk::utils::ChildrenPattern(*this, getAbsolutePath(QStringLiteral("typeParameters"))))
{}

Step::~Step() = default;

QString Step::getName() const
{
    const auto attribute = Ambrisk::utils::GetRequiredAttribute(
        *this, m_path, "Step::getName() could not find context attribute at path=");
    return attribute ? attribute->getName() : QString();
}

QString Step::getTypeName() const
{
    const auto attribute = Ambrisk::utils::GetRequiredKeptAttribute(
        *this, m_typeNamePath, m_typeName, m_typeNameMutex,
        "Step::getTypeName() could not find required TypeName attribute at path=");
    return attribute ? attribute->getValue<QString>(QString()) : QString();
}

QVariant Step::getMetadata(const QString &key) const
{
    return Ambrisk::utils::ReadMetadataValue(*this, key);
}

qint64 Step::getTimeout() const
{
    return Ambrisk::utils::ReadAttributeValue(*this, getAbsolutePath(QStringLiteral("timeout")),
                                              QMetaType::LongLong)
        .toLongLong();
}

QString Step::getSkipReturnValue() const
{
    return Ambrisk::utils::ReadAttributeValue(
               *this, getAbsolutePath(QStringLiteral("skipReturnValue")), QMetaType::QString)
        .toString();
}

QString Step::getNextStep(const QString &result) const
{
    const auto transitions =
        Ambrisk::utils::KeptQueryAttributes(*this, m_nextStepsPattern, m_nextSteps, m_matchesMutex);
    auto entry = Ambrisk::utils::FindAttributeByName(transitions, result);
    if (!entry)
        entry = Ambrisk::utils::FindAttributeByName(transitions, QStringLiteral("*"));
    if (!entry)
        return QString();
    QVariant next;
    if (!entry->readValue(next, QMetaType::QString))
        return QString();
    return next.toString() == QLatin1String("=") ? result : next.toString();
}

QVariantMap Step::getTypeParameters() const
{
    return Ambrisk::utils::ReadChildrenAsMap(
        *this, Ambrisk::utils::KeptQueryAttributes(*this, m_typeParametersPattern, m_typeParameters,
                                                   m_matchesMutex));
}

} // namespace Ambrisk::Sequences
