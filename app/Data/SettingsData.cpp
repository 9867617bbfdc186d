#include "Data/SettingsData.h"

#include <QMultiHash>
#include <QVector>

namespace Data {

SettingsData::SettingsData() : m_table(new Table)
{}

SettingsData::SettingsData(const SettingsData &other) = default;
SettingsData &SettingsData::operator=(const SettingsData &other) = default;
SettingsData::~SettingsData() = default;

bool SettingsData::setValue(const QString &key, const QVariant &value, bool insertIfMissing)
{
    if (!insertIfMissing && !m_table->settings.contains(key))
        return false;
    m_table->settings[key] = value;
    return true;
}

QHash<QString, QVariant> SettingsData::getValues() const
{
    return m_table->settings;
}

QDataStream &operator<<(QDataStream &stream, const SettingsData &data)
{
    // The pairs go out in the reverse of the table's order, as Qt's hash streaming writes them.
    const QHash<QString, QVariant> &settings = data.m_table->settings;
    stream << quint32(settings.size());
    QVector<QHash<QString, QVariant>::const_iterator> pairs;
    pairs.reserve(settings.size());
    for (auto pair = settings.cbegin(); pair != settings.cend(); ++pair)
        pairs.append(pair);
    for (auto pair = pairs.crbegin(); pair != pairs.crend(); ++pair)
        stream << (*pair).key() << (*pair).value();
    return stream;
}

QDataStream &operator>>(QDataStream &stream, SettingsData &data)
{
    const QDataStream::Status previous = stream.status();
    stream.resetStatus();
    // A repeated key becomes a further entry.
    QMultiHash<QString, QVariant> settings;
    quint32 count = 0;
    stream >> count;
    for (quint32 index = 0; index < count && stream.status() == QDataStream::Ok; ++index) {
        QString key;
        QVariant value;
        stream >> key >> value;
        if (stream.status() != QDataStream::Ok)
            break;
        settings.insert(key, value);
    }
    if (stream.status() != QDataStream::Ok)
        settings.clear();
    if (previous != QDataStream::Ok) {
        stream.resetStatus();
        stream.setStatus(previous);
    }
    data.m_table->settings = settings;
    return stream;
}

} // namespace Data
