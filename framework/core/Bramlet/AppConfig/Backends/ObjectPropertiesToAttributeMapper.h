#pragma once

#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>

#include <Shared/MetaPropertyWrapper.h>

#include <QStringList>

namespace Bramlet::AppConfig::Backends {

// Turns the properties of a Qt object into custom attributes whose value is a guarded pointer
// to the property's wrapper (a child of the object) and whose functions read and write the
// property. Both run in the wrapper's thread and wait for it, writes included: the write's
// result and the value read back after it are the property's own.
class ObjectPropertiesToAttributeMapper
{
public:
    // The id of the wrappers' guarded pointer type, "Shared::MetaPropertyWrapperPtr".
    static int GetWrapperPointerMetaTypeId();

    // Appends one create data per readable or writable property whose name is in names
    // (ignoring case; every property when names is empty) and its wrapper; returns how many.
    static int MapProperties(QObject *object, Attributes::AttributesCreateData &out,
                             QList<Shared::MetaPropertyWrapperPtr> &wrappers,
                             const QStringList &names);
    // The attribute's read function: the property's value, converted to value's type when
    // value has one.
    static bool ReadProperty(const QVariant &stored, QVariant &value);
    // The attribute's write function; stored stays unchanged.
    static bool WriteProperty(QVariant &stored, const QVariant &value);
};

} // namespace Bramlet::AppConfig::Backends
