/*
 * Checks the page that shows one check box per listed service application. Fake applications and
 * their attributes are put into the tree, the page is made, and only then is the
 * semicolon-separated list written, so the boxes come from the page reacting to a change. The
 * boxes carry the identification as object name, by which the tests find them, and are tied to the
 * application's active attribute in both directions.
 */
#include "Pages/PagesTestSupport.h"

#include "SettingsWidgets/ServiceApplicationsWidget.h"

#include <QCheckBox>

namespace PagesTests {
namespace {

using ContextTests::FakeApplication;

QString ServiceList()
{
    return ApplicationList(ServiceApplicationList());
}

// Sorted, so that comparisons do not depend on the order in which the boxes were created.
QStringList CheckBoxNames(const QWidget &page)
{
    QStringList names;
    for (const auto *checkBox : page.findChildren<QCheckBox *>())
        names.append(checkBox->objectName());
    names.sort();
    return names;
}

class ServiceApplications : public PagesTest
{};

TEST_F(ServiceApplications, ListedApplicationsGetCheckBoxesBoundToActive)
{
    for (const char *identification : {"Alpha", "Beta"})
        ASSERT_TRUE(Install(std::make_shared<FakeApplication>(identification, 1)));
    // The active values exist before the listing, so the boxes can start from them: Alpha checked,
    // Beta unchecked.
    ASSERT_TRUE(CreateAttribute(ApplicationPath("Alpha", ApplicationActiveEntry()), true));
    ASSERT_TRUE(CreateAttribute(ApplicationPath("Beta", ApplicationActiveEntry()), false));
    // The page exists before the loader lists the applications.
    SettingsWidgets::ServiceApplicationsWidget page(nullptr);
    ASSERT_TRUE(CreateTextAttribute(ServiceList(), "Alpha"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return page.findChild<QCheckBox *>("Alpha"); }, 5000));
    auto *alpha = page.findChild<QCheckBox *>("Alpha");
    EXPECT_TRUE(alpha->isChecked());
    EXPECT_EQ(alpha->text(), "Alpha");
    EXPECT_EQ(alpha->iconSize(), QSize(32, 32));

    // Empty parts, repeats and an identification without application add nothing more.
    ASSERT_TRUE(SetAttribute(ServiceList(), "Alpha;;Beta;Beta;Gamma;"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return page.findChild<QCheckBox *>("Beta"); }, 5000));
    // Beta's box may appear while other work is still queued; handling it first lets a surplus box
    // show up in the comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(CheckBoxNames(page), (QStringList{"Alpha", "Beta"}));
    auto *beta = page.findChild<QCheckBox *>("Beta");
    EXPECT_FALSE(beta->isChecked());

    beta->click();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadText(ApplicationPath("Beta", ApplicationActiveEntry())) == "true"; },
        5000));
    beta->click();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadText(ApplicationPath("Beta", ApplicationActiveEntry())) == "false"; },
        5000));

    // A checked box that leaves the list switches its application off.
    ASSERT_TRUE(SetAttribute(ServiceList(), "Beta"));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // A box released with deleteLater() is still found as a child until its deletion is
            // delivered, so each poll delivers it before looking.
            DeleteDeferred();
            return CheckBoxNames(page) == QStringList{"Beta"};
        },
        5000));
    // Alpha was created as true and its box never clicked, so "false" can only come from leaving
    // the list.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadText(ApplicationPath("Alpha", ApplicationActiveEntry())) == "false"; },
        5000));
}

TEST_F(ServiceApplications, ToolTipListsNonEmptyVersionKeysAsWords)
{
    for (const char *identification : {"Alpha", "Beta"})
        ASSERT_TRUE(Install(std::make_shared<FakeApplication>(identification, 1)));
    const QList<QPair<QString, QString>> versions{
        {"FileVersion", "1.2.3"}, {"CompanyName", ""}, {"ProductName", "Cable Suite"}};
    // Versions are stored before the list is written, so they are there when the boxes and their
    // tool tips are made.
    for (const auto &[key, value] : versions)
        ASSERT_TRUE(CreateTextAttribute("gui.versions.Alpha.version." + key, value));

    SettingsWidgets::ServiceApplicationsWidget page(nullptr);
    ASSERT_TRUE(CreateTextAttribute(ServiceList(), "Alpha;Beta"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return CheckBoxNames(page).size() == 2; }, 5000));

    // The order of the lines is not part of the check, hence the sort. Key names are split at
    // capitals, "FileVersion" becoming "File Version", and CompanyName yields no line.
    QStringList lines = page.findChild<QCheckBox *>("Alpha")->toolTip().split('\n');
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"File Version: 1.2.3", "Product Name: Cable Suite"}));
    // Beta has no version entries at all, so its tool tip stays empty and the duration keeps Qt's
    // default of -1.
    EXPECT_EQ(page.findChild<QCheckBox *>("Beta")->toolTip(), QString());
    EXPECT_EQ(page.findChild<QCheckBox *>("Beta")->toolTipDuration(), -1);
}

} // namespace
} // namespace PagesTests
