/*
 * Runs the common settings page against the live configuration tree, with no window shown. Most
 * checks write an attribute, or act on a child widget found by object name, and then poll until
 * the other side has followed, because changes travel between tree and page asynchronously.
 * Attributes the page reads while it is being made have to be stored before its constructor runs.
 * The settings keys under test are entries below "gui.settings.keys", each named by the digest of
 * the key it holds. The fixture base clears "gui" after each case, so no case sees another's
 * entries.
 */
#include "Pages/PagesTestSupport.h"

#include "AdvancedSettingsPassword.h"
#include "SettingsWidgets/CommonSettingsWidget.h"

#include "Testing/LogCapture.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace PagesTests {
namespace {

const QString CurrentLanguage = QStringLiteral("gui.current_language");

// Gives the SHA-512 of the key's UTF-8 bytes as 128 lower-case hex digits. The result has no dots,
// so it forms a single path segment however many dots the key has: "gui.navigation.mode" is stored
// under "gui.settings.keys." plus 128 digits.
QString KeyDigest(const QString &key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha512).toHex());
}

// Returns the rows from top to bottom, in the order the page shows them. The page must own a list
// named "listSettingsList", as the pointer is used directly.
QStringList ListedKeys(const QWidget &page)
{
    QStringList keys;
    const auto *list = page.findChild<QListWidget *>("listSettingsList");
    for (int row = 0; row < list->count(); ++row)
        keys.append(list->item(row)->text());
    return keys;
}

class CommonSettings : public PagesTest
{
protected:
    // Searches the page's descendants at any depth for one with both this object name and type T,
    // and gives null if there is none. The object names in the page are therefore part of what
    // these tests depend on: renaming a widget there means renaming it here.
    template<typename T> static T *Child(const QWidget &page, const char *name)
    {
        return page.findChild<T *>(QLatin1String(name));
    }
};

// The digest of the prefixed password is stored in system-wide settings first, then different
// values are written to the password attribute, and the frame has to appear only for the matching
// one.
TEST_F(CommonSettings, SettingsFrameFollowsEachPasswordCheck)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Sends system-scope settings to the temporary folder, so the machine's own are not touched.
    // It acts only on QSettings objects made afterwards, so it has to come before the block below
    // and before the page.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder.filePath("system"));
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash((GetAdvancedSettingsPasswordPrefix() + "secret").toUtf8(),
                                 QCryptographicHash::Sha512)
            .toHex());
    {
        // The inner scope ends this object's life before the page is made; its destructor writes
        // pending changes to storage, where another QSettings object can read them.
        QSettings installation(QSettings::NativeFormat, QSettings::SystemScope,
                               QCoreApplication::organizationName(),
                               QCoreApplication::applicationName());
        installation.setValue(AdvancedSettingsPasswordDigestKey, digest);
    }

    SettingsWidgets::CommonSettingsWidget page(nullptr);
    auto *frame = Child<QFrame>(page, "frameSettings");
    EXPECT_TRUE(frame->isHidden());
    const QString path = AdvancedSettingsPasswordPath(FrameworkGuiContextUser());
    // The expected state flips at each step, starting from the hidden frame: shown, hidden, shown,
    // hidden. No wait can therefore succeed on the state left by the step before it.
    for (const auto &[value, visible] :
         {std::pair{digest, true}, std::pair{QString("wrong"), false}, std::pair{digest, true},
          std::pair{QString(), false}}) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(SetAttribute(path, value));
        // Asks isHidden() and not isVisible(): the page itself is never shown, so isVisible()
        // would stay false for the frame in every step.
        EXPECT_TRUE(Testing::WaitUntil([&] { return frame->isHidden() != visible; }, 5000));
    }
}

TEST_F(CommonSettings, KeysOfExistingPathsAreAddedListedAndRemoved)
{
    // The add button is offered only for a path that exists in the tree, so the attribute has to
    // be there before its key is typed.
    ASSERT_TRUE(CreateTextAttribute("gui.navigation.mode", "complete"));
    SettingsWidgets::CommonSettingsWidget page(nullptr);
    auto *edit = Child<QLineEdit>(page, "edtSettingsKey");
    auto *add = Child<QPushButton>(page, "btnAddSettingsKey");
    auto *remove = Child<QPushButton>(page, "btnRemoveSettingsKey");
    const QString key = QStringLiteral("gui.navigation.mode");
    const QString entry = "gui.settings.keys." + KeyDigest(key);

    edit->setText("gui.navigation.missing");
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    edit->setText(key);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    add->click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadText(entry) == key; }, 5000));
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(add->isEnabled());
    // Fatal on failure, because the next step picks row 0 and needs that row to exist.
    ASSERT_TRUE(Testing::WaitUntil([&] { return ListedKeys(page) == QStringList{key}; }, 5000));

    // Picking the listed key offers its removal.
    auto *list = Child<QListWidget>(page, "listSettingsList");
    // Emits the view's signal directly in place of a mouse click, which would need a shown and
    // laid out list.
    Q_EMIT list->clicked(list->model()->index(0, 0));
    EXPECT_EQ(edit->text(), key);
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    // "<missing>" is what ReadText gives for an absent attribute, so this waits for the entry
    // itself to be deleted, not just emptied.
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadText(entry) == "<missing>"; }, 5000));
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(Testing::WaitUntil([&] { return ListedKeys(page).isEmpty(); }, 5000));
}

// The matching entry is named by its key's digest, while "forged" is not the digest of
// ".current_language". Only the first may be listed.
TEST_F(CommonSettings, MalformedKeyEntryIsLeftOutWithOneWarningPerRefresh)
{
    const QString good = QStringLiteral(".navigation.style");
    ASSERT_TRUE(CreateTextAttribute("gui.settings.keys." + KeyDigest(good), good));
    ASSERT_TRUE(CreateTextAttribute("gui.settings.keys.forged", ".current_language"));
    ASSERT_TRUE(CreateTextAttribute("gui.settings.keys." + KeyDigest(""), ""));

    // The capture has to start before the page is made, since the constructor already does the
    // first refresh and logs during it. For the same reason the list is read below without
    // waiting.
    Testing::LogCapture capture;
    SettingsWidgets::CommonSettingsWidget page(nullptr);
    EXPECT_EQ(ListedKeys(page), QStringList{good});
    int warnings = 0;
    for (const auto &message : capture.messages()) {
        // contains() gives a bool, so each matching message adds 1 and the sum is the number of
        // warnings for this entry.
        warnings += message.text.contains(
            "CommonSettingsWidget::onSettingsListRefresh() received settings key "
            "entry=gui.settings.keys.forged with key=.current_language is malformed! (the hashed "
            "key does not match the attribute name)");
    }
    EXPECT_EQ(warnings, 1);
}

// Keys stored in a burst (the preferences at start-up) are listed by one refresh, not one
// refresh of the whole list per key.
TEST_F(CommonSettings, BurstOfKeysIsListedWithoutARefreshPerKey)
{
    SettingsWidgets::CommonSettingsWidget page(nullptr);
    auto *list = Child<QListWidget>(page, "listSettingsList");
    // Clearing a QListWidget resets its model, so the resets counted here stand for refreshes of
    // the whole list.
    QSignalSpy refreshes(list->model(), &QAbstractItemModel::modelReset);
    QStringList keys;
    constexpr int count = 40;
    for (int i = 0; i < count; ++i) {
        // Padding to two digits gives ".burst.key00" to ".burst.key39", so the order of creation
        // is also the sorted order and the list can be compared after a plain sort.
        keys.append(QStringLiteral(".burst.key%1").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(
            CreateTextAttribute("gui.settings.keys." + KeyDigest(keys.last()), keys.last()));
    }
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            QStringList listed = ListedKeys(page);
            listed.sort();
            return listed == keys;
        },
        5000));
    // With 40 keys the limit is 10, so at most 9 resets pass; one refresh per key would give about
    // 40.
    EXPECT_LT(refreshes.count(), count / 4);
}

TEST_F(CommonSettings, LanguagesAreOfferedWithFlagsAndFollowTheCurrentLanguage)
{
    struct Case
    {
        const char *supported;
        QStringList texts;
        // A choice needs at least two languages: the box is enabled for "de-DE;en-US" and disabled
        // for "de-DE" alone.
        bool enabled;
    };
    // Native name and the first of the languages Qt derives from the locale.
    const QString german = "Deutsch (" + QLocale("de-DE").uiLanguages().value(0) + ")";
    const QString american = "American English (" + QLocale("en-US").uiLanguages().value(0) + ")";
    const QList<Case> cases{
        {"de-DE;en-US", {german, american}, true},
        {"de-DE", {german}, false},
        {"", {}, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.supported);
        ASSERT_TRUE(SetAttribute("gui.supported_languages", testCase.supported));
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return ReadText("gui.supported_languages") == testCase.supported; }, 5000));
        // A new page for each case, because the supported languages are read when the page is
        // made.
        SettingsWidgets::CommonSettingsWidget page(nullptr);
        auto *combo = Child<QComboBox>(page, "comboBoxLanguages");
        QStringList texts;
        for (int index = 0; index < combo->count(); ++index) {
            texts.append(combo->itemText(index));
            EXPECT_FALSE(combo->itemIcon(index).isNull()) << "flag of " << index;
        }
        EXPECT_EQ(texts, testCase.texts);
        EXPECT_EQ(combo->isEnabled(), testCase.enabled);
    }

    ASSERT_TRUE(CreateTextAttribute(CurrentLanguage, "en-US"));
    ASSERT_TRUE(SetAttribute("gui.supported_languages", "de-DE;en-US"));
    // Both are read when the page is made: they must have arrived.
    ASSERT_TRUE(Testing::WaitUntil([&] { return ReadText(CurrentLanguage) == "en-US"; }, 5000));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return ReadText("gui.supported_languages") == "de-DE;en-US"; }, 5000));
    SettingsWidgets::CommonSettingsWidget page(nullptr);
    auto *combo = Child<QComboBox>(page, "comboBoxLanguages");
    // The creation may still be on its way: the page then selects the language when it arrives.
    ASSERT_TRUE(Testing::WaitUntil([&] { return combo->currentData() == "en-US"; }, 5000));

    // Items keep the order of the supported list, so index 0 is "de-DE". This stands for the
    // user's choice and has to be written to the attribute.
    combo->setCurrentIndex(0);
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadText(CurrentLanguage) == "de-DE"; }, 5000));

    // A change made elsewhere selects the item without writing back.
    QSignalSpy picked(combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    ASSERT_TRUE(SetAttribute(CurrentLanguage, "en-US"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return combo->currentData() == "en-US"; }, 5000));
    // "fr-FR" is not among the supported languages, so the box falls back to its first item while
    // the attribute keeps its value. The index goes from 0 to 1 for "en-US" and back to 0 here,
    // yet the spy must count no signal for either move.
    ASSERT_TRUE(SetAttribute(CurrentLanguage, "fr-FR"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return combo->currentIndex() == 0; }, 5000));
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(ReadText(CurrentLanguage), "fr-FR");
}

} // namespace
} // namespace PagesTests
