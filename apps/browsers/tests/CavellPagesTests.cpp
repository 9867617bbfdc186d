#include "CavellPageSupport.h"

#include "Testing/FormTree.h"
#include "Testing/LogCapture.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>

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

// The visible busy indicators.
QList<QWidget *> CavellPagesTestsBusy()
{
    return ShownWindows(QStringLiteral("BusyWidget"));
}

// The creation dialog that "New Backend" opens on the node; null when none shows.
QDialog *CavellPagesTestsCreateDialog(AttributesPage &page, const QString &node)
{
    page.menu(node, {ChooseMenu("New Backend")});
    QDialog *dialog = nullptr;
    Testing::WaitUntil([&] {
        const QList<QWidget *> shown = ShownWindows(QStringLiteral("Widgets__BackendCreateWidget"));
        dialog = shown.isEmpty() ? nullptr : qobject_cast<QDialog *>(shown.last());
        return dialog != nullptr;
    });
    return dialog;
}

TEST(CavellBackends, CreationDialogHoldsItsFormTree)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = Testing::UniqueName("dialogform") + "z";
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".node", 1));
    AttributesPage page = AttributesPage::Open();
    page.read(root + ".*");
    QDialog *dialog = CavellPagesTestsCreateDialog(page, root + ".node");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  *dialog, {{"gridLayout", "QGridLayout", "Widgets__BackendCreateWidget"},
                            {"lblCreateBackend", "QLabel", "gridLayout"},
                            {"horizontalLayout", "QHBoxLayout", "gridLayout"},
                            {"lblBackendType", "QLabel", "horizontalLayout"},
                            {"cbBackendType", "QComboBox", "horizontalLayout"},
                            {"horizontalLayout_2", "QHBoxLayout", "gridLayout"},
                            {"lblRelativePath", "QLabel", "horizontalLayout_2"},
                            {"edtRelativePath", "QLineEdit", "horizontalLayout_2"},
                            {"horizontalLayout_3", "QHBoxLayout", "gridLayout"},
                            {"lblBackendFile", "QLabel", "horizontalLayout_3"},
                            {"edtBackendFile", "QLineEdit", "horizontalLayout_3"},
                            {"btnBackendFileBrowse", "QPushButton", "horizontalLayout_3"},
                            {"horizontalLayout_4", "QHBoxLayout", "gridLayout"},
                            {"lblAccessMode", "QLabel", "horizontalLayout_4"},
                            {"cbAccessMode", "QComboBox", "horizontalLayout_4"},
                            {"horizontalLayout_5", "QHBoxLayout", "gridLayout"},
                            {"lblBackendDesc", "QLabel", "horizontalLayout_5"},
                            {"edtBackendDesc", "QLineEdit", "horizontalLayout_5"},
                            {"horizontalLayout_6", "QHBoxLayout", "gridLayout"},
                            {"btnCancel", "QPushButton", "horizontalLayout_6"},
                            {"btnCreate", "QPushButton", "horizontalLayout_6"}}),
              QStringList());
    // The rows by number, row 2 left empty.
    auto *grid = Find<QGridLayout>(dialog, "gridLayout");
    const QList<QPair<int, QString>> rows{{0, "lblCreateBackend"},   {1, "horizontalLayout"},
                                          {3, "horizontalLayout_2"}, {4, "horizontalLayout_3"},
                                          {5, "horizontalLayout_4"}, {6, "horizontalLayout_5"},
                                          {7, "horizontalLayout_6"}};
    for (const auto &row : rows) {
        QLayoutItem *item = grid->itemAtPosition(row.first, 0);
        ASSERT_NE(item, nullptr) << row.first;
        const QObject *held = item->widget() ? static_cast<QObject *>(item->widget())
                                             : static_cast<QObject *>(item->layout());
        EXPECT_EQ(held->objectName(), row.second) << row.first;
    }
    EXPECT_EQ(grid->itemAtPosition(2, 0), nullptr);
    ASSERT_NE(grid->itemAtPosition(8, 0), nullptr);
    EXPECT_NE(grid->itemAtPosition(8, 0)->spacerItem(), nullptr);
    EXPECT_EQ(Find<QLabel>(dialog, "lblBackendType")->text(), "Backend Type     ");
    EXPECT_EQ(Find<QLabel>(dialog, "lblBackendDesc")->styleSheet(),
              "font: 10pt \"MS Shell Dlg 2\";");
    auto *modes = Find<QComboBox>(dialog, "cbAccessMode");
    ASSERT_EQ(modes->count(), 3);
    EXPECT_EQ(modes->itemText(0), "read-only");
    EXPECT_EQ(modes->itemText(2), "read-write");
    // The tab order of the form.
    const QStringList chain{
        "cbBackendType",        "edtBackendDesc", "edtRelativePath", "edtBackendFile",
        "btnBackendFileBrowse", "cbAccessMode",   "btnCancel",       "btnCreate"};
    for (int index = 0; index + 1 < chain.size(); ++index) {
        QWidget *next = Find<QWidget>(dialog, chain.at(index))->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next->objectName().toStdString(), chain.at(index + 1).toStdString());
    }
    Screenshot(dialog, QStringLiteral("Cavell-backend-create-form"));
    Click(dialog, "btnCancel");
}

// The click starts the creation and returns; the busy indicator shows until the result comes
// back, a click meanwhile is refused, a failure warns and keeps the dialog.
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
    QDialog *dialog = CavellPagesTestsCreateDialog(page, root + ".node");
    ASSERT_NE(dialog, nullptr);
    const QPointer<QDialog> guarded(dialog);
    auto *path = Find<QLineEdit>(dialog, "edtRelativePath");
    EXPECT_EQ(path->text(), root + ".node.");
    EXPECT_EQ(Find<QComboBox>(dialog, "cbBackendType")->currentText(), "json");
    Screenshot(dialog, QStringLiteral("Cavell-backend-create"));
    QSignalSpy created(dialog, SIGNAL(backendCreatedSuccess()));

    // A backend without a name: the warning, and the dialog stays.
    Find<QLineEdit>(dialog, "edtBackendFile")->setText(json.fileName());
    path->setText(QString());
    {
        QString warning;
        ModalScript script({[&warning](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            ASSERT_NE(box, nullptr);
            warning = box->text();
            box->accept();
        }});
        Click(dialog, "btnCreate");
        EXPECT_EQ(CavellPagesTestsBusy().size(), 1);
        EXPECT_TRUE(Testing::WaitUntil([&] { return script.answered() == 1; }));
        EXPECT_EQ(warning, "Backend Creation Failed");
        EXPECT_EQ(script.unexpected(), 0);
    }
    EXPECT_TRUE(CavellPagesTestsBusy().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(created.count(), 0);

    Find<QLineEdit>(dialog, "edtBackendFile")->setText(json.fileName());
    Find<QComboBox>(dialog, "cbAccessMode")->setCurrentText("read-write");
    path->setText(root + ".node.made");
    Testing::LogCapture capture;
    Click(dialog, "btnCreate");
    // Still running when the click has returned: busy, the dialog open, no result yet.
    const QList<QWidget *> busy = CavellPagesTestsBusy();
    ASSERT_EQ(busy.size(), 1);
    EXPECT_EQ(Find<QLabel>(busy.first(), "lblStatus")->text(), "Creating Backend. Please Wait...");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(created.count(), 0);
    Click(dialog, "btnCreate");
    EXPECT_EQ(CavellPagesTestsBusy().size(), 1);
    EXPECT_TRUE(Testing::FormObjectsNotHeld(*busy.first(),
                                            {{"gridLayout", "QGridLayout", "BusyWidget"},
                                             {"horizontalLayout", "QHBoxLayout", "gridLayout"},
                                             {"lblImage", "QLabel", "horizontalLayout"},
                                             {"horizontalLayout_2", "QHBoxLayout", "gridLayout"},
                                             {"lblStatus", "QLabel", "horizontalLayout_2"}})
                    .isEmpty());
    EXPECT_EQ(busy.first()->minimumSize(), QSize(600, 400));
    EXPECT_EQ(busy.first()->windowModality(), Qt::ApplicationModal);
    Screenshot(busy.first(), QStringLiteral("Cavell-backend-create-busy"));

    ASSERT_TRUE(created.wait(15000));
    EXPECT_EQ(created.count(), 1);
    EXPECT_TRUE(CavellPagesTestsBusy().isEmpty());
    EXPECT_TRUE(!guarded || !guarded->isVisible());
    EXPECT_TRUE(capture.contains("Backend \"" + root + ".node.made\" Created With Result 1"));
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".node.made.k").toInt(), 1);
    // The page read its tree again.
    EXPECT_TRUE(Testing::WaitUntil([&] { return page.cell(root + ".node.made.k").isValid(); }));
}

} // namespace
} // namespace BrowsersTests
