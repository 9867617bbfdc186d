#include "CommonDRELM/Entries/Cable/CableJointV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>

#include <QDateTime>
#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Cable {

CableJointV1::CableJointV1()
    : DataEntry(Guid(),
                {{CablePropertyNames::Index, quint64(0), false, QIcon(), QString()},
                 {CablePropertyNames::Offset, 0.0, false, QIcon(), QString()},
                 {CablePropertyNames::DateOfManufacture, QDateTime(), true, QIcon(), QString()},
                 {CablePropertyNames::Material, QString(), true, QIcon(), QString()},
                 {CablePropertyNames::Comment, QString(), false, QIcon(), QString()}})
{
    customize(CablePropertyNames::Index, QIcon(), [] { return QObject::tr("Index"); });
    customize(CablePropertyNames::Offset, QIcon(), [] { return QObject::tr("Offset"); });
    customize(CablePropertyNames::DateOfManufacture, QIcon(),
              [] { return QObject::tr("Date of manufacture"); });
    customize(CablePropertyNames::Material, QIcon(), [] { return QObject::tr("Material"); });
    customize(CablePropertyNames::Comment,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Cable/comment.png")),
              [] { return QObject::tr("Comment"); });
}

CableJointV1::CableJointV1(const CableJointV1 &other) = default;

CableJointV1 &CableJointV1::operator=(const CableJointV1 &other) = default;

CableJointV1::~CableJointV1() = default;

QString CableJointV1::Category()
{
    return QStringLiteral("drelm_dac_cable_joint");
}

QString CableJointV1::Guid()
{
    return QStringLiteral("{FC3DC0C3-6C05-1014-99AE-051DC21865E5}");
}

QString CableJointV1::Version()
{
    return QStringLiteral("v1");
}

double CableJointV1::offset() const
{
    return ReadEntryProperty(*this, CablePropertyNames::Offset);
}

void CableJointV1::setOffset(const double value)
{
    WriteEntryProperty(*this, CablePropertyNames::Offset, value);
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<CableJointV1> CableJointV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Cable
