/*
 * Reads the data folder setting from the application's configuration and passes its changes on.
 * The raw value and the checked one are separate calls, so a caller chooses whether a missing
 * folder matters. To follow the setting, a handler is connected to its notification wrapper, which
 * is then activated; the command-line file is read through the page visitor kept here.
 */
#include "DacDataFolder.h"

#include <DacUtils/ConfigurationValues.h>

#include <CommonDRELM/CommonHelpers.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <QFileInfo>

namespace LayoutElements::Analysis {

// m_path has to stay declared before m_wrapper, which is built from it.
DacDataFolder::DacDataFolder(const Utilities::GuiContextVisitor &page)
    : m_page(page)
    , m_path(page.getAttributePath(Shared::GuiContexts::Modules,
                                   QStringList{QStringLiteral("dac"), QStringLiteral("settings"),
                                               QStringLiteral("data_directory")}))
    , m_wrapper(new Utilities::NotificationWrapper(m_path, true, false),
                [](Utilities::NotificationWrapper *wrapper) { wrapper->deleteLater(); })
{}

QString DacDataFolder::stored() const
{
    return DacUtils::ReadConfigurationValue<QString>(Utilities::GetAppConfigRepositoryInterface(),
                                                     m_path, QString());
}

QString DacDataFolder::existing() const
{
    const QString folder = stored();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : Default();
}

QString DacDataFolder::Default()
{
    return CommonDRELM::GetPublicDocumentsDirectory(QString(), true, true)
        .absoluteFilePath(QStringLiteral("DAC Measurements"));
}

void DacDataFolder::follow(QObject *receiver, const std::function<void(const QString &)> &handler)
{
    // The wrapper's deletion is deferred, so it can outlive the receiver; the guard drops values
    // that come after.
    const QPointer<QObject> guard(receiver);
    m_wrapper->connectUpdateHandler<QString>([guard, handler](const QString &folder) {
        if (guard)
            handler(folder);
    });
    m_wrapper->setActive(true);
}

QString DacDataFolder::commandLineFile(const QString &option) const
{
    const QString path = DacUtils::ReadConfigurationValue<QString>(
        Utilities::GetAppConfigRepositoryInterface(),
        m_page.getAttributePath(
            Shared::GuiContexts::Type(0),
            QStringList{QStringLiteral("command_line"), QStringLiteral("u"), option}),
        QString());
    // A folder passes this check too, so a caller that needs a file tests for one itself.
    return !path.isEmpty() && QFileInfo::exists(path) ? QFileInfo(path).absoluteFilePath()
                                                      : QString();
}

} // namespace LayoutElements::Analysis
