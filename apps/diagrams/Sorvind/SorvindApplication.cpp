/*
 * Builds the module's repositories and makes them available to other code as application
 * attributes. The constructor installs the settings page and then calls publishRepositories(),
 * which creates and fills one repository after another and stores each as a shared pointer in an
 * attribute. The two function templates supply the creators that the data-provider and tool
 * repositories keep, so that a provider is made only when a creator is called.
 */
#include "SorvindApplication.h"

#include "DiagramRepositoryProvider.h"
#include "SeriesDataProvider/AppDataImageProvider.h"
#include "SeriesDataProvider/AppDataProvider.h"
#include "SeriesDataProvider/ArtificialSineWaveDataProvider.h"
#include "SeriesDataProvider/CsvFileDataProvider.h"
#include "SeriesDataProvider/SeriesDataProviderRepository.h"
#include "SorvindSettingsWidget.h"
#include "ToolsProvider/GridProvider.h"
#include "ToolsProvider/LegendProvider.h"
#include "ToolsProvider/MarkerProvider.h"
#include "ToolsProvider/PickerProvider.h"
#include "ToolsProvider/PlotScreenShotProvider.h"
#include "ToolsProvider/RangeBandProvider.h"
#include "ToolsProvider/RulerProvider.h"
#include "ToolsProvider/SeriesDataExportProvider.h"
#include "ToolsProvider/SquareRangeBandProvider.h"
#include "ToolsProvider/ToolProviderRepository.h"
#include "utils/SorvindKeys.h"

#include <Shared/Logging/Log.h>

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/AttributeLists.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>

namespace {

// The creator captures nothing and can be kept for as long as the repository likes. Each call
// makes a new provider, which receives the name passed to the creator as its constructor argument.
template<typename Provider>
Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterface::Creator SorvindDataProvider()
{
    return [](const QString &name) { return std::make_shared<Provider>(name); };
}

// Tool providers are QObjects whose last reference may go while one of their own signals is still
// being handled. The custom deleter therefore leaves the deletion to the event loop; a plain
// delete could destroy the object under its running code.
template<typename Provider>
Shared::Diagrams::Interfaces::ToolProviderRepositoryInterface::Creator SorvindToolProvider()
{
    return [](const QString &name) {
        return std::shared_ptr<Provider>(new Provider(name),
                                         [](Provider *provider) { provider->deleteLater(); });
    };
}

} // namespace

SorvindApplication::SorvindApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationPlugin(context, Utilities::ModuleApplication, QStringLiteral(MODULE_NAME),
                        QIcon(QStringLiteral(":/" MODULE_NAME "/Resources/icon.ico")), nullptr,
                        nullptr, QString(), Utilities::ApplicationModules::GetModuleFileInfo())
{
    // The page's constructor creates the export folder's attribute, so with this order the
    // attribute is there before the first repository is published.
    setWidgetByType(Utilities::Settings, new SorvindSettingsWidget(context));
    publishRepositories();
}

SorvindApplication::~SorvindApplication() = default;

QString SorvindApplication::getApplicationName()
{
    // Translated on each call, so the name follows a change of language; the context "QObject" is
    // part of the key by which the translation is found.
    return QCoreApplication::translate("QObject", "Sorvind");
}

void SorvindApplication::publishRepositories()
{
    const auto appConfig = getAppConfig();
    // Without the application repository there is nowhere to publish. The object still comes into
    // being, but no specification is loaded and no provider is registered.
    if (!appConfig) {
        MODULE_LOG().warning() << "SorvindApplication::SorvindApplication() could not get "
                                  "application repository, no diagram repositories published";
        return;
    }
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    // Creating the attribute can notify its observers, so a repository is filled completely before
    // it is passed here. The attribute shares ownership through the pointer in the variant, which
    // keeps the repository alive after this method returns.
    const auto publish = [&](const QString &key, const QVariant &repository) {
        manipulation->createAttribute(
            getAttributePath(Shared::GuiContexts::Type(0), utils::Keys::Diagrams(), key),
            repository, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
    };

    // 1. Diagrams: the specifications of the configured directories.
    QStringList directories;
    Utilities::GetElementsFromAttributeList(
        getAttributePath(Shared::GuiContexts::Settings,
                         QStringLiteral("diagram-specification-directories")),
        directories);
    const auto diagrams = std::make_shared<DiagramRepositoryProvider>(getContext());
    diagrams->getSpecificationLoader()->loadSpecificationsFromDirectories(directories, QString());
    // The pointer is converted to the interface type before it goes into the variant. A QVariant
    // remembers the exact type it was given, so a reader asking for the interface pointer would
    // get null if the variant held a pointer to the concrete class.
    publish(utils::Keys::DiagramRepository(),
            QVariant::fromValue(
                Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr(diagrams)));

    // 2. Data providers.
    const auto dataProviders =
        std::make_shared<SeriesDataProvider::SeriesDataProviderRepository>(getContext());
    // Both names lead to the same creator, so either may be used to request the provider. Dropping
    // one of them breaks the requests that use it.
    dataProviders->registerCreator({QStringLiteral("appdataprovider"), QStringLiteral("appdata")},
                                   SorvindDataProvider<SeriesDataProvider::AppDataProvider>());
    dataProviders->registerCreator(
        {QStringLiteral("appdataimageprovider"), QStringLiteral("appdataimage")},
        SorvindDataProvider<SeriesDataProvider::AppDataImageProvider>());
    dataProviders->registerCreator(
        {QStringLiteral("artificialsinewave")},
        SorvindDataProvider<SeriesDataProvider::ArtificialSineWaveDataProvider>());
    dataProviders->registerCreator({QStringLiteral("csvfile"), QStringLiteral("csvfileprovider")},
                                   SorvindDataProvider<SeriesDataProvider::CsvFileDataProvider>());
    publish(
        utils::Keys::DataProviderRepository(),
        QVariant::fromValue(
            Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr(dataProviders)));

    // 3. Tool providers.
    const auto tools = std::make_shared<ToolsProvider::ToolProviderRepository>(getContext());
    // Each tool is also registered under a short and a long name. Unlike the data providers, these
    // objects come with the deferred deletion of SorvindToolProvider().
    tools->registerToolProvider({QStringLiteral("grid"), QStringLiteral("gridtoolprovider")},
                                SorvindToolProvider<ToolsProvider::GridProvider>());
    tools->registerToolProvider({QStringLiteral("legend"), QStringLiteral("legendtoolprovider")},
                                SorvindToolProvider<ToolsProvider::LegendProvider>());
    tools->registerToolProvider({QStringLiteral("picker"), QStringLiteral("pickertoolprovider")},
                                SorvindToolProvider<ToolsProvider::PickerProvider>());
    tools->registerToolProvider(
        {QStringLiteral("series_data_export"), QStringLiteral("series_data_export_provider")},
        SorvindToolProvider<ToolsProvider::SeriesDataExportProvider>());
    tools->registerToolProvider(
        {QStringLiteral("plot_screen_shot"), QStringLiteral("plot_screen_shot_provider")},
        SorvindToolProvider<ToolsProvider::PlotScreenShotProvider>());
    tools->registerToolProvider({QStringLiteral("marker"), QStringLiteral("markertoolprovider")},
                                SorvindToolProvider<ToolsProvider::MarkerProvider>());
    tools->registerToolProvider({QStringLiteral("ruler"), QStringLiteral("rulertoolprovider")},
                                SorvindToolProvider<ToolsProvider::RulerProvider>());
    tools->registerToolProvider(
        {QStringLiteral("rangeband"), QStringLiteral("rangebandtoolprovider")},
        SorvindToolProvider<ToolsProvider::RangeBandProvider>());
    tools->registerToolProvider(
        {QStringLiteral("squarerangeband"), QStringLiteral("squarerangebandtoolprovider")},
        SorvindToolProvider<ToolsProvider::SquareRangeBandProvider>());
    publish(utils::Keys::ToolProviderRepository(),
            QVariant::fromValue(
                Shared::Diagrams::Interfaces::ToolProviderRepositoryInterfacePtr(tools)));

    // 4. Custom picker classes.
    const auto pickers = std::make_shared<ToolsProvider::CustomPickerClassRepository>(getContext());
    // The picker classes are added before the repository is published, so that a reader reacting
    // to the new attribute finds them all.
    ToolsProvider::RegisterCustomPickerClasses(*pickers);
    publish(utils::Keys::CustomPickerRepository(),
            QVariant::fromValue(
                Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterfacePtr(pickers)));
}
