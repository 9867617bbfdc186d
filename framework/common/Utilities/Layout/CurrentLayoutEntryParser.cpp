#include "CurrentLayoutEntryParser.h"

namespace Utilities::Layout {

using CurrentLayoutEntryController = Utilities::ApplicationPlugins::ApplicationPluginController;

CurrentLayoutEntryParser::CurrentLayoutEntryParser(
    const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller)
    : m_controller(controller)
{}

CurrentLayoutEntryParser::CurrentLayoutEntryParser(const CurrentLayoutEntryParser &other) = default;

CurrentLayoutEntryParser &
CurrentLayoutEntryParser::operator=(const CurrentLayoutEntryParser &other) = default;

CurrentLayoutEntryParser::~CurrentLayoutEntryParser() = default;

bool CurrentLayoutEntryParser::read(const QVariant &, QVariant &value) const
{
    value = m_controller
                ? m_controller->getLastEventByType(CurrentLayoutEntryController::EntrySelected).data
                : QVariant();
    return true;
}

bool CurrentLayoutEntryParser::write(QVariant &, const QVariant &value) const
{
    // Runs under the attribute's lock: the selection is taken at once, so a read right after
    // shows it, and its handlers run after the write.
    if (m_controller)
        m_controller->acceptApplicationEvent({CurrentLayoutEntryController::EntrySelected, value});
    return true;
}

void CurrentLayoutEntryParser::setApplicationPluginController(
    const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller)
{
    m_controller = controller;
}

} // namespace Utilities::Layout
