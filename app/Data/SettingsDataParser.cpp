#include "Data/SettingsDataParser.h"

#include "Data/SettingsData.h"

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QDataStream>
#include <QIODevice>

namespace Data {

namespace {

QByteArray SettingsDataParserWrite(const SettingsData &data)
{
    QByteArray raw;
    QDataStream stream(&raw, QIODevice::WriteOnly);
    stream << data;
    return raw;
}

// The pointer the value holds or converts to; empty when it does neither.
template<typename Pointer> Pointer SettingsDataParserPointer(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<Pointer>())
        return value.value<Pointer>();
    QVariant converted = value;
    return converted.convert(qMetaTypeId<Pointer>()) ? converted.value<Pointer>() : Pointer();
}

} // namespace

SettingsDataParser::~SettingsDataParser() = default;

QByteArray SettingsDataParser::convertToRawData(const std::shared_ptr<QVariant> &value)
{
    if (!value)
        return QByteArray();
    // What a value that cannot be converted writes.
    const SettingsData empty;
    if (value->canConvert<SettingsDataConstPtr>()) {
        const auto data = SettingsDataParserPointer<SettingsDataConstPtr>(*value);
        return data ? SettingsDataParserWrite(*data) : QByteArray();
    }
    if (value->canConvert<SettingsDataPtr>()) {
        const auto data = SettingsDataParserPointer<SettingsDataPtr>(*value);
        return data ? SettingsDataParserWrite(*data) : QByteArray();
    }
    if (value->canConvert<SettingsData>()) {
        QVariant converted = *value;
        return SettingsDataParserWrite(converted.convert(qMetaTypeId<SettingsData>())
                                           ? converted.value<SettingsData>()
                                           : empty);
    }
    MODULE_LOG().warning() << "SettingsDataParser::convertToRawData() failed to convert parsed "
                              "data, received invalid"
                           << " data type=" << value->typeName();
    return QByteArray();
}

std::shared_ptr<QVariant> SettingsDataParser::convertFromRawData(const QByteArray &raw)
{
    const auto data = std::make_shared<SettingsData>();
    QDataStream stream(raw);
    stream >> *data;
    return std::make_shared<QVariant>(QVariant::fromValue(SettingsDataConstPtr(std::move(data))));
}

QString SettingsDataCategoryDetail()
{
    return QStringLiteral(MODULE_NAME) + QStringLiteral("_gui_settings");
}

void RegisterSettingsDataParser()
{
    static const bool registered = [] {
        const auto repository = Utilities::GetAppDataRepositoryInterface();
        if (!repository)
            return false;
        const auto registration = repository->getElementRegistrationInterface();
        if (!registration)
            return false;
        registration->registerDataElementType(
            Bramlet::AppData::Custom, SettingsDataCategoryDetail(),
            [] { return std::make_shared<SettingsDataParser>(); });
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace Data
