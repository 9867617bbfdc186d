/*
 * Works on the elements of an entry without handing out element objects: a call names its element
 * by uuid or by index and passes the value as a QVariant. The read methods are const and the
 * others are not, so a const entry can still be read.
 */
#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Export.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QObject>
#include <QString>
#include <QVariant>

namespace Bramlet::AppData::Interfaces {

// Appends elements to an entry and reads, writes and activates them by index or uuid.
class BRAMLET_INTERFACE DataEntryManipulationInterface
{
public:
    // An implementation must check index before writing through it, since it is null when the
    // caller leaves it out.
    virtual QString appendDataElement(const quint64 &timestamp, const ElementDataType &type,
                                      const QVariant &value, const Notification::CreatePoint &point,
                                      quint64 *index = nullptr) = 0;
    virtual bool changeDataElementActivationByUuid(const QString &uuid, const bool &active) = 0;
    virtual bool changeDataElementActivationByIndex(const quint64 &index, const bool &active) = 0;
    // The value counts only when the result is true;
    // DataEntryManipulationVisitor::readElementValue() gives up on false before it looks at the
    // variant.
    virtual bool readDataElementValueByUuid(const QString &uuid, QVariant &value) const = 0;
    virtual bool writeDataElementValueByUuid(const QString &uuid, const ElementDataType &type,
                                             const QVariant &value) = 0;
    virtual bool readDataElementValueByIndex(const quint64 &index, QVariant &value) const = 0;
    // Takes no update point, unlike DataElementManipulationInterface::setData().
    virtual bool writeDataElementValueByIndex(const quint64 &index, const ElementDataType &type,
                                              const QVariant &value) = 0;
    virtual ~DataEntryManipulationInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces

Q_DECLARE_INTERFACE(Bramlet::AppData::Interfaces::DataEntryManipulationInterface,
                    "AppData::Interfaces::DataEntryManipulationInterface")
