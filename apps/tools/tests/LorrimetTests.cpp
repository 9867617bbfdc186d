#include "ToolsTestSupport.h"

#include "Testing/FormTree.h"

#include <Shared/Logging/Log.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <thread>
#include <vector>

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
    QStringList lines() const { return Paragraphs(find<QPlainTextEdit>("logMessages")); }
    // The page takes and shows messages in batches on a timer: waits until the condition holds.
    bool settlesTo(const std::function<bool()> &condition) const
    {
        return Testing::WaitUntil(condition, 5000);
    }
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
    EXPECT_TRUE(page.settlesTo([&] { return page.lines().size() == 10; }));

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
        const auto shown = [&] {
            QStringList texts;
            for (const QString &line : page.lines())
                texts << line.section(QStringLiteral(" WARNING "), 1);
            return texts;
        };
        page.settlesTo([&] { return shown() == row.shown; });
        EXPECT_EQ(shown(), row.shown);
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
    EXPECT_TRUE(page.settlesTo([&] { return page.statistics().endsWith(" of 3 messages"); }));
    page.find<QLineEdit>("edtSourceFilter")->setText("bounded*");
    page.settlesTo(
        [&] { return !page.lines().isEmpty() && page.lines().last().endsWith("bounded 4"); });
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
    page.settlesTo([&] { return page.statistics().endsWith(" of 4 messages"); });
    // The count kept while messages came and went is the count over the stored ones.
    const QString counted = page.statistics();
    EXPECT_TRUE(counted.endsWith(" of 4 messages")) << qPrintable(counted);
    page.find<QLineEdit>("edtSourceFilter")->setText("#");
    page.find<QLineEdit>("edtSourceFilter")->setText("kept*");
    EXPECT_EQ(page.statistics(), counted);
    page.find<QLineEdit>("edtSourceFilter")->setText("*");
    EXPECT_EQ(page.statistics(), "Filtered 0 of 4 messages");
}

// A burst logged from other threads reaches the view in batches: every line, each thread's in
// the order it logged them, and a refilter shows them all again.
TEST(Lorrimet, ShowsEveryMessageOfABurstFromOtherThreads)
{
    ASSERT_TRUE(Testing::AppConfig());
    const LogPage page = OpenLogPage();
    ASSERT_TRUE(page.main);
    page.find<QCheckBox>("cbEndabled")->click();
    page.find<QLineEdit>("edtSourceFilter")->setText("burst*");
    const int perThread = 3000;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 2; ++writer) {
        writers.emplace_back([writer] {
            for (int index = 0; index < perThread; ++index)
                MODULE_LOG().warning() << "burst " << writer << " " << index;
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    const auto burstLines = [&] {
        QList<QStringList> perWriter{{}, {}};
        for (const QString &line : page.lines()) {
            const QStringList words = line.section(QStringLiteral(" WARNING burst "), 1).split(' ');
            if (words.size() == 2)
                perWriter[words.at(0).toInt()] << words.at(1);
        }
        return perWriter;
    };
    QStringList expected;
    for (int index = 0; index < perThread; ++index)
        expected << QString::number(index);
    const QList<QStringList> all{expected, expected};
    page.settlesTo([&] { return burstLines() == all; });
    EXPECT_EQ(burstLines(), all);

    page.find<QLineEdit>("edtSourceFilter")->setText("#");
    page.find<QLineEdit>("edtSourceFilter")->setText("burst*");
    page.settlesTo([&] { return burstLines() == all; });
    EXPECT_EQ(burstLines(), all);
    EXPECT_EQ(page.lines().size(), 2 * perThread);
}

} // namespace
} // namespace ToolsTests
