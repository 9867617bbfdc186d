#pragma once

#include <Bramlet/AppConfig/AccessMode.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>

namespace Bramlet::AppConfig::Attributes {

// What an attribute is to be created with: its path below the node it is created under and
// its details (value, access and the functions that read and write it).
class AttributeCreateData
{
public:
    // What a read looks at comes first (value, access, then the read function's test), so
    // that it mostly meets one cache line.
    struct AttributeCreateDataDetails
    {
        QVariant value;
        int accessMode = ReadAccess;
        // The value is reached through functions that a module or an object supplied.
        bool isCustom = false;
        // Hands out the value for the stored one; empty: the stored value is handed out.
        std::function<bool(const QVariant &stored, QVariant &value)> readFunction;
        // Takes a requested value; empty: it replaces the stored value.
        std::function<bool(QVariant &stored, const QVariant &value)> writeFunction;
    };

    AttributeCreateData();
    AttributeCreateData(const AttributeCreateData &other);
    AttributeCreateData(const QString &path, const AttributeCreateDataDetails &details);
    AttributeCreateData &operator=(const AttributeCreateData &other);
    virtual ~AttributeCreateData();

    // Registers the meta types of the single and the list form; the ids are kept.
    static int GetMetaTypeId();
    static int GetListMetaTypeId();

    QString path;
    AttributeCreateDataDetails details;
};

using AttributesCreateData = QList<AttributeCreateData>;

} // namespace Bramlet::AppConfig::Attributes

Q_DECLARE_METATYPE(Bramlet::AppConfig::Attributes::AttributeCreateData)
