#pragma once

#include <Shared/Export.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>

#include <QMap>
#include <QMutex>
#include <QString>

namespace Utilities::Layout {

// A controller that remembers, per entry identifier, the tagged entry selected last, so that
// selecting the plain identifier leads back to that tagged entry.
class QUENBY_EXPORT LayoutClientController
    : public Utilities::ApplicationPlugins::ApplicationPluginController
{
public:
    LayoutClientController();

protected:
    ~LayoutClientController() override;

    // Rewrites entry selections; accepts every event. Derived controllers call it for the
    // layout events they do not handle themselves.
    bool processApplicationEvent(ApplicationEvent &event) override;

private:
    // Events arrive on the GUI thread and on repository worker threads.
    QMutex m_selectionsMutex;
    QMap<QString, QString> m_selections;
};

} // namespace Utilities::Layout
