#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/NotificationWrapper.h>

namespace Utilities {

// Follows the text attribute "status" of an application's GUI context and reports each change
// of it once, through applicationStatusChanged and handleChangedApplicationStatus.
class QUENBY_EXPORT ApplicationStatusEventProvider : public QObject
{
    Q_OBJECT

public:
    explicit ApplicationStatusEventProvider(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~ApplicationStatusEventProvider() override;

    // Reads the status now; a missing attribute reads as "".
    void checkCurrentStatus();
    QString getCurrentStatus() const;
    // Called for every reported change, in the provider's thread.
    virtual void handleChangedApplicationStatus(const QString &status);

Q_SIGNALS:
    void applicationStatusChanged(const QString &newStatus);

private Q_SLOTS:
    void onApplicationStatusUpdated(const QString &status);

private:
    QString m_statusPath;
    NotificationWrapper::Ptr m_statusWatcher;
    QString m_currentStatus;
};

} // namespace Utilities
