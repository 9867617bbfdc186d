#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The applications of the layout host: one creator and one releaser per identification. The
// main program's loader calls the exports one at a time, so the registries take no lock.
class ApplicationIdentificationsContainer
{
public:
    using ContextPtr = Shared::GuiContexts::ReaderInterface::ConstPtr;
    using ApplicationPtr =
        std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;
    using Creator = std::function<ApplicationPtr(const ContextPtr &)>;
    using Releaser = std::function<bool(const ContextPtr &)>;

    // The module's one container, made on first use.
    static ApplicationIdentificationsContainer &Instance();

    // False, and nothing changed, when the identification has a creator or a releaser already.
    bool registerApplication(const QString &identification, const Creator &creator,
                             const Releaser &releaser);
    QStringList getIdentifications() const;
    // Null for an unknown identification.
    Creator getCreator(const QString &identification) const;
    Releaser getReleaser(const QString &identification) const;

private:
    QHash<QString, Creator> m_creators;
    QHash<QString, Releaser> m_releasers;
};
