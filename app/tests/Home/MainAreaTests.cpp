/*
 * Drives the main area's page stack through the attribute at the selection path and checks which
 * of its three pages is shown. All values go to the same widget one after another, so the page
 * expected for a row can depend on the rows before it. A second watcher on the same path counts
 * deliveries, which separates the steps even where the page is meant to stay.
 */
#include "Pages/PagesTestSupport.h"

#include "ApplicationWidgets/ApplicationMainWidget.h"

#include <Utilities/NotificationWrapper.h>

#include <QStackedWidget>

namespace HomeTests {
namespace {

QString MainAreaSelection()
{
    return MainSelectionPath(FrameworkGuiContextUser());
}

class MainArea : public PagesTests::PagesTest
{};

TEST_F(MainArea, ShowsThePageTheSelectionNamesAndKeepsItForOtherValues)
{
    ApplicationWidgets::ApplicationMainWidget area(nullptr);
    auto *stack = area.findChild<QStackedWidget *>("swGuiMainApplication");
    ASSERT_TRUE(stack);
    ASSERT_EQ(stack->count(), 3);
    EXPECT_EQ(stack->currentWidget()->objectName(), "pageApplicationHome");
    EXPECT_EQ(stack->widget(1)->objectName(), "pageApplicationSettings");
    EXPECT_EQ(stack->widget(2)->objectName(), "pageApplicationAbout");

    struct Case
    {
        QVariant value;
        const char *shown;
    };
    // "close", the null string, the differently capitalised "Application_Home" and the QSize name
    // no page, so each keeps the page of the row before: "close" stays on the settings page that
    // "application_settings" selected.
    const QList<Case> cases = {
        {QString("application_settings"), "pageApplicationSettings"},
        {QString("close"), "pageApplicationSettings"},
        {QString("application_about"), "pageApplicationAbout"},
        {QString(), "pageApplicationAbout"},
        {QString("Application_Home"), "pageApplicationAbout"},
        {QString("application_home"), "pageApplicationHome"},
        {QVariant::fromValue(QSize(3, 4)), "pageApplicationHome"},
        {QString("application_about"), "pageApplicationAbout"},
    };
    // A second watcher of the selection tells when each value has been delivered.
    Utilities::NotificationWrapper delivered(MainAreaSelection(), true, true);
    int deliveries = 0;
    delivered.connectUpdateHandler([&deliveries] { ++deliveries; });
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.value.toString().toStdString() + " -> " + testCase.shown);
        const int expected = deliveries + 1;
        ASSERT_TRUE(PagesTests::SetAttribute(MainAreaSelection(), testCase.value));
        // For rows that keep the page, the check below would hold even before the value arrived,
        // so the delivery has to be seen first.
        ASSERT_TRUE(Testing::WaitUntil([&] { return deliveries == expected; }, 5000));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return stack->currentWidget()->objectName() == testCase.shown; }, 5000));
    }
}

} // namespace
} // namespace HomeTests
