#pragma once

#include "FrameworkGuiContextUser.h"

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/BindingNotificationWrapper.h>

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

// The exports of an application module, resolved by name; each answers 1 or 0.
using LoadApplicationIdentifierFunction =
    int (*)(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
            QStringList *identifications);
using LoadApplicationByIdentificationFunction = int (*)(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const QString &identification,
    std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface> *application);
using UnloadApplicationByIdentificationFunction =
    int (*)(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
            const QString &identification);

// Name of each application kind; a kind without name is in no kind list.
extern const QMap<int, QString> ApplicationTypeNames;
// Whether an application of the kind is enabled when it is installed; other kinds are not.
extern const QMap<int, bool> ApplicationTypeActiveDefaults;

// Suffixes of files that are never taken for modules, whatever their content.
QStringList GetIgnoredLibrarySuffixes();

// Finds the application modules in directories, installs each application once (the first
// module met that reports an identification wins) and publishes it below
// "gui.applications.instances.<identification>" with its enable flag and version backend.
class FrameworkGuiApplicationLoader : public QObject, public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    // A list as one text joined with the configured list separator.
    class FrameworkStringList : public QStringList
    {
    public:
        FrameworkStringList() = default;
        FrameworkStringList(const QStringList &list) : QStringList(list) {}
    };

    struct ApplicationRecord
    {
        QString identification;
        QFileInfo moduleFile;
        Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr application;
    };
    using ApplicationRecords = QList<ApplicationRecord>;
    using MessageCallback = std::function<void(const QString &message, const QString &detail)>;

    explicit FrameworkGuiApplicationLoader(const MessageCallback &messageCallback);
    ~FrameworkGuiApplicationLoader() override;

    // Loads the applications of every directory of the settings list "gui.settings.<id>".
    void searchApplicationsByDirectoryId(const QString &directoryListId);
    ApplicationRecords collectApplicationIdentifications(const QDir &directory);
    // Installs the applications of the records; gives the records installed.
    ApplicationRecords loadApplications(const ApplicationRecords &records);
    // Publishes one created application; false on the first step that fails.
    bool loadApplication(const ApplicationRecord &record);
    // Lists the installed applications by kind; gives the records registered now.
    ApplicationRecords registerApplicationIdentifications(const ApplicationRecords &records);

    std::shared_ptr<Utilities::BindingNotificationWrapper> getApplicationBindings();
    void resetApplicationBindings();

private:
    void sendMessage(const QString &message) const;

    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_applicationBindings;
    MessageCallback m_messageCallback;
};

Q_DECLARE_METATYPE(FrameworkGuiApplicationLoader::FrameworkStringList)
// Bound to the enable attribute of each installed application.
Q_DECLARE_METATYPE(Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr)
