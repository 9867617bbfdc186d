#pragma once

#include "Context/ContextTestSupport.h"

#include "GetApplications.h"

#include "Testing/Helpers.h"

#include <QCoreApplication>
#include <QEvent>

namespace PagesTests {

using ContextTests::CreateTextAttribute;
using ContextTests::FrameworkCoreLoaded;
using ContextTests::Manipulation;
using ContextTests::ReadText;

inline QString ApplicationPath(const QString &identification, const QString &leaf)
{
    return QStringLiteral("gui.applications.instances.%1.%2").arg(identification, leaf);
}

inline bool Install(const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application)
{
    return Manipulation()->createAttribute(
        ApplicationPath(application->getApplicationIdentification(), "application"),
        QVariant::fromValue(application), Bramlet::Notification::PostCreate,
        Bramlet::AppConfig::ReadWriteAccess);
}

inline bool CreateAttribute(const QString &path, const QVariant &value)
{
    return Testing::CreateAttribute(Utilities::GetAppConfigRepositoryInterface(), path, value);
}

// Writes the attribute, creating it first when it is missing.
inline bool SetAttribute(const QString &path, const QVariant &value)
{
    if (ReadText(path) == QLatin1String("<missing>"))
        return CreateAttribute(path, value);
    return Manipulation()->writeAttributeValue(path, value,
                                               Bramlet::Notification::AnyUpdatePoint) ==
           Bramlet::Notification::UpdateSucceeded;
}

inline void DeleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each case starts without "gui" and leaves none behind.
class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FrameworkCoreLoaded()); }
    void TearDown() override
    {
        DeleteDeferred();
        Manipulation()->deleteAttribute(QStringLiteral("gui"), Bramlet::Notification::PostDelete);
    }
};

} // namespace PagesTests
