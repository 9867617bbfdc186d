/*
 * Shared base for the page tests: it brings the configuration tree helpers into this namespace,
 * adds ones that create or overwrite attributes, and supplies the fixture that clears up after
 * each case.
 */
#pragma once

#include "Context/ContextTestSupport.h"

#include "GetApplications.h"

#include "Testing/Helpers.h"

#include <QCoreApplication>
#include <QEvent>

namespace PagesTests {

using ContextTests::ApplicationList;
using ContextTests::ApplicationPath;
using ContextTests::CreateTextAttribute;
using ContextTests::DeleteGuiAndWait;
using ContextTests::FrameworkCoreLoaded;
using ContextTests::Manipulation;
using ContextTests::ReadText;

// Stores the application object under the path built from its own identification, which is how
// pages find it by name. Gives the result of the creation, so callers can assert on it.
inline bool Install(const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application)
{
    return Manipulation()->createAttribute(
        ApplicationPath(application->getApplicationIdentification(), ApplicationObjectEntry()),
        QVariant::fromValue(ReleasedInGuiThread(application)), Bramlet::Notification::PostCreate,
        Bramlet::AppConfig::ReadWriteAccess);
}

inline bool CreateAttribute(const QString &path, const QVariant &value)
{
    return Testing::CreateAttribute(Utilities::GetAppConfigRepositoryInterface(), path, value);
}

// Writes the attribute, creating it first when it is missing; returns once the value is stored.
inline bool SetAttribute(const QString &path, const QVariant &value)
{
    // Missing is recognised by ReadText's marker text, so an attribute holding exactly "<missing>"
    // would be taken for absent.
    if (ReadText(path) == QLatin1String("<missing>"))
        return CreateAttribute(path, value);
    return Manipulation()->writeAttributeValue(path, value, Bramlet::Notification::PostUpdate) ==
           Bramlet::Notification::UpdateSucceeded;
}

// Destroys objects released with deleteLater(). Processing events outside a running event loop
// does not deliver these deletions, so they are sent explicitly, for all receivers.
inline void DeleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each case starts without "gui" and leaves none behind.
class PagesTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the case's body.
    void SetUp() override { ASSERT_TRUE(FrameworkCoreLoaded()); }
    void TearDown() override
    {
        // Pending deletions run first, so that widgets a case has released are gone before the
        // tree they watch is removed.
        DeleteDeferred();
        DeleteGuiAndWait();
    }
};

} // namespace PagesTests
