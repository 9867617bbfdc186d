#pragma once

#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Interfaces {

// Base of typed readers of an entry's elements: holds the entry's manipulation interface.
class DataEntryManipulationVisitor
{
public:
    explicit DataEntryManipulationVisitor(
        std::shared_ptr<DataEntryManipulationInterface> manipulation)
        : m_manipulation(std::move(manipulation))
    {}
    virtual ~DataEntryManipulationVisitor() = default;

    // The value of the element with the uuid as T, directly or through Qt's conversion; false
    // when there is no interface, the read fails or the value does not convert.
    template<typename T> bool readElementValue(const QString &uuid, T &value) const
    {
        QVariant read;
        if (!m_manipulation || !m_manipulation->readDataElementValueByUuid(uuid, read))
            return false;
        if (read.userType() != qMetaTypeId<T>() && !read.convert(qMetaTypeId<T>()))
            return false;
        value = read.value<T>();
        return true;
    }

protected:
    std::shared_ptr<DataEntryManipulationInterface> m_manipulation;
};

} // namespace Bramlet::AppData::Interfaces
