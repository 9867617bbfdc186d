#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/LayoutApplication.h>

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>
#include <Utilities/Layout/LayoutInstanceList.h>

#include <QFileInfo>
#include <QList>
#include <QString>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Utilities::Layout {

class CurrentLayoutEntryParser;
class LayoutApplicationNameTranslator;

// A layout application offered as an application plug-in: it publishes the application's entry
// list, current entry, default entry, logo and icon below the modules context, shows the pages
// in its main and settings widgets and the entries in its control widget.
class QUENBY_EXPORT LayoutClient : public Utilities::ApplicationPlugins::ApplicationPlugin
{
public:
    LayoutClient(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                 const std::shared_ptr<const Shared::Layout::LayoutApplication> &application,
                 const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller,
                 const QString &moduleName, const QFileInfo &moduleFile);
    // With a LayoutClientController of its own.
    LayoutClient(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                 const std::shared_ptr<const Shared::Layout::LayoutApplication> &application,
                 const QString &moduleName, const QFileInfo &moduleFile);
    ~LayoutClient() override;

    QString getApplicationName() override;
    signed char getApplicationOrder() const override;
    bool installApplicationController(
        const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller) override;

protected:
    // The mapper's fallback: no application, attributes or widgets.
    explicit LayoutClient(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);

private:
    friend class Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<LayoutClient>;

    void onLayoutClientInstanceAttributeCreated(
        const QList<std::shared_ptr<const Shared::Layout::LayoutApplicationEntry>> &entries);
    QPointer<QWidget> getHiddenParent();

    LayoutInstanceListPtr m_instanceList;
    std::shared_ptr<Utilities::NotificationWrapper> m_instancesWrapper;
    std::shared_ptr<CurrentLayoutEntryParser> m_currentEntryParser;
    // Released first.
    std::shared_ptr<LayoutApplicationNameTranslator> m_nameTranslator;
    signed char m_applicationOrder = 0;
};

} // namespace Utilities::Layout

namespace Utilities::ApplicationPlugins {
extern template class QUENBY_EXPORT
    ApplicationInstanceToContextMapper<Utilities::Layout::LayoutClient>;
} // namespace Utilities::ApplicationPlugins
