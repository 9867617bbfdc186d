#pragma once

#include "ApplicationPaths.h"
#include "FrameworkGuiContextUser.h"

#include "Testing/Helpers.h"

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QMutex>
#include <QSet>

#include "Testing/Attributes.h"

#include <gtest/gtest.h>

#include <vector>

namespace ContextTests {

// The framework core, loaded by name from beside Quenby as the main program loads it.
inline ::testing::AssertionResult FrameworkCoreLoaded()
{
    if (Utilities::GetAppConfigRepositoryInterface())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the framework core (Bramlet) is not loaded";
}

inline Bramlet::AppConfig::Interfaces::AttributesManipulationInterface::Ptr Manipulation()
{
    return Utilities::GetAppConfigRepositoryInterface()->getAttributesManipulationInterface();
}

inline bool CreateTextAttribute(const QString &path, const QString &value)
{
    return Testing::CreateAttribute(Utilities::GetAppConfigRepositoryInterface(), path, value);
}

// Deletes "gui" and waits until every attribute below it has reported its deletion. The core
// deletes the children after the call has returned; a late report would reach the watchers that
// the next case registers for the same paths.
inline void DeleteGuiAndWait()
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    QSet<QString> pending;
    QString pattern = QStringLiteral("gui");
    for (int depth = 0; depth < 10; ++depth) {
        pattern += QStringLiteral(".*");
        for (const auto &attribute :
             repository->getAttributesQueryInterface()->queryAttributes(pattern))
            pending.insert(attribute->getPath());
    }
    QMutex mutex;
    std::vector<std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>>
        handles;
    const QList<QString> paths = pending.values();
    for (const QString &path : paths) {
        handles.push_back(repository->getNotificationInterface()->registerDeleteExaminer(
            path,
            [&](const QString &deleted, const Bramlet::Notification::DeletePoint &, const bool &) {
                const QMutexLocker locker(&mutex);
                pending.remove(deleted);
            },
            Bramlet::Notification::PostDelete));
    }
    Manipulation()->deleteAttribute(QStringLiteral("gui"), Bramlet::Notification::PostDelete);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            const QMutexLocker locker(&mutex);
            return pending.isEmpty();
        },
        5000))
        << "deletions not reported below gui";
    // Releasing a handle waits for its running call.
    handles.clear();
}

// The value of the attribute as text; "<missing>" when there is none.
inline QString ReadText(const QString &path)
{
    const auto attribute =
        Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface()->getAttribute(
            path);
    return attribute ? attribute->getValue<QString>(QString()) : QStringLiteral("<missing>");
}

// The path of an application list or of an entry of one application, as the main program's
// objects spell them.
inline QString ApplicationList(const QString &kind)
{
    return ApplicationListPath(FrameworkGuiContextUser(), kind);
}

inline QString ApplicationPath(const QString &identification, const QString &entry)
{
    return ApplicationInstancePath(FrameworkGuiContextUser(), identification, entry);
}

// An application that only reports who it is.
class FakeApplication : public Utilities::ApplicationPlugins::ApplicationPluginInterface
{
public:
    FakeApplication(const QString &identification, signed char order,
                    Utilities::ApplicationType type = Utilities::ApplicationType(2))
        : m_identification(identification), m_order(order), m_type(type)
    {}

    Utilities::ApplicationType getApplicationType() override { return m_type; }
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget>
    getWidgetByType(const Utilities::ApplicationWidgetType &) override
    {
        return nullptr;
    }
    Shared::VersionInformation::VersionInformation getVersionInformation() override
    {
        return Shared::VersionInformation::VersionInformation();
    }
    QIcon getApplicationIcon() override { return QIcon(); }
    QString getApplicationName() override { return m_identification; }
    QString getApplicationIdentification() override { return m_identification; }
    signed char getApplicationOrder() const override { return m_order; }

private:
    QString m_identification;
    signed char m_order;
    Utilities::ApplicationType m_type;
};

} // namespace ContextTests
