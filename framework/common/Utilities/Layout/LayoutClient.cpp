#include "LayoutClient.h"

#include <Utilities/CoreLibrary.h>
#include <Utilities/Layout/CurrentLayoutEntryParser.h>
#include <Utilities/Layout/LayoutApplicationNameTranslator.h>
#include <Utilities/Layout/LayoutClientControl.h>
#include <Utilities/Layout/LayoutClientController.h>
#include <Utilities/Layout/LayoutClientMain.h>
#include <Utilities/Layout/LayoutClientSettings.h>
#include <Utilities/Layout/LayoutPaths.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>

namespace Utilities::ApplicationPlugins {
template class ApplicationInstanceToContextMapper<Utilities::Layout::LayoutClient>;
} // namespace Utilities::ApplicationPlugins

namespace Utilities::Layout {

namespace {

void LayoutClientDeleteLater(QObject *object)
{
    object->deleteLater();
}

} // namespace

LayoutClient::LayoutClient(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Shared::Layout::LayoutApplication> &application,
    const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller,
    const QString &moduleName, const QFileInfo &moduleFile)
    : Utilities::ApplicationPlugins::ApplicationPlugin(
          context, Utilities::LayoutApplication, application->getIdentification(),
          application->getIcon(), controller, WidgetPtr(), WidgetPtr(), moduleName, moduleFile)
    , m_instanceList(new LayoutInstanceList(context, application->getIdentification()),
                     LayoutClientDeleteLater)
    , m_instancesWrapper(std::make_shared<Utilities::NotificationWrapper>(
          LayoutPath(*this, LayoutInstancesElements(application->getIdentification())), true,
          false))
    , m_currentEntryParser(
          std::make_shared<CurrentLayoutEntryParser>(getApplicationPluginController()))
    , m_nameTranslator(new LayoutApplicationNameTranslator(context, application),
                       LayoutClientDeleteLater)
    , m_applicationOrder(static_cast<signed char>(application->getOrder()))
{
    QCoreApplication::installTranslator(m_nameTranslator.get());

    const auto entries = application->getApplicationEntries();
    m_instancesWrapper->connectUpdateHandler(
        [this, entries] { onLayoutClientInstanceAttributeCreated(entries); });
    m_instancesWrapper->setActive(true);

    const QString identification = application->getIdentification();
    const QString defaultEntry = application->getDefaultApplicationEntryIdentifier();
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface()) {
        const auto manipulation = appConfig->getAttributesManipulationInterface();
        // Waits for each creation, so that the widgets made below find the list at once and
        // hear of every entry that it announces later.
        const auto create = [&manipulation](const QString &path, const QVariant &value) {
            manipulation->createAttribute(path, value, Bramlet::Notification::PostCreate,
                                          Bramlet::AppConfig::ReadWriteAccess);
        };
        manipulation->createCustomAttribute(
            LayoutPath(*this, LayoutCurrentEntryElements(identification)), QString(),
            m_currentEntryParser, Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);
        create(LayoutPath(*this, LayoutInstancesElements(identification)),
               QVariant::fromValue(m_instanceList));
        create(LayoutPath(*this, LayoutLogoElements(identification)), application->getLogo());
        create(LayoutPath(*this, LayoutIconElements(identification)), application->getIcon());
        create(LayoutPath(*this, LayoutDefaultEntryElements(identification)), defaultEntry);
    }

    getApplicationPluginController()->postApplicationEvent(
        {Utilities::ApplicationPlugins::ApplicationPluginController::EntrySelected, defaultEntry});

    setWidgetByType(Utilities::Main,
                    new LayoutClientMain(getContext(), identification, getHiddenParent()));
    setWidgetByType(Utilities::Control,
                    new LayoutClientControl(getContext(), identification, getHiddenParent()));
}

LayoutClient::LayoutClient(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Shared::Layout::LayoutApplication> &application,
    const QString &moduleName, const QFileInfo &moduleFile)
    : LayoutClient(context, application,
                   Utilities::ApplicationPlugins::ApplicationPluginControllerPtr(
                       new LayoutClientController()),
                   moduleName, moduleFile)
{}

LayoutClient::LayoutClient(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : Utilities::ApplicationPlugins::ApplicationPlugin(
          context, Utilities::LayoutApplication, QString(), QIcon(),
          Utilities::ApplicationPlugins::ApplicationPluginControllerPtr(
              new LayoutClientController()),
          WidgetPtr(), WidgetPtr(), QString(), QFileInfo())
    , m_nameTranslator(new LayoutApplicationNameTranslator(context, nullptr),
                       LayoutClientDeleteLater)
{}

// The published attributes stay in the repository.
LayoutClient::~LayoutClient() = default;

QString LayoutClient::getApplicationName()
{
    const QString identification = getApplicationIdentification();
    const QString name =
        m_nameTranslator->translate(identification.toLatin1().constData(), "name", nullptr, -1);
    return name.isEmpty() ? identification : name;
}

signed char LayoutClient::getApplicationOrder() const
{
    return m_applicationOrder;
}

bool LayoutClient::installApplicationController(
    const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller)
{
    const bool installed = ApplicationPlugin::installApplicationController(controller);
    if (installed && m_currentEntryParser)
        m_currentEntryParser->setApplicationPluginController(getApplicationPluginController());
    return installed;
}

void LayoutClient::onLayoutClientInstanceAttributeCreated(
    const QList<std::shared_ptr<const Shared::Layout::LayoutApplicationEntry>> &entries)
{
    for (const auto &entry : entries) {
        if (entry && entry->isSettingsEntry()) {
            setWidgetByType(Utilities::Settings,
                            new LayoutClientSettings(getContext(), getApplicationIdentification(),
                                                     getHiddenParent()));
            break;
        }
    }
    m_instanceList->setLayoutEntries(entries);
}

QPointer<QWidget> LayoutClient::getHiddenParent()
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return nullptr;
    const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(getAttributePath(
        Shared::GuiContexts::Widgets, QStringLiteral("main"), QStringLiteral("hidden_parent")));
    return attribute ? attribute->getValue<QPointer<QWidget>>(nullptr) : nullptr;
}

} // namespace Utilities::Layout
