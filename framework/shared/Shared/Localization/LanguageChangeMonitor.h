#pragma once

#include <Shared/Export.h>

#include <QObject>
#include <QPointer>

namespace Shared::Localization {

// Turns the application's language changes into retranslateUi(), until the framework's
// clean-up event reaches the application. All monitors share one event filter on the
// application object, so an event passes one filter however many monitors exist.
class QUENBY_EXPORT LanguageChangeMonitor : public QObject
{
    Q_OBJECT

public:
    explicit LanguageChangeMonitor(QObject *parent = nullptr);
    ~LanguageChangeMonitor() override;

Q_SIGNALS:
    void retranslateUi();

private:
    QPointer<QObject> m_subscriptions;
    quint64 m_subscription = 0;
};

} // namespace Shared::Localization
