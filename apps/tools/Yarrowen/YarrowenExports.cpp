// The layout host: every layout application of the "*.layout" files in the layout directories
// becomes an application of the main program, made by the layout client.
#include <Shared/GuiContexts/Type.h>
#include <Shared/Layout/LayoutApplicationConverter.h>

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/ApplicationPlugins/ApplicationIdentificationsContainer.h>
#include <Utilities/AttributeLists.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/Layout/LayoutClient.h>

#include <QDir>

namespace {

using ApplicationIdentificationsContainer =
    Utilities::ApplicationPlugins::ApplicationIdentificationsContainer;
using YarrowenMapper = Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<
    Utilities::Layout::LayoutClient>;

const QString YarrowenLayoutDirectories = QStringLiteral("layout-directories");
const QString YarrowenLayoutPattern = QStringLiteral("*.layout");

void YarrowenRegisterApplication(
    const std::shared_ptr<const Shared::Layout::LayoutApplication> &application)
{
    const QString identification = application->getIdentification();
    const YarrowenMapper::Creator factory =
        [application](const ApplicationIdentificationsContainer::ContextPtr &context) {
            return ApplicationIdentificationsContainer::ApplicationPtr(
                std::make_shared<Utilities::Layout::LayoutClient>(
                    context, application, QStringLiteral(MODULE_NAME),
                    Utilities::ApplicationModules::GetModuleFileInfo()));
        };
    // The first definition of an identification in scan order stays.
    ApplicationIdentificationsContainer::Instance().registerApplication(
        identification,
        [identification, factory](const ApplicationIdentificationsContainer::ContextPtr &context) {
            return YarrowenMapper::createContext(context, identification, factory);
        },
        [identification](const ApplicationIdentificationsContainer::ContextPtr &context) {
            return YarrowenMapper::releaseContext(context, identification);
        });
}

void registerLayoutApplications(const ApplicationIdentificationsContainer::ContextPtr &context)
{
    const QString listPath = Utilities::GuiContextVisitor(context).getAttributePath(
        Shared::GuiContexts::Settings, YarrowenLayoutDirectories);
    QStringList directories;
    Utilities::GetElementsFromAttributeList(listPath, directories);
    for (const QString &directoryPath : qAsConst(directories)) {
        QDir directory(directoryPath);
        if (!directory.exists())
            continue;
        directory.setNameFilters({YarrowenLayoutPattern});
        directory.setFilter(QDir::Files);
        directory.setSorting(QDir::Unsorted);
        const QFileInfoList files = directory.entryInfoList();
        for (const QFileInfo &file : files) {
            const auto applications =
                Shared::Layout::LayoutApplicationConverter::ConvertJsonToLayoutApplications(
                    QVariant::fromValue(file));
            for (const auto &application : applications)
                YarrowenRegisterApplication(application);
        }
    }
}

} // namespace

SUITE_APPLICATION_CONTAINER_EXPORTS(registerLayoutApplications)
