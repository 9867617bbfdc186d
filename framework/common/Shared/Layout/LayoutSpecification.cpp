#include "LayoutSpecification.h"

#include <Shared/Logging/Log.h>

#include <QJsonValue>
#include <QStringList>

namespace Shared::Layout {

namespace {
const QString LayoutSpecificationRowsKey = QStringLiteral("rows");
const QString LayoutSpecificationColumnsKey = QStringLiteral("columns");
const QString LayoutSpecificationPositionsKey = QStringLiteral("positions");
const QString LayoutSpecificationFactorSeparator = QStringLiteral(",");

// Parts that are no decimal integer are skipped.
QList<int> LayoutSpecificationReadStretchFactors(const QJsonValue &value)
{
    QList<int> factors;
    if (!value.isString())
        return factors;
    const QStringList parts =
        value.toString().split(LayoutSpecificationFactorSeparator, Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool converted = false;
        const int factor = part.toInt(&converted, 10);
        if (converted)
            factors.append(factor);
    }
    return factors;
}

QString LayoutSpecificationWriteStretchFactors(const QList<int> &factors)
{
    QStringList parts;
    for (const int factor : factors)
        parts.append(QString::number(factor));
    return parts.join(LayoutSpecificationFactorSeparator);
}
} // namespace

LayoutSpecification::LayoutSpecification() = default;

LayoutSpecification::LayoutSpecification(const QList<int> &rowStretchFactors,
                                         const QList<int> &columnStretchFactors,
                                         QMap<QString, LayoutSpecificationElement> elements)
    : m_rowStretchFactors(rowStretchFactors)
    , m_columnStretchFactors(columnStretchFactors)
    , m_elements(std::move(elements))
{}

LayoutSpecification::LayoutSpecification(const LayoutSpecification &other) = default;

LayoutSpecification &LayoutSpecification::operator=(const LayoutSpecification &other) = default;

LayoutSpecification::~LayoutSpecification() = default;

bool LayoutSpecification::operator==(const LayoutSpecification &other) const
{
    return m_rowStretchFactors == other.m_rowStretchFactors &&
           m_columnStretchFactors == other.m_columnStretchFactors && m_elements == other.m_elements;
}

QList<int> LayoutSpecification::getRowStretchFactors() const
{
    return m_rowStretchFactors;
}

QList<int> LayoutSpecification::getColumnStretchFactors() const
{
    return m_columnStretchFactors;
}

QMap<QString, LayoutSpecificationElement> LayoutSpecification::getElements() const
{
    return m_elements;
}

bool LayoutSpecification::setRowStretchFactors(const QList<int> &factors)
{
    m_rowStretchFactors = factors;
    return isValidLayoutSpecification();
}

bool LayoutSpecification::setColumnStretchFactors(const QList<int> &factors)
{
    m_columnStretchFactors = factors;
    return isValidLayoutSpecification();
}

bool LayoutSpecification::setElements(const QMap<QString, LayoutSpecificationElement> &elements)
{
    m_elements = elements;
    return isValidLayoutSpecification();
}

bool LayoutSpecification::isValidLayoutSpecification() const
{
    if (m_elements.isEmpty())
        return false;
    for (const LayoutSpecificationElement &element : m_elements)
        if (!element.isValidLayoutSpecificationElement())
            return false;
    return !m_rowStretchFactors.isEmpty() && !m_columnStretchFactors.isEmpty();
}

LayoutSpecification LayoutSpecification::ConvertJsonToLayoutSpecification(const QJsonObject &json)
{
    if (json.isEmpty()) {
        MODULE_LOG().warning() << "LayoutSpecification::ConvertJsonToLayoutSpecification() empty "
                                  "json value retrieved";
        return LayoutSpecification();
    }
    QMap<QString, LayoutSpecificationElement> elements;
    const QJsonObject positions = json.value(LayoutSpecificationPositionsKey).toObject();
    for (auto it = positions.constBegin(); it != positions.constEnd(); ++it)
        elements.insert(it.key(),
                        LayoutSpecificationElement::ConvertJsonToLayoutSpecificationElement(
                            it.value().toObject()));
    return LayoutSpecification(
        LayoutSpecificationReadStretchFactors(json.value(LayoutSpecificationRowsKey)),
        LayoutSpecificationReadStretchFactors(json.value(LayoutSpecificationColumnsKey)),
        std::move(elements));
}

QJsonObject
LayoutSpecification::ConvertLayoutSpecificationToJson(const LayoutSpecification &specification)
{
    QJsonObject positions;
    for (auto it = specification.m_elements.constBegin(); it != specification.m_elements.constEnd();
         ++it)
        positions.insert(
            it.key(),
            LayoutSpecificationElement::ConvertLayoutSpecificationElementToJson(it.value()));
    QJsonObject json;
    json.insert(LayoutSpecificationRowsKey,
                LayoutSpecificationWriteStretchFactors(specification.m_rowStretchFactors));
    json.insert(LayoutSpecificationColumnsKey,
                LayoutSpecificationWriteStretchFactors(specification.m_columnStretchFactors));
    json.insert(LayoutSpecificationPositionsKey, positions);
    return json;
}

} // namespace Shared::Layout
