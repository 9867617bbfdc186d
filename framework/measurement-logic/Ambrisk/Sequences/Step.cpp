/*
 * Reads one step of a loaded container from its configuration node: the constructor joins the
 * paths, and the getters read below them when called. The type name, the transitions and the type
 * parameters go through kept attributes, guarded by m_typeNameMutex and m_matchesMutex, while the
 * map made of the type parameters has a mutex of its own. getNextStep() turns a step's result into
 * the name of the step that follows, so a loop can go from step to step by names alone.
 */
#include "Step.h"

#include <Ambrisk/utils/AttributeReading.h>

#include <QVarLengthArray>

#include <algorithm>

namespace Ambrisk::Sequences {
namespace {

// A value whose equality is exact (no fuzzy compare of numbers, no conversion between types):
// a map read before may stand for it.
bool StepKeepsParameterValue(const QVariant &value)
{
    // Doubles, lists, maps and all other types end in the default case: one such parameter makes
    // getTypeParameters() build its map anew on each call.
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

// The base class is initialised before the members, so the path helpers called here already work
// on the copied context.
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
    // Only a missing entry leads to the default. With "ok" -> "measure" and "*" -> "abort", the
    // result "ok" gives "measure" and "fail" gives "abort".
    if (!entry)
        entry = Ambrisk::utils::FindAttributeByName(transitions, QStringLiteral("*"));
    if (!entry)
        return QString();
    QVariant next;
    // An entry that is found but cannot be read gives an empty name, without a second try at "*".
    if (!entry->readValue(next, QMetaType::QString))
        return QString();
    return next.toString() == QLatin1String("=") ? result : next.toString();
}

QVariantMap Step::getTypeParameters() const
{
    const auto matches = Ambrisk::utils::KeptQueryAttributes(*this, m_typeParametersPattern,
                                                             m_typeParameters, m_matchesMutex);
    const auto &children = matches.attributes;
    // Every value is read again; the map is made again only when one differs (a loop's pass
    // hands its step the same parameters as the last one).
    QVarLengthArray<QVariant, 4> values;
    for (const auto &child : children) {
        QVariant value;
        if (!child->readValue(value, 0) || !StepKeepsParameterValue(value))
            break;
        values.append(value);
    }
    // The loop stopped early at a value that could not be read or has no exact comparison: the
    // kept map is dropped, and the lock released before the children are read in full.
    if (values.size() != children.size()) {
        QMutexLocker locker(&m_readParametersMutex);
        m_readParameters.reset();
        locker.unlock();
        return Ambrisk::utils::ReadChildrenAsMap(*this, children);
    }
    QMutexLocker locker(&m_readParametersMutex);
    // The type is compared as well because QVariant's == converts between numbers: an Int 1 equals
    // a LongLong 1, and the kept map would then hand out the old type.
    if (m_readParameters && m_readParameters->children == children &&
        std::equal(values.cbegin(), values.cend(), m_readParameters->values.cbegin(),
                   m_readParameters->values.cend(), [](const QVariant &read, const QVariant &kept) {
                       return read.userType() == kept.userType() && read == kept;
                   }))
        return m_readParameters->map;
    // Made of the values just compared, as the map of children with values is made.
    QVariantMap map;
    for (int index = 0; index < children.size(); ++index)
        map.insert(matches.names.at(index), values.at(index));
    // Replaced under the same lock as the comparison, so that children, values and map belong
    // together. A step without parameters keeps an empty map.
    m_readParameters =
        ReadParameters{children, std::vector<QVariant>(values.cbegin(), values.cend()), map};
    return map;
}

} // namespace Ambrisk::Sequences
