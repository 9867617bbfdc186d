/*
 * Tests the way of a password from the input widget to the check against the installation's
 * settings, and the widget's Caps Lock warning. The widget emits a digest of prefix and typed
 * text, and the check compares it with the stored digest, so both sides must build it alike. The
 * fixture turns the LED folder and the system-wide settings to a temporary folder. A test
 * therefore writes its LED files or password first and then creates the widget or calls the check.
 */
#include <AdvancedSettingsPassword.h>
#include <CapsLockState.h>
#include <PasswordInputWidget.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace AdvancedSettingsPasswordTests {

// Gives the 128 lower-case hexadecimal digits that the widget emits and the check expects. The
// prefix goes in front before hashing, so an empty password gives the digest of the prefix alone.
QString AdvancedSettingsTestDigest(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((GetAdvancedSettingsPasswordPrefix() + password).toUtf8(),
                                 QCryptographicHash::Sha512)
            .toHex());
}

// Keyboard LEDs and the installation's settings in a temporary folder.
class AdvancedSettingsPassword : public ::testing::Test
{
protected:
    // setPath acts only on QSettings objects created after it, so it has to run before
    // installPassword. The "leds" folder is only named here; setLed creates it, and until then the
    // tests see a machine without LEDs.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        SetKeyboardLedsDirectory(m_folder.filePath("leds"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           m_folder.filePath("system"));
    }

    // The LED folder is set for the whole process and outlives the fixture, so it goes back to the
    // Linux default before the temporary folder is removed.
    void TearDown() override { SetKeyboardLedsDirectory(QStringLiteral("/sys/class/leds")); }

    // Copies the layout of the kernel's LED folder, for example leds/input3::capslock/brightness.
    // Opening for writing truncates, so a second call with the same name switches that LED. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void setLed(const QString &name, const QByteArray &brightness)
    {
        const QString led = m_folder.filePath("leds/" + name);
        ASSERT_TRUE(QDir().mkpath(led));
        QFile file(led + "/brightness");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(brightness);
    }

    // Stores the digest, not the password, under the organization and application names that are
    // set at the time of the call.
    void installPassword(const QString &password)
    {
        QSettings installation(QSettings::NativeFormat, QSettings::SystemScope,
                               QCoreApplication::organizationName(),
                               QCoreApplication::applicationName());
        installation.setValue(AdvancedSettingsPasswordDigestKey,
                              AdvancedSettingsTestDigest(password));
        installation.sync();
    }

    // The lookup goes by object name and gives null when no child has it. Callers use the result
    // directly, so the name here must stay the same as in the widget.
    static QWidget *capsLockWarning(PasswordInputWidget &widget)
    {
        return widget.findChild<QWidget *>("widgetCapsLock");
    }

    QTemporaryDir m_folder;
};

TEST_F(AdvancedSettingsPassword, CapsLockIsOnWhenAKeyboardLedIsLit)
{
    struct Case
    {
        const char *name;
        QList<QPair<QString, QByteArray>> leds;
        bool expected;
    };
    // Brightness is a level, so 255 means lit just as 1 does. One lit Caps Lock LED is enough even
    // when another keyboard's is dark, and LEDs of other keys do not count. The values end in a
    // newline, as the kernel writes them.
    const QList<Case> cases = {
        {"no LED folder", {}, false},
        {"caps lock off", {{"input3::capslock", "0\n"}}, false},
        {"caps lock on", {{"input3::capslock", "1\n"}}, true},
        {"full brightness", {{"input3::capslock", "255\n"}}, true},
        {"only num lock on", {{"input3::numlock", "1\n"}, {"input3::capslock", "0\n"}}, false},
        {"second keyboard on", {{"input3::capslock", "0\n"}, {"input9::capslock", "1\n"}}, true},
    };
    for (const Case &testCase : cases) {
        // Clears the LEDs of the case before, which would otherwise still count. On the first
        // round there is no folder yet, and that is the first case.
        QDir(m_folder.filePath("leds")).removeRecursively();
        for (const auto &led : testCase.leds)
            setLed(led.first, led.second);
        EXPECT_EQ(IsCapsLockOn(), testCase.expected) << testCase.name;
    }
}

TEST_F(AdvancedSettingsPassword, CheckAcceptsOnlyTheExactDigestOfTheInstalledPassword)
{
    installPassword("s3cret");
    const QString correct = AdvancedSettingsTestDigest("s3cret");
    struct Case
    {
        const char *name;
        QVariant entered;
        bool expected;
    };
    // The comparison is one of text, not of decoded bytes: upper-case digits stand for the same
    // bytes and are still refused. The texts of 127 and 129 characters make sure that neither a
    // beginning of the digest nor a longer text passes.
    const QList<Case> cases = {
        {"correct digest", correct, true},
        {"correct digest as bytes", correct.toLatin1(), true},
        {"other password", AdvancedSettingsTestDigest("S3cret"), false},
        {"upper-case hexadecimal", correct.toUpper(), false},
        {"one character short", correct.chopped(1), false},
        {"one character more", correct + "0", false},
        {"empty text", QString(), false},
        {"digest without prefix",
         QString::fromLatin1(
             QCryptographicHash::hash("s3cret", QCryptographicHash::Sha512).toHex()),
         false},
    };
    for (const Case &testCase : cases)
        EXPECT_EQ(CheckAdvancedSettingsPassword(testCase.entered), testCase.expected)
            << testCase.name;
}

TEST_F(AdvancedSettingsPassword, CheckRefusesEverythingWithoutAnInstalledPassword)
{
    // A setting that is absent reads as empty, so a bare comparison would accept an empty entry.
    // The check has to refuse before it compares.
    for (const QVariant &entered :
         {QVariant(QString()), QVariant(AdvancedSettingsTestDigest(QString())), QVariant()})
        EXPECT_FALSE(CheckAdvancedSettingsPassword(entered));
}

TEST_F(AdvancedSettingsPassword, SubmittingTwiceEmitsOneDigestAndCloses)
{
    installPassword("s3cret");
    const QList<QList<bool>> submissions = {
        {true, true},   // Return twice
        {false, true},  // button, then Return
        {false, false}, // button twice
    };
    for (const QList<bool> &byReturn : submissions) {
        // Created anew for each pair, since a widget emits for one submission only, and on the
        // heap so that the test decides when it is destroyed.
        auto *widget = new PasswordInputWidget(GetAdvancedSettingsPasswordPrefix(),
                                               QCryptographicHash::Sha512);
        QSignalSpy entered(widget, &PasswordInputWidget::passwordEntered);
        widget->show();
        auto *edit = widget->findChild<QLineEdit *>("edtPassword");
        auto *button = widget->findChild<QPushButton *>("pushButton");
        ASSERT_TRUE(edit && button);
        QTest::keyClicks(edit, "s3cret");
        // The second submission reaches a widget that the first one has already hidden; it must
        // neither emit again nor fail.
        for (bool submitByReturn : byReturn) {
            if (submitByReturn)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                button->click();
        }
        // Has to be an ASSERT, because the next check reads the first recorded signal.
        ASSERT_EQ(entered.count(), 1);
        EXPECT_TRUE(CheckAdvancedSettingsPassword(entered.at(0).at(0)));
        EXPECT_TRUE(widget->isHidden());

        // Destruction emits too when nothing was submitted, as the next test shows. After a
        // submission it must stay silent, or the receiver would get an empty entry on top of the
        // real one.
        delete widget;
        EXPECT_EQ(entered.count(), 1);
    }
}

TEST_F(AdvancedSettingsPassword, DestroyedWithoutEntryEmitsTheDigestOfTheEmptyEntry)
{
    installPassword("s3cret");
    auto *widget =
        new PasswordInputWidget(GetAdvancedSettingsPasswordPrefix(), QCryptographicHash::Sha512);
    QSignalSpy entered(widget, &PasswordInputWidget::passwordEntered);
    QTest::keyClicks(widget->findChild<QLineEdit *>("edtPassword"), "s3cret");
    // The typed but unsubmitted "s3cret" is dropped. The receiver still gets one answer, the
    // digest of the empty entry, which the check refuses. The spy is connected before this line
    // because the signal comes from the destruction.
    delete widget;

    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.at(0).at(0).toString(), AdvancedSettingsTestDigest(QString()));
    EXPECT_FALSE(CheckAdvancedSettingsPassword(entered.at(0).at(0)));
}

TEST_F(AdvancedSettingsPassword, CapsLockWarningFollowsTheNextKeyEvent)
{
    setLed("input3::capslock", "1");
    PasswordInputWidget lockedAtStart(GetAdvancedSettingsPasswordPrefix(),
                                      QCryptographicHash::Sha512);
    // This widget is never shown, so isVisible would be false in either case. isHidden tells
    // whether the warning itself was hidden.
    EXPECT_FALSE(capsLockWarning(lockedAtStart)->isHidden());

    setLed("input3::capslock", "0");
    PasswordInputWidget widget(GetAdvancedSettingsPasswordPrefix(), QCryptographicHash::Sha512);
    widget.show();
    auto *edit = widget.findChild<QLineEdit *>("edtPassword");
    EXPECT_TRUE(capsLockWarning(widget)->isHidden());

    setLed("input3::capslock", "1");
    EXPECT_TRUE(capsLockWarning(widget)->isHidden()); // nothing typed yet
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_TRUE(capsLockWarning(widget)->isVisible());
    EXPECT_EQ(edit->text(), "a"); // the filter lets the key through

    setLed("input3::capslock", "0");
    // Sent to the widget and not to the line edit: key events at both places must update the
    // warning.
    QTest::keyPress(&widget, Qt::Key_B);
    EXPECT_TRUE(capsLockWarning(widget)->isHidden());
}

// Without a Caps Lock LED the typed letters tell the lock's state, and a press of the key
// toggles it; while the key is held down the warning is hidden, with or without an LED.
TEST_F(AdvancedSettingsPassword, CapsLockWarningWithoutLedFollowsTheTypedLetters)
{
    // Makes an LED folder that exists but has no Caps Lock entry, which is what selects the
    // detection by letters.
    setLed("input3::numlock", "1");
    PasswordInputWidget widget(GetAdvancedSettingsPasswordPrefix(), QCryptographicHash::Sha512);
    widget.show();
    auto *edit = widget.findChild<QLineEdit *>("edtPassword");
    ASSERT_TRUE(edit);
    EXPECT_TRUE(capsLockWarning(widget)->isHidden());
    struct Step
    {
        const char *name;
        std::function<void()> keys;
        bool warning;
    };
    // The steps share one widget and build on each other, so their order matters. The shifted "b"
    // leaves the lock on; holding the key hides the warning, and letting go turns the state off.
    // The next click turns it on, and the last one, on the widget, off again.
    const QList<Step> steps = {
        {"a capital without Shift", [&] { QTest::keyClick(edit, 'A'); }, true},
        {"a digit tells nothing", [&] { QTest::keyClick(edit, '7'); }, true},
        {"a small letter without Shift", [&] { QTest::keyClick(edit, 'a'); }, false},
        {"a small letter with Shift",
         [&] {
             // Gives text and modifier separately: a small letter while Shift is down, which is
             // what a keyboard with Caps Lock on produces.
             QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_B, QStringLiteral("b"),
                                 Qt::ShiftModifier);
         },
         true},
        {"Caps Lock held down", [&] { QTest::keyPress(edit, Qt::Key_CapsLock); }, false},
        {"Caps Lock let go: toggled off", [&] { QTest::keyRelease(edit, Qt::Key_CapsLock); },
         false},
        {"Caps Lock pressed again", [&] { QTest::keyClick(edit, Qt::Key_CapsLock); }, true},
        {"Caps Lock pressed on the widget", [&] { QTest::keyClick(&widget, Qt::Key_CapsLock); },
         false},
    };
    for (const Step &step : steps) {
        step.keys();
        EXPECT_EQ(capsLockWarning(widget)->isVisible(), step.warning) << step.name;
    }

    // A keyboard's LED is the state; the held key still hides the warning.
    setLed("input3::capslock", "1");
    // By the letter rule a small "c" without Shift would mean off, so the visible warning proves
    // that the LED takes precedence.
    QTest::keyClick(edit, 'c');
    EXPECT_TRUE(capsLockWarning(widget)->isVisible());
    QTest::keyPress(edit, Qt::Key_CapsLock);
    EXPECT_TRUE(capsLockWarning(widget)->isHidden());
    // The LED file still reads 1, so letting go brings the warning back.
    QTest::keyRelease(edit, Qt::Key_CapsLock);
    EXPECT_TRUE(capsLockWarning(widget)->isVisible());
}

} // namespace AdvancedSettingsPasswordTests
