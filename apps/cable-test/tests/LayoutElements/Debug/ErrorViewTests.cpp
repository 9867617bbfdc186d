// The error view: requests, one decoded line per stored answer, the status icon.
#include "DebugViewSupport.h"

#include <LayoutElements/Debug/ErrorView.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace PellwickDebugViewTests {
namespace {

using LayoutElements::Debug::ErrorView;

constexpr int cErrorViewWaitMs = 10000;

// Splitting an empty text would give a list with one empty string, so that case is handled apart
// and a cleared view counts as 0 lines.
QStringList ErrorLines(const QWidget &view)
{
    const QString text = Child<QPlainTextEdit>(view, "plainTextEdit")->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

TEST(ErrorView, EveryAnswerOfTheDeviceBecomesOneLineInOrder)
{
    // Declared before both views, so the connection is still there when they are destroyed.
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto view = ShownElement<ErrorView>("ErrorView", device->serial, QSize(480, 240));
    // A second view of the same device lists the answers to the first one's requests.
    const auto other = ShownElement<ErrorView>("ErrorView", device->serial, QSize(480, 240));
    auto *status = Child<QLabel>(*view, "lblStatus");
    EXPECT_TRUE(ShowsIcon(*status, Widgets::Frame::DeactivatedIcon()));
    EXPECT_EQ(Child<QLabel>(*view, "lblCaption")->text(), QStringLiteral("Error View"));

    // The two answers fall into different categories, so a line repeated from the first answer
    // would fail the second check.
    const struct
    {
        quint32 identifier;
        quint32 detail;
        const char *category;
    } answers[] = {{32, 0x01000000u, "Safety shutdown"}, {48, 0, "Communication error"}};
    int count = 0;
    for (const auto &answer : answers) {
        // The error is set before the click, so the request that follows is answered with it.
        device->testSet->setError(answer.identifier, answer.detail);
        QTest::mouseClick(Child<QPushButton>(*view, "btnRead"), Qt::LeftButton);
        ++count;
        // Both views must reach the same count: one click on the first view gives 1 line in each,
        // the second click 2. The assertion also guards the call to last() below, which needs a
        // list that is not empty.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return ErrorLines(*view).size() == count && ErrorLines(*other).size() == count; },
            cErrorViewWaitMs));
        EXPECT_TRUE(ErrorLines(*view).last().contains(QLatin1String(answer.category)))
            << ErrorLines(*view).last().toStdString();
    }
    // Two clicks make two requests even though two views are open, so the second view lists
    // answers without asking for them itself.
    EXPECT_EQ(device->testSet->receivedCount(Testing::FakeTestSet::GetError), 2);
    EXPECT_EQ(ErrorLines(*other), ErrorLines(*view));
    EXPECT_TRUE(ShowsIcon(*status, Widgets::Frame::DeactivatedIcon()));

    // An answer that cannot be read is an unknown error.
    ASSERT_TRUE(Write(
        AppConfig()->getPathFromPathElements(
            {Read(device->path({"connection"})).toString(), "protocol", "get_error"}),
        QVariant::fromValue(CommonDRELM::Protocols::ProtocolMessageResponse{QVariant("no json")})));
    // No button was pressed for this line: writing the attribute alone brings the count from 2 to
    // 3.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return ErrorLines(*view).size() == 3; }, cErrorViewWaitMs));
    EXPECT_TRUE(ErrorLines(*view).last().contains(QLatin1String("Unknown error")))
        << ErrorLines(*view).last().toStdString();
    // Taken before the text is cleared, so the picture holds all three lines.
    DebugScreenshot(*view, QStringLiteral("ErrorView"));

    // Clearing empties the text; a language change keeps the icon.
    QTest::mouseClick(Child<QPushButton>(*view, "btnClear"), Qt::LeftButton);
    EXPECT_TRUE(ErrorLines(*view).isEmpty());
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_TRUE(ShowsIcon(*status, Widgets::Frame::DeactivatedIcon()));
    // Clearing acts on one view only: the other still has its 2 decoded lines and the unknown
    // error.
    EXPECT_EQ(ErrorLines(*other).size(), 3);
}

} // namespace
} // namespace PellwickDebugViewTests
