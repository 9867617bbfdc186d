#include "OstrelMetaTypes.h"

#include "Data/SettingsData.h"
#include "FrameworkGuiApplicationLoader.h"

#include <Utilities/AttributeLists.h>
#include <Utilities/DataEntryMonitor.h>

namespace {

using OstrelStringList = FrameworkGuiApplicationLoader::FrameworkStringList;

// A converter that another module registered first is kept.
template<typename From, typename To, typename Function>
void RegisterOstrelConverter(Function function)
{
    if (!QMetaType::hasRegisteredConverterFunction<From, To>())
        QMetaType::registerConverter<From, To>(function);
}

// The configuration keeps the lists of application folders as texts; the separator is read at
// each conversion.
void RegisterOstrelStringListTypes()
{
    qRegisterMetaType<OstrelStringList>();
    RegisterOstrelConverter<QString, OstrelStringList>([](const QString &text) {
        return OstrelStringList(
            text.split(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")),
                       Qt::KeepEmptyParts, Qt::CaseSensitive));
    });
    RegisterOstrelConverter<OstrelStringList, QString>([](const OstrelStringList &list) {
        return list.join(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")));
    });
}

// The settings travel as values and as both pointers.
void RegisterOstrelSettingsTypes()
{
    using Data::SettingsData;
    qRegisterMetaType<SettingsData>("Data::SettingsData");
    qRegisterMetaType<Data::SettingsDataPtr>("Data::SettingsDataPtr");
    qRegisterMetaType<Data::SettingsDataConstPtr>("Data::SettingsDataConstPtr");
    RegisterOstrelConverter<SettingsData, Data::SettingsDataConstPtr>(
        [](const SettingsData &data) { return std::make_shared<const SettingsData>(data); });
    RegisterOstrelConverter<SettingsData, Data::SettingsDataPtr>(
        [](const SettingsData &data) { return std::make_shared<SettingsData>(data); });
}

[[maybe_unused]] const bool OstrelMetaTypesRegisteredAtStart = (RegisterOstrelMetaTypes(), true);

} // namespace

void RegisterOstrelMetaTypes()
{
    static const bool registered = [] {
        RegisterOstrelStringListTypes();
        RegisterOstrelSettingsTypes();
        qRegisterMetaType<Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr>();
        qRegisterMetaType<Utilities::DataEntryMonitor::LoadStatus>(
            "Utilities::DataEntryMonitor::LoadStatus");
        // The object properties backend takes the window's selection apart through Qt's pair
        // and sequence converters.
        qRegisterMetaType<QPair<QObject *, QList<QString>>>();
        return true;
    }();
    Q_UNUSED(registered)
}
