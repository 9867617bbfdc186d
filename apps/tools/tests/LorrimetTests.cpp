#include "ToolsTestSupport.h"

#include "Testing/FormTree.h"

#include <Shared/Logging/Log.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace ToolsTests {
namespace {

// The log browser's page of a new context.
struct LogPage
{
    ApplicationPtr application;
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> main;

    template<typename T> T *find(const char *name) const
    {
        return main ? main->findChild<T *>(name) : nullptr;
    }
    QString statistics() const { return find<QLabel>("labelStatistics")->text(); }
    QStringList lines() const { return Paragraphs(find<QTextBrowser>("logMessages")); }
};

LogPage OpenLogPage()
{
    LogPage page;
    Module(QStringLiteral("Lorrimet"))
        .loadApplication(NewContext(), QStringLiteral("Lorrimet"), &page.application);
    if (page.application)
        page.main = page.application->getWidgetByType(Utilities::Main);
    return page;
}

// The control widget is the empty form of its name.
TEST(Lorrimet, ControlHoldsItsEmptyForm)
{
    const LogPage page = OpenLogPage();
    ASSERT_TRUE(page.application);
    const QPointer<Utilities::ApplicationWidgets::ApplicationWidget> control =
        page.application->getWidgetByType(Utilities::Control);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->objectName(), "LorrimetControl");
    EXPECT_EQ(control->size(), QSize(214, 169));
    EXPECT_EQ(control->windowTitle(), "Form");
    EXPECT_EQ(Testing::FormObjectsNotHeld(*control,
                                          {{"verticalLayout", "QVBoxLayout", "LorrimetControl"}}),
              QStringList());
    EXPECT_EQ(control->layout()->count(), 0);
}

TEST(Lorrimet, FiltersStoredMessagesByLevelAndWildcardAndCountsTheHiddenOnes)
{
    ASSERT_TRUE(Testing::AppConfig());
    const LogPage page = OpenLogPage();
    ASSERT_TRUE(page.main);
    EXPECT_EQ(page.application->getApplicationName(), "Log Messages");
    page.find<QCheckBox>("cbEndabled")->click();
    ASSERT_TRUE(page.find<QCheckBox>("cbEndabled")->isChecked());
    page.find<QPushButton>("btnClearLog")->click();
    EXPECT_EQ(page.statistics(), "Filtered no messages");

    const QStringList texts{"abc", "a-c", "axc", "ac", "abbc", "xabc", "abcx", "Abc", "aBC", "b"};
    for (const QString &text : texts)
        MODULE_LOG().warning() << text;
    QCoreApplication::processEvents();
    EXPECT_EQ(page.lines().size(), 10);

    const struct
    {
        const char *filter;
        int minimumIndex;
        QStringList shown;
    } cases[] = {
        {"a?c", 0, {"abc", "a-c", "axc"}},
        {"abc", 0, {"abc", "xabc", "abcx"}},
        {"abc*", 0, {"abc", "abcx"}},
        {"", 5, {}},
        {"", 0, texts},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.filter);
        page.find<QComboBox>("comboBoxMinimumLogLevel")->setCurrentIndex(row.minimumIndex);
        page.find<QLineEdit>("edtSourceFilter")->setText(QStringLiteral("#"));
        page.find<QLineEdit>("edtSourceFilter")->setText(row.filter);
        QStringList shown;
        for (const QString &line : page.lines())
            shown << line.section(QStringLiteral(" WARNING "), 1);
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(page.statistics(),
                  QStringLiteral("Filtered %1 of 10 messages").arg(10 - row.shown.size()));
    }
}

TEST(Lorrimet, StoresNothingWhileDisabled)
{
    ASSERT_TRUE(Testing::AppConfig());
    const LogPage page = OpenLogPage();
    ASSERT_TRUE(page.main);
    MODULE_LOG().warning() << "while disabled";
    QCoreApplication::processEvents();
    page.find<QCheckBox>("cbEndabled")->click();
    EXPECT_EQ(page.statistics(), "");
    page.find<QLineEdit>("edtSourceFilter")->setText("*");
    EXPECT_EQ(page.statistics(), "Filtered no messages");
    EXPECT_TRUE(page.lines().isEmpty());
}

TEST(Lorrimet, KeepsTheInstallationsNumberOfMessagesDroppingTheOldest)
{
    ASSERT_TRUE(Testing::AppConfig());
    QTemporaryDir folder;
    const TestInstallation installation(folder.path(), {{"Logging/MaximumMessages", 3}});
    const LogPage page = OpenLogPage();
    ASSERT_TRUE(page.main);
    page.find<QCheckBox>("cbEndabled")->click();
    for (int index = 0; index < 5; ++index)
        MODULE_LOG().warning() << "bounded " << index;
    QCoreApplication::processEvents();
    page.find<QLineEdit>("edtSourceFilter")->setText("bounded*");
    // Whatever else was logged meanwhile, three messages stay and the newest are kept.
    EXPECT_TRUE(page.statistics().endsWith(" of 3 messages")) << qPrintable(page.statistics());
    const QStringList lines = page.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LE(lines.size(), 3);
    EXPECT_TRUE(lines.last().endsWith("bounded 4"));
}

TEST(Lorrimet, CountOfHiddenMessagesFollowsMessagesThatArriveAndAreDropped)
{
    ASSERT_TRUE(Testing::AppConfig());
    QTemporaryDir folder;
    const TestInstallation installation(folder.path(), {{"Logging/MaximumMessages", 4}});
    const LogPage page = OpenLogPage();
    ASSERT_TRUE(page.main);
    page.find<QCheckBox>("cbEndabled")->click();
    page.find<QLineEdit>("edtSourceFilter")->setText("kept*");
    for (int index = 0; index < 9; ++index)
        MODULE_LOG().warning() << (index % 3 == 0 ? "kept " : "other ") << index;
    QCoreApplication::processEvents();
    // The count kept while messages came and went is the count over the stored ones.
    const QString counted = page.statistics();
    EXPECT_TRUE(counted.endsWith(" of 4 messages")) << qPrintable(counted);
    page.find<QLineEdit>("edtSourceFilter")->setText("#");
    page.find<QLineEdit>("edtSourceFilter")->setText("kept*");
    EXPECT_EQ(page.statistics(), counted);
    page.find<QLineEdit>("edtSourceFilter")->setText("*");
    EXPECT_EQ(page.statistics(), "Filtered 0 of 4 messages");
}

} // namespace
} // namespace ToolsTests
