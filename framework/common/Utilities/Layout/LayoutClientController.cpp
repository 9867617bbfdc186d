/*
 * Rewrites selection events in place: main#2 is remembered under main, and a later plain main
 * becomes main#2, or stays main if nothing was remembered.
 */
#include "LayoutClientController.h"

#include <QMutexLocker>

namespace Utilities::Layout {

LayoutClientController::LayoutClientController()
    : Utilities::ApplicationPlugins::ApplicationPluginController(nullptr)
{}

LayoutClientController::~LayoutClientController() = default;

bool LayoutClientController::processApplicationEvent(ApplicationEvent &event)
{
    if (event.type != EntrySelected)
        return true;
    QString text = event.data.toString();
    QMutexLocker locker(&m_selectionsMutex);
    if (!text.contains('#')) {
        text = m_selections.value(text, text);
    } else {
        // The text main# has one part and is looked up like main; # alone has none and stays
        // unchanged.
        const QStringList parts = text.split('#', Qt::SkipEmptyParts);
        if (parts.size() == 1)
            text = m_selections.value(parts.first(), text);
        else if (parts.size() > 1)
            m_selections.insert(parts.first(), text);
    }
    event.data = text;
    return true;
}

} // namespace Utilities::Layout
