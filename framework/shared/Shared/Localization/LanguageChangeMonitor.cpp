#include "LanguageChangeMonitor.h"

#include <QCoreApplication>
#include <QEvent>

namespace Shared::Localization {
namespace {

// Posted to the application by the main program when the suite shuts down.
constexpr int LanguageChangeMonitorCleanUpEvent = 1002;

} // namespace

LanguageChangeMonitor::LanguageChangeMonitor(QObject *parent) : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

LanguageChangeMonitor::~LanguageChangeMonitor() = default;

bool LanguageChangeMonitor::eventFilter(QObject *watched, QEvent *event)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (watched != application)
        return false;
    if (event->type() == QEvent::LanguageChange)
        Q_EMIT retranslateUi();
    else if (event->type() == LanguageChangeMonitorCleanUpEvent)
        application->removeEventFilter(this);
    return false;
}

} // namespace Shared::Localization
