/*
 * Tests which page and button the settings page shows, and how an entered password unlocks its
 * service page. The fixture puts the digest of a known password into redirected system settings. A
 * typed password appears as a digest in a repository attribute, and the page then moves to the
 * service page or back to the common one. This happens some time after the key press, so the tests
 * wait for the attribute and the page before they check buttons.
 */
#include "Pages/PagesTestSupport.h"

#include "AdvancedSettingsPassword.h"
#include "ApplicationWidgets/ApplicationSettingsWidget.h"
#include "PasswordInputWidget.h"
#include "SettingsWidgets/ApplicationSettingsContentWidget.h"

#include <Shared/Widgets/FloatingInputWidget.h>

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace HomeTests {
namespace {

using PagesTests::ReadText;

// The attribute that receives the digest of a typed password and is emptied when the advanced
// settings are switched off.
QString SettingsPasswordPath()
{
    return AdvancedSettingsPasswordPath(FrameworkGuiContextUser());
}

// Hashes the prefix followed by the password, as UTF-8, to 128 hexadecimal digits. The tests
// compare this text with what the page writes, so prefix, encoding and algorithm have to match the
// page's. An empty password still gives a full digest, that of the prefix alone, and so differs
// from an emptied attribute.
QString SettingsPageDigest(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((GetAdvancedSettingsPasswordPrefix() + password).toUtf8(),
                                 QCryptographicHash::Sha512)
            .toHex());
}

// The installation's password lives in machine-wide settings in a temporary folder.
class SettingsPage : public PagesTests::PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // The redirection has to come before any QSettings object of this scope is built, because
        // setPath() does not affect objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           m_folder.filePath("system"));
        QSettings installation(QSettings::NativeFormat, QSettings::SystemScope,
                               QCoreApplication::organizationName(),
                               QCoreApplication::applicationName());
        installation.setValue(AdvancedSettingsPasswordDigestKey, SettingsPageDigest("s3cret"));
        // Writes the digest out now, so that the pages created by the tests find it.
        installation.sync();
    }

    // Gives null for an unknown name; the callers use the result at once, so the name has to exist
    // on the page.
    static QPushButton *button(QWidget &page, const char *name)
    {
        return page.findChild<QPushButton *>(QLatin1String(name));
    }

    static QString currentPage(QWidget &page)
    {
        return page.findChild<QStackedWidget *>("settingsPages")->currentWidget()->objectName();
    }

    // The settings buttons that are checked.
    static QStringList checkedButtons(QWidget &page)
    {
        QStringList names;
        // The search covers all nested buttons, and the "settingsButton" property picks out those
        // that select a page. The advanced settings button is not reported: after an accepted
        // entry it is checked too, yet the tests expect btnServiceApplications alone.
        for (const QPushButton *candidate : page.findChildren<QPushButton *>()) {
            if (candidate->dynamicPropertyNames().contains("settingsButton") &&
                candidate->isChecked())
                names.append(candidate->objectName());
        }
        return names;
    }

    // Switches "Advanced Settings" on and types the password into the pop-up.
    static void enterPassword(QWidget &page, const QString &password)
    {
        QPushButton *advanced = button(page, "btnAdvancedSettings");
        ASSERT_FALSE(advanced->isChecked());
        advanced->click();
        // The pop-up is a child of the button. Exactly one is expected, so a pop-up left over from
        // an earlier entry would stop the helper here.
        const auto popups = advanced->findChildren<Shared::Widgets::FloatingInputWidget *>();
        ASSERT_EQ(popups.size(), 1);
        auto *input = popups.first()->findChild<PasswordInputWidget *>();
        ASSERT_TRUE(input);
        auto *edit = input->findChild<QLineEdit *>("edtPassword");
        ASSERT_TRUE(edit);
        QTest::keyClicks(edit, password);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Removes the folder when the fixture is destroyed, so the redirected settings last for the
    // whole test.
    QTemporaryDir m_folder;
};

TEST_F(SettingsPage, PageButtonsShowTheirPageAndCheckOnlyThemselves)
{
    ApplicationWidgets::ApplicationSettingsWidget page(nullptr);
    EXPECT_EQ(currentPage(page), "pageCommonSettings");
    EXPECT_EQ(checkedButtons(page), QStringList{"btnCommonSettings"});
    EXPECT_TRUE(button(page, "btnServiceApplications")->isHidden());
    EXPECT_TRUE(button(page, "btnApplicationSettings")->isHidden());
    auto *applicationButtons = page.findChild<QWidget *>("widgetApplicationSettingsButtons");
    EXPECT_TRUE(applicationButtons->isHidden());

    // The application settings page offers its button once it has entries.
    auto *content = page.findChild<SettingsWidgets::ApplicationSettingsContentWidget *>(
        "pageApplicationSettings");
    // The test emits the content widget's signal itself, so no real settings entries are needed to
    // make the button appear.
    Q_EMIT content->pagesAvailable(true);
    EXPECT_FALSE(button(page, "btnApplicationSettings")->isHidden());

    // click() needs an enabled button, not a visible one, so the hidden btnServiceApplications can
    // take part in the round. The common page comes last because it is the page shown at the
    // start, where a click would change nothing.
    const QList<QPair<const char *, const char *>> cases = {
        {"btnDefaultApplications", "pageDefaultApplications"},
        {"btnApplicationSettings", "pageApplicationSettings"},
        {"btnServiceApplications", "pageServiceApplications"},
        {"btnCommonSettings", "pageCommonSettings"},
    };
    for (const auto &[buttonName, pageName] : cases) {
        SCOPED_TRACE(buttonName);
        button(page, buttonName)->click();
        EXPECT_EQ(currentPage(page), pageName);
        EXPECT_EQ(checkedButtons(page), QStringList{buttonName});
        // The extra buttons are expected to be visible for the btnApplicationSettings row and
        // hidden again for the two rows after it.
        EXPECT_EQ(applicationButtons->isHidden(),
                  QLatin1String(buttonName) != QLatin1String("btnApplicationSettings"));
    }
    EXPECT_FALSE(button(page, "btnAdvancedSettings")->isChecked());
}

TEST_F(SettingsPage, PasswordEntryUnlocksServicePageOnlyWhenAccepted)
{
    struct Case
    {
        const char *password;
        bool accepted;
    };
    // The empty password follows an accepted one, so its refusal is checked after the page has
    // been unlocked once. The last row shows that a refusal does not stand in the way of a later
    // correct entry.
    const QList<Case> cases = {{"wrong", false}, {"s3cret", true}, {"", false}, {"s3cret", true}};
    ApplicationWidgets::ApplicationSettingsWidget page(nullptr);
    QPushButton *advanced = button(page, "btnAdvancedSettings");
    QPushButton *service = button(page, "btnServiceApplications");
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.password);
        // Switching off after an accepted entry locks again before the next entry.
        if (advanced->isChecked()) {
            // enterPassword() requires the button to be unchecked, and the lock has to be complete
            // before the next row changes the page.
            advanced->click();
            ASSERT_TRUE(Testing::WaitUntil(
                [&] { return service->isHidden() && currentPage(page) == "pageCommonSettings"; },
                5000));
        }
        // Starts from a page on which neither outcome ends. A refused entry leads to
        // pageCommonSettings; had the row started there, the wait below could not tell that the
        // page had reacted.
        button(page, "btnDefaultApplications")->click();
        enterPassword(page, QString::fromLatin1(testCase.password));
        // Both parts are needed: the digest shows that this row's password has arrived, the page
        // change that it has been judged.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return ReadText(SettingsPasswordPath()) ==
                           SettingsPageDigest(QString::fromLatin1(testCase.password)) &&
                       currentPage(page) != "pageDefaultApplications";
            },
            5000));
        EXPECT_EQ(currentPage(page),
                  testCase.accepted ? "pageServiceApplications" : "pageCommonSettings");
        EXPECT_EQ(checkedButtons(page),
                  QStringList{testCase.accepted ? "btnServiceApplications" : "btnCommonSettings"});
        EXPECT_EQ(service->isHidden(), !testCase.accepted);
        EXPECT_EQ(advanced->isChecked(), testCase.accepted);
    }
}

TEST_F(SettingsPage, SwitchingAdvancedSettingsOffLocksServicePageAgain)
{
    ApplicationWidgets::ApplicationSettingsWidget page(nullptr);
    enterPassword(page, "s3cret");
    QPushButton *service = button(page, "btnServiceApplications");
    ASSERT_TRUE(Testing::WaitUntil([&] { return !service->isHidden(); }, 5000));

    button(page, "btnAdvancedSettings")->click();
    // The attribute becomes empty, not the digest of an empty password. The service button is
    // waited for separately, because the page reacts to the change on its own.
    EXPECT_TRUE(
        Testing::WaitUntil([] { return ReadText(SettingsPasswordPath()).isEmpty(); }, 5000));
    ASSERT_TRUE(Testing::WaitUntil([&] { return service->isHidden(); }, 5000));
    EXPECT_EQ(currentPage(page), "pageCommonSettings");
    EXPECT_EQ(checkedButtons(page), QStringList{"btnCommonSettings"});
    EXPECT_FALSE(button(page, "btnAdvancedSettings")->isChecked());
}

} // namespace
} // namespace HomeTests
