#pragma once

#include <QDataStream>
#include <QHash>
#include <QMetaType>
#include <QSharedData>
#include <QString>
#include <QVariant>

#include <memory>

namespace Data {

// The user preferences: the full configuration path of each persisted attribute and the value
// to restore. Copies share the table until one of them changes it.
class SettingsData
{
public:
    SettingsData();
    SettingsData(const SettingsData &other);
    SettingsData &operator=(const SettingsData &other);
    virtual ~SettingsData();

    // False (and nothing changed) for a missing key unless insertIfMissing.
    bool setValue(const QString &key, const QVariant &value, bool insertIfMissing);
    QHash<QString, QVariant> getValues() const;

    friend QDataStream &operator<<(QDataStream &stream, const SettingsData &data);
    friend QDataStream &operator>>(QDataStream &stream, SettingsData &data);

private:
    struct Table : QSharedData
    {
        QHash<QString, QVariant> settings;
    };
    QSharedDataPointer<Table> m_table;
};

using SettingsDataPtr = std::shared_ptr<SettingsData>;
using SettingsDataConstPtr = std::shared_ptr<const SettingsData>;

} // namespace Data

Q_DECLARE_METATYPE(Data::SettingsData)
Q_DECLARE_METATYPE(Data::SettingsDataPtr)
Q_DECLARE_METATYPE(Data::SettingsDataConstPtr)
