#pragma once

#include <Bramlet/AppData/AppDataTypes.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Data::Elements {

// What a task hands back to its caller through a shared pointer.
struct ElementInfo
{
    bool indexRequested = false;
    QString uuid;
    quint64 index = 0;
};

// A keyed set of changes of one element; also the description of a new element.
class ElementUpdateData
{
public:
    enum Key { ActivationKey = 1, TimestampKey = 2, RawDataKey = 3, ParsedValueKey = 4 };

    ElementUpdateData(const std::shared_ptr<ElementInfo> &info = nullptr);
    ElementUpdateData(const ElementUpdateData &other);
    ElementUpdateData &operator=(const ElementUpdateData &other);
    virtual ~ElementUpdateData();

    static int metaTypeId();

    std::shared_ptr<ElementInfo> getElementInfo() const;

    void setActive(const bool &active);
    void setTimestamp(const quint64 &timestamp);
    void setRawData(const QVariant &raw);
    // A raw value goes to the raw-data key, a parsed one to the parsed-value key.
    void setData(const ElementDataType &type, const QVariant &value);

    bool getActive(bool &active) const;
    bool getTimestamp(quint64 &timestamp) const;
    bool getRawData(QByteArray &raw) const;
    bool getParsedValue(QVariant &value) const;

    bool contains(const int &key) const;
    QVariant value(const int &key, bool *found = nullptr) const;
    QList<int> keys() const;

private:
    std::shared_ptr<ElementInfo> m_info;
    QMap<int, QVariant> m_changes;
};

using ElementCreateData = ElementUpdateData;
using ElementsCreateData = QList<ElementUpdateData>;

} // namespace Bramlet::AppData::Data::Elements

Q_DECLARE_METATYPE(Bramlet::AppData::Data::Elements::ElementUpdateData)
