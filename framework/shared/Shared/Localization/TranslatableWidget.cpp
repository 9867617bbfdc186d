/*
 * Connects a widget to a language monitor of its own and runs a stored copy of the caller's
 * function at each signal.
 */
#include "TranslatableWidget.h"

#include <Shared/Localization/LanguageChangeMonitor.h>

namespace Shared::Localization {

TranslatableWidget::TranslatableWidget(QWidget *parent, const std::function<void()> &retranslate)
    : QWidget(parent, Qt::WindowFlags())
    , m_monitor(new LanguageChangeMonitor(nullptr),
                [](LanguageChangeMonitor *monitor) { monitor->deleteLater(); })
{
    connect(m_monitor.get(), &LanguageChangeMonitor::retranslateUi, this,
            [retranslate] { retranslate(); });
}

TranslatableWidget::~TranslatableWidget() = default;

} // namespace Shared::Localization
