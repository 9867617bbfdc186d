#include "CurrentLayoutEntryParser.h"

#include <QMetaObject>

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
    // The write runs under the attribute's lock and the controller's handlers read the
    // repository, whose locks come first: the selection is made once the write is done.
    const auto controller = m_controller;
    if (controller) {
        QMetaObject::invokeMethod(
            controller.get(),
            [controller, value] {
                controller->postApplicationEvent(
                    {CurrentLayoutEntryController::EntrySelected, value});
            },
            Qt::QueuedConnection);
    }
    return true;
}

void CurrentLayoutEntryParser::setApplicationPluginController(
    const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller)
{
    m_controller = controller;
}

} // namespace Utilities::Layout
