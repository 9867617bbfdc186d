#pragma once

#include <Bramlet/AppConfig/AccessMode.h>

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Bramlet::AppConfig::Backends {

// What a module hands over besides the type and the name of a backend to be created.
struct BackendCreateDataDetails
{
    // The source: a file name, JSON bytes, an object... as the backend type expects it.
    QVariant data;
    QString description;
    qint32 accessFlags = ReadWriteAccess;
};

// Describes a backend to be created; travels to the create task in a QVariant.
class BackendCreateData
{
public:
    BackendCreateData();
    // The read bit is always set: flags without it become (flags & write) | read.
    BackendCreateData(const QString &type, const QString &name,
                      const BackendCreateDataDetails &details);
    BackendCreateData(const BackendCreateData &other);
    BackendCreateData &operator=(const BackendCreateData &other);
    virtual ~BackendCreateData();

    // Registers the meta type under its full name; the id is kept.
    static int GetMetaTypeId();

    QString type;
    QString name;
    QVariant data;
    QString description;
    qint32 accessFlags = ReadWriteAccess;
};

} // namespace Bramlet::AppConfig::Backends

Q_DECLARE_METATYPE(Bramlet::AppConfig::Backends::BackendCreateData)
