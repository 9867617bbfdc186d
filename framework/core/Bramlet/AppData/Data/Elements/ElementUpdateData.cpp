/*
 * Keeps the changes of one element in a map from key to variant, so that a change nobody asked for
 * is simply absent. The setters enter or replace a key; the getters tell by their return value
 * whether the key is there. Copies share one ElementInfo, so a task that works on a copy can still
 * write results that the caller reads.
 */
#include "ElementUpdateData.h"

namespace Bramlet::AppData::Data::Elements {

ElementUpdateData::ElementUpdateData(const std::shared_ptr<ElementInfo> &info) : m_info(info)
{}

ElementUpdateData::ElementUpdateData(const ElementUpdateData &other) = default;

ElementUpdateData &ElementUpdateData::operator=(const ElementUpdateData &other) = default;

ElementUpdateData::~ElementUpdateData() = default;

int ElementUpdateData::metaTypeId()
{
    // The static makes the registration run once, on the first call; later calls return the stored
    // id.
    static const int id = qRegisterMetaType<ElementUpdateData>();
    return id;
}

std::shared_ptr<ElementInfo> ElementUpdateData::getElementInfo() const
{
    return m_info;
}

void ElementUpdateData::setActive(const bool &active)
{
    m_changes.insert(ActivationKey, active);
}

void ElementUpdateData::setTimestamp(const quint64 &timestamp)
{
    m_changes.insert(TimestampKey, QVariant::fromValue<quint64>(timestamp));
}

void ElementUpdateData::setRawData(const QVariant &raw)
{
    m_changes.insert(RawDataKey, raw);
}

void ElementUpdateData::setData(const ElementDataType &type, const QVariant &value)
{
    // A type other than these two leaves the changes as they are.
    if (type == raw)
        m_changes.insert(RawDataKey, value);
    else if (type == parsed)
        m_changes.insert(ParsedValueKey, value);
}

bool ElementUpdateData::getActive(bool &active) const
{
    // The output is overwritten even when the key is missing, so only the return value tells a
    // flag that was never set from one set to false. The other typed getters work the same way.
    const auto found = m_changes.constFind(ActivationKey);
    active = found != m_changes.constEnd() && found->toBool();
    return found != m_changes.constEnd();
}

bool ElementUpdateData::getTimestamp(quint64 &timestamp) const
{
    const auto found = m_changes.constFind(TimestampKey);
    timestamp = found != m_changes.constEnd() ? found->toULongLong() : 0;
    return found != m_changes.constEnd();
}

bool ElementUpdateData::getRawData(QByteArray &raw) const
{
    const auto found = m_changes.constFind(RawDataKey);
    raw = found != m_changes.constEnd() ? found->toByteArray() : QByteArray();
    return found != m_changes.constEnd();
}

bool ElementUpdateData::getParsedValue(QVariant &value) const
{
    const auto found = m_changes.constFind(ParsedValueKey);
    value = found != m_changes.constEnd() ? found.value() : QVariant();
    return found != m_changes.constEnd();
}

bool ElementUpdateData::contains(const int &key) const
{
    return m_changes.contains(key);
}

QVariant ElementUpdateData::value(const int &key, bool *found) const
{
    if (found)
        *found = m_changes.contains(key);
    return m_changes.value(key);
}

QList<int> ElementUpdateData::keys() const
{
    // QMap sorts by key, so raw data comes before a parsed value;
    // ElementUpdateTask::updateElement() depends on this order.
    return m_changes.keys();
}

} // namespace Bramlet::AppData::Data::Elements
