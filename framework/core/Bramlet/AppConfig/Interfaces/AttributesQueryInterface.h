#pragma once

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>

#include <QList>

namespace Bramlet::AppConfig::Interfaces {

// Finds attributes by path or path pattern and reads their values.
class BRAMLET_INTERFACE AttributesQueryInterface
{
public:
    using Ptr = std::shared_ptr<AttributesQueryInterface>;

    // The attributes that the pattern ("*" and "?" per element) matches below the root.
    virtual QList<AttributeInterface::Ptr> queryAttributes(const QString &pathPattern) = 0;
    virtual bool readAttributeValue(const QString &path, QVariant &value, const int &userType) = 0;
    virtual AttributeInterface::Ptr getAttribute(const QString &path) = 0;
    virtual AttributeInterface::ConstPtr getAttribute(const QString &path) const = 0;
    // Moves after every change of the tree's shape (an attribute or node added, removed or
    // moved): while it stays, a query matches the same attributes as before.
    virtual quint64 getStructureVersion() const = 0;
    virtual ~AttributesQueryInterface() = default;

    // The value of the attribute at the path as T; defaultValue when there is no attribute there
    // or its value cannot be read.
    template<typename T>
    T getAttributeValue(const QString &path, const T &defaultValue, bool *ok = nullptr) const
    {
        const AttributeInterface::ConstPtr attribute = getAttribute(path);
        if (!attribute) {
            if (ok)
                *ok = false;
            return defaultValue;
        }
        return attribute->getValue<T>(defaultValue, ok);
    }
};

} // namespace Bramlet::AppConfig::Interfaces
