/*
 * Defines the plain copyable data of a create request and registers its single and list forms as
 * Qt meta types, so that either form can be carried in a QVariant.
 */
#include "AttributeCreateData.h"

namespace Bramlet::AppConfig::Attributes {

AttributeCreateData::AttributeCreateData() = default;

AttributeCreateData::AttributeCreateData(const AttributeCreateData &other) = default;

AttributeCreateData::AttributeCreateData(const QString &path,
                                         const AttributeCreateDataDetails &details)
    : path(path), details(details)
{}

AttributeCreateData &AttributeCreateData::operator=(const AttributeCreateData &other) = default;

AttributeCreateData::~AttributeCreateData() = default;

int AttributeCreateData::GetMetaTypeId()
{
    static const int id = qRegisterMetaType<AttributeCreateData>(
        "Bramlet::AppConfig::Attributes::AttributeCreateData");
    return id;
}

int AttributeCreateData::GetListMetaTypeId()
{
    // Runs once, on the first call, even when several threads make that call together.
    static const int id = [] {
        GetMetaTypeId();
        const int listId = qRegisterMetaType<AttributesCreateData>(
            "Bramlet::AppConfig::Attributes::AttributesCreateData");
        const int iterableId = qMetaTypeId<QtMetaTypePrivate::QSequentialIterableImpl>();
        // Registering the list type may already have added this converter, and Qt refuses a second
        // one for the same pair of types with a warning, so it is added just where it is missing.
        if (!QMetaType::hasRegisteredConverterFunction(listId, iterableId)) {
            QMetaType::registerConverter<AttributesCreateData,
                                         QtMetaTypePrivate::QSequentialIterableImpl>(
                QtMetaTypePrivate::QSequentialIterableConvertFunctor<AttributesCreateData>());
        }
        return listId;
    }();
    return id;
}

} // namespace Bramlet::AppConfig::Attributes
