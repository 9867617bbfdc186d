// The layout host: every layout application of the "*.layout" files in the layout directories
// becomes an application of the main program, made by the layout client.
#include "ApplicationIdentificationsContainer.h"

#include <Shared/GuiContexts/Type.h>
#include <Shared/Layout/LayoutApplicationConverter.h>

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/AttributeLists.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/Layout/LayoutClient.h>

#include <QDir>

#include <atomic>

namespace {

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

void YarrowenRegisterLayoutApplications(
    const ApplicationIdentificationsContainer::ContextPtr &context)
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

extern "C" Q_DECL_EXPORT int
loadApplicationIdentifier(const ApplicationIdentificationsContainer::ContextPtr &context,
                          QStringList *identifications)
{
    static std::atomic_bool once{false};
    Utilities::ApplicationModules::SetLogIdentificationOnce(once, QStringLiteral(MODULE_NAME));
    YarrowenRegisterLayoutApplications(context);
    const QStringList registered =
        ApplicationIdentificationsContainer::Instance().getIdentifications();
    if (identifications && !registered.isEmpty())
        identifications->append(registered);
    return registered.size();
}

extern "C" Q_DECL_EXPORT int
loadApplicationByIdentification(const ApplicationIdentificationsContainer::ContextPtr &context,
                                const QString &identification,
                                ApplicationIdentificationsContainer::ApplicationPtr *application)
{
    static std::atomic_bool once{false};
    Utilities::ApplicationModules::SetLogIdentificationOnce(once, identification);
    if (!application)
        return 0;
    const auto creator = ApplicationIdentificationsContainer::Instance().getCreator(identification);
    *application = creator ? creator(context) : nullptr;
    return *application ? 1 : 0;
}

extern "C" Q_DECL_EXPORT int
unloadApplicationByIdentification(const ApplicationIdentificationsContainer::ContextPtr &context,
                                  const QString &identification)
{
    static std::atomic_bool once{false};
    Utilities::ApplicationModules::SetLogIdentificationOnce(once, identification);
    const auto releaser =
        ApplicationIdentificationsContainer::Instance().getReleaser(identification);
    return releaser && releaser(context) ? 1 : 0;
}
