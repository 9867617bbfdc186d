#include "CavellPageSupport.h"

#include "Testing/LogCapture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>

namespace BrowsersTests {
namespace {

// Backend files that outlive the cases: the backends save into them when the core unloads.
const QTemporaryDir &CavellPagesTestsFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

TEST(CavellLoadTests, CreateAndUpdateDemoAttributesAndCountTheirUpdates)
{
    ASSERT_TRUE(Testing::AppConfig());
    CavellPage tests = CavellPage::Open("tests", "pageTests");
    ASSERT_TRUE(tests.page);
    auto *number = Find<QLineEdit>(tests.page, "edtNumber");
    auto *status = Find<QLabel>(tests.page, "lblStatus");
    auto *counter = Find<QLabel>(tests.page, "lblCounter");
    EXPECT_EQ(number->text(), "1000");

    number->setText("abc");
    Click(tests.page, "btnCreate");
    EXPECT_EQ(status->text(), "Invalid count entered");
    Click(tests.page, "btnUpdate");
    EXPECT_EQ(status->text(), "Invalid count entered");

    number->setText("10");
    Click(tests.page, "btnCreate");
    EXPECT_TRUE(QRegularExpression("^Created 10 attributes in \\d+ ms \\(counter =  \\d+\\)$")
                    .match(status->text())
                    .hasMatch())
        << qPrintable(status->text());
    for (int index = 0; index < 10; ++index)
        EXPECT_TRUE(Testing::WaitUntil([index] {
            return Testing::ReadAttribute(Testing::AppConfig(),
                                          QStringLiteral("demo.%1").arg(index))
                .isValid();
        }));
    EXPECT_FALSE(Testing::ReadAttribute(Testing::AppConfig(), "demo.10").isValid());
    Click(tests.page, "btnUpdate");
    EXPECT_TRUE(QRegularExpression("^Update 10 attributes in \\d+ ms \\(counter =  \\d+\\)$")
                    .match(status->text())
                    .hasMatch());
    EXPECT_TRUE(Testing::WaitUntil([&] {
        Click(tests.page, "btnReadCounter");
        return counter->text() == "Counter: 10";
    }));
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), "demo.9").toInt(), 9);

    // With the wildcard examiners an update reaches two examiners.
    number->setText("1");
    Find<QCheckBox>(tests.page, "chkWildcard")->setChecked(true);
    Click(tests.page, "btnCreate");
    Click(tests.page, "btnUpdate");
    EXPECT_TRUE(Testing::WaitUntil([&] {
        Click(tests.page, "btnReadCounter");
        return counter->text() == "Counter: 2";
    }));
    Screenshot(tests.application.main, QStringLiteral("Cavell-tests"));
}

TEST(CavellBackends, SavesAllBackendsAfterRefreshAndTheBoxFollowsTheList)
{
    ASSERT_TRUE(Testing::AppConfig());
    CavellPage backends = CavellPage::Open("backends", "pageBackends");
    ASSERT_TRUE(backends.page);
    auto *types = Find<QComboBox>(backends.page, "cbBackendTypes");
    EXPECT_GT(types->count(), 0);
    EXPECT_EQ(types->currentIndex(), 0);
    auto *names = Find<QComboBox>(backends.page, "cbBackendNames");
    EXPECT_EQ(names->findText("All backends"), -1);

    Click(backends.page, "btnRefreshBackendList");
    EXPECT_EQ(names->itemText(0), "All backends");
    EXPECT_EQ(names->currentText(), "All backends");
    const int listed = names->count();
    Testing::LogCapture capture;
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    Click(backends.page, "btnSaveBackend");
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
    int lines = 0;
    for (const auto &message : capture.messages())
        lines += message.text.contains(QRegularExpression("^Backend .* saved with result [01]$"));
    EXPECT_EQ(lines, listed - 1);

    // A backend made elsewhere refills the box without "All backends".
    QFile json(CavellPagesTestsFolder().filePath("made.json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"k":1})");
    json.close();
    const QString name = Testing::UniqueName("made") + "z";
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = json.fileName();
    ASSERT_TRUE(Testing::AppConfig()->getBackendInterface()->createBackend(
        "json", name, details, Bramlet::Notification::PostCreate));
    EXPECT_TRUE(Testing::WaitUntil([&] { return names->findText(name) >= 0; }));
    EXPECT_EQ(names->findText("All backends"), -1);
}

TEST(CavellBackends, CreationDialogCreatesBelowTheNodeOrWarns)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = Testing::UniqueName("created") + "z";
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".node", 1));
    QFile json(CavellPagesTestsFolder().filePath(root + ".json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"k":1})");
    json.close();

    AttributesPage page = AttributesPage::Open();
    page.read(root + ".*");
    page.menu(root + ".node", {ChooseMenu("New Backend")});
    QDialog *dialog = nullptr;
    ASSERT_TRUE(Testing::WaitUntil([&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "Widgets__BackendCreateWidget" && widget->isVisible())
                dialog = qobject_cast<QDialog *>(widget);
        return dialog != nullptr;
    }));
    auto *path = Find<QLineEdit>(dialog, "edtRelativePath");
    EXPECT_EQ(path->text(), root + ".node.");
    EXPECT_EQ(Find<QComboBox>(dialog, "cbBackendType")->currentText(), "json");
    Screenshot(dialog, QStringLiteral("Cavell-backend-create"));

    // A backend without a name: the warning, and the dialog stays.
    Find<QLineEdit>(dialog, "edtBackendFile")->setText(json.fileName());
    path->setText(QString());
    {
        ModalScript script({[](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Backend Creation Failed");
            box->accept();
        }});
        Click(dialog, "btnCreate");
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_TRUE(dialog->isVisible());

    Find<QLineEdit>(dialog, "edtBackendFile")->setText(json.fileName());
    Find<QComboBox>(dialog, "cbAccessMode")->setCurrentText("read-write");
    path->setText(root + ".node.made");
    Testing::LogCapture capture;
    Click(dialog, "btnCreate");
    EXPECT_TRUE(capture.contains("Backend \"" + root + ".node.made\" Created With Result 1"));
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".node.made.k").toInt(), 1);
    // The page read its tree again.
    EXPECT_TRUE(Testing::WaitUntil([&] { return page.cell(root + ".node.made.k").isValid(); }));
}

} // namespace
} // namespace BrowsersTests
