// The register widget on a test set connected through the device protocol module: what the
// operator types becomes the request, and the device's answer one result line.
#include "DebugSetupSupport.h"

#include <Widgets/RegisterManipulation.h>

#include <Testing/Catalogues.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace PellwickDebugSetupTests {
namespace {

using Widgets::RegisterManipulation;

// Sends real key events, so anything the edit does per keystroke takes part. The edit is cleared
// first because the tests type into the same edits over and over; without that, "7" typed after
// "256" would read "2567".
void TypeInto(const RegisterManipulation &widget, const char *edit, const QString &text)
{
    auto *line = Child<QLineEdit>(widget, QLatin1String(edit));
    line->clear();
    QTest::keyClicks(line, text);
}

void Click(const RegisterManipulation &widget, const char *button)
{
    QTest::mouseClick(Child<QPushButton>(widget, QLatin1String(button)), Qt::LeftButton);
}

QString ResultText(const RegisterManipulation &widget)
{
    return Child<QLabel>(widget, QStringLiteral("lblResult"))->text();
}

// The caller owns the widget. The tests declare the device before it, so the widget is destroyed
// first and does not outlive the connection it was built for.
std::unique_ptr<RegisterManipulation> ShownRegisters(const QString &serial)
{
    auto widget = std::make_unique<RegisterManipulation>(ElementContext(), serial);
    widget->resize(640, 80);
    widget->show();
    return widget;
}

TEST(RegisterManipulation, SetRegisterThenGetRegisterShowsTheWrittenValue)
{
    // Register 3 starts at 0, so the 0x10 found later can only have come from the widget's write.
    const auto device =
        ConnectedDevice::Connect([](Testing::FakeTestSet &set) { set.setRegisterValue(3, 0); });
    ASSERT_TRUE(device);
    const auto widget = ShownRegisters(device->serial);
    EXPECT_EQ(ResultText(*widget), QStringLiteral("Result:"));

    TypeInto(*widget, "edtRegIndex", "3");
    TypeInto(*widget, "edtMask", "0xFF");
    TypeInto(*widget, "edtValue", "0x10");
    Click(*widget, "btnSetRegisterValue");
    // The answer arrives asynchronously, so the label is polled. This is an ASSERT because the
    // register check and the read below mean nothing until the write has finished.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return ResultText(*widget) ==
                   QStringLiteral("Result: set register values finished with success");
        },
        cDebugWaitMs))
        << ResultText(*widget).toStdString();
    // Looks at the set itself, not at the label: a success line alone would not prove that index,
    // mask and value arrived in the right places.
    EXPECT_EQ(device->testSet->registerValue(3), 0x10u);

    // The index edit still holds "3" from the write. The expected line differs from the one now
    // shown, so the wait cannot end on the old text.
    Click(*widget, "btnGetRegisterValue");
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return ResultText(*widget) ==
                   QStringLiteral("Result: get register values finished with success, RegIndex: "
                                  "3 (0x3), RegAddress: 1073741836 (0x4000000c), RegValue: 16 "
                                  "(0x10)");
        },
        cDebugWaitMs))
        << ResultText(*widget).toStdString();
    Screenshot(*widget, QStringLiteral("RegisterManipulation"));
}

TEST(RegisterManipulation, TypedIndexValueAndMaskBecomeTheRequestOrNothing)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto widget = ShownRegisters(device->serial);
    auto &set = *device->testSet;
    // Each case is followed by a valid request: a case that is sent is the first new frame of
    // its code, one that is not leaves the valid request's frame as the only one.
    const auto firstPayload = [&](quint8 code, const std::function<void()> &requests,
                                  const QByteArray &last) {
        // Frames accumulate over the whole test, so only those after this count belong to the
        // current case.
        const int from = set.receivedFrames().size();
        requests();
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                // The wait ends on the closing valid request, not on the case itself. That request
                // is clicked last, so a frame sent by the case has been recorded ahead of it. The
                // closing payload must differ from what each row expects, or sent and unsent cases
                // would look alike; hence index 7 and the triple 5, 1, 1, which no row uses.
                const auto payloads = PayloadsSince(set, from, code);
                return !payloads.isEmpty() && payloads.last() == last;
            },
            cDebugWaitMs));
        // After a timeout there may be no payload, and first() must not be called on an empty
        // list; the empty array then fails the caller's comparison instead.
        const auto payloads = PayloadsSince(set, from, code);
        return payloads.isEmpty() ? QByteArray() : payloads.first();
    };

    // The index travels as one byte, so only its low eight bits survive: 256 is 0x100 and arrives
    // as 0, -1 arrives as 255. Hex text is refused here, although the value and mask edits accept
    // it.
    const struct
    {
        const char *index;
        int sentIndex; // -1: nothing sent
    } indexes[] = {{"3", 3}, {"256", 0}, {"-1", 255}, {"0x3", -1}, {"", -1}};
    for (const auto &row : indexes) {
        SCOPED_TRACE(row.index);
        const QByteArray payload = firstPayload(
            Testing::FakeTestSet::GetRegisterValue,
            [&] {
                TypeInto(*widget, "edtRegIndex", QLatin1String(row.index));
                Click(*widget, "btnGetRegisterValue");
                TypeInto(*widget, "edtRegIndex", QStringLiteral("7"));
                Click(*widget, "btnGetRegisterValue");
            },
            QByteArray(1, char(7)));
        // An unsent row expects the closing request's 7: "0x3" yields 7, while "256" yields 0.
        EXPECT_EQ(payload, QByteArray(1, char(row.sentIndex < 0 ? 7 : row.sentIndex)));
    }

    // Builds the nine expected bytes: index, then mask, then value, each word with its high byte
    // first. registerPayload(5, 0xFF, 0x10) gives 05 00 00 00 FF 00 00 00 10. The mask precedes
    // the value here, while the rows below list the value first.
    const auto registerPayload = [](quint8 index, quint32 mask, quint32 value) {
        QByteArray bytes(1, char(index));
        for (const quint32 word : {mask, value}) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.append(char((word >> shift) & 0xFF));
        }
        return bytes;
    };
    // Text that reads as decimal is taken as decimal ("10" is 10), otherwise as hex ("1A" is 26,
    // "FF" is 255), and a repeated "0x" does no harm. Negative numbers wrap to 32 bits, so -2
    // becomes 0xFFFFFFFE. Hex above 0x7FFFFFFF is refused, and one refused edit stops the whole
    // request, as the row with value "1" and mask "0x80000000" shows.
    const struct
    {
        const char *value;
        const char *mask;
        qint64 sentValue; // -1: nothing sent
        quint32 sentMask;
    } values[] = {{"10", "0xFF", 10, 0xFF},
                  {"1A", "255", 26, 0xFF},
                  {"0x10", "FF", 16, 0xFF},
                  {"0x0x10", "-1", 16, 0xFFFFFFFF},
                  {"-2", "0x7FFFFFFF", 0xFFFFFFFE, 0x7FFFFFFF},
                  {"FFFFFFFF", "0xFF", -1, 0},
                  {"0xFFFFFFFF", "0xFF", -1, 0},
                  {"1", "0x80000000", -1, 0},
                  {"G1", "0xFF", -1, 0}};
    // Typed once: the loop touches only value and mask, so index 5 holds for every row.
    TypeInto(*widget, "edtRegIndex", QStringLiteral("5"));
    for (const auto &row : values) {
        SCOPED_TRACE(row.value);
        const QByteArray payload = firstPayload(
            Testing::FakeTestSet::SetRegisterValue,
            [&] {
                // Both edits are typed anew in each row, because the closing request of the row
                // before left "1" in them.
                TypeInto(*widget, "edtValue", QLatin1String(row.value));
                TypeInto(*widget, "edtMask", QLatin1String(row.mask));
                Click(*widget, "btnSetRegisterValue");
                TypeInto(*widget, "edtValue", QStringLiteral("1"));
                TypeInto(*widget, "edtMask", QStringLiteral("1"));
                Click(*widget, "btnSetRegisterValue");
            },
            registerPayload(5, 1, 1));
        // sentValue is 64 bits wide so that the marker -1 stays apart from large unsigned values:
        // 0xFFFFFFFE is positive here and is narrowed only for the payload.
        EXPECT_EQ(payload, row.sentValue < 0
                               ? registerPayload(5, 1, 1)
                               : registerPayload(5, row.sentMask, quint32(row.sentValue)));
    }
}

// No button is clicked in this test: answers are stored directly at the paths of the two messages,
// and the widget has to pick them up from there.
TEST(RegisterManipulation, StoredAnswersBecomeTheResultLine)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto widget = ShownRegisters(device->serial);
    const QString get = MessagePath(*device, QStringLiteral("get_register_value"));
    const QString set = MessagePath(*device, QStringLiteral("set_register_value"));
    // Neighbouring rows expect different lines, so a wait cannot be met by the text of the row
    // before. The address 4294967295.0 is a double because the number does not fit a signed 32-bit
    // int; it must be shown unsigned, not as -1.
    const struct
    {
        QString path;
        QJsonObject response;
        QString line;
    } rows[] = {
        {get,
         {{"status", "success"}, {"index", 3}, {"address", 4096}, {"value", 255}},
         "Result: get register values finished with success, RegIndex: 3 (0x3), RegAddress: "
         "4096 (0x1000), RegValue: 255 (0xff)"},
        {set, {{"status", "busy"}}, "Result: set register values finished with busy"},
        {get,
         {{"status", "success"}, {"index", 255}, {"address", 4294967295.0}, {"value", 0}},
         "Result: get register values finished with success, RegIndex: 255 (0xff), RegAddress: "
         "4294967295 (0xffffffff), RegValue: 0 (0x0)"},
        // Missing members read as empty and zero.
        {get,
         {{"timestamp", "1"}},
         "Result: get register values finished with , RegIndex: 0 (0x0), RegAddress: 0 (0x0), "
         "RegValue: 0 (0x0)"},
        {set,
         {{"status", "request_failed"}},
         "Result: set register values finished with request_failed"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.line.toStdString());
        ASSERT_TRUE(StoreResponse(row.path, row.response));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return ResultText(*widget) == row.line; }, cDebugWaitMs))
            << ResultText(*widget).toStdString();
    }

    // A change of language brings the result line back to its caption.
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent delivers before it returns, and the caption is checked without a wait. The label
    // still held the last row's "request_failed" line, so the bare caption shows that it was
    // reset.
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_EQ(ResultText(*widget), QStringLiteral("Result:"));
    for (const char *button : {"btnSetRegisterValue", "btnGetRegisterValue"})
        EXPECT_EQ(Child<QPushButton>(*widget, QLatin1String(button))->property("subStyle"),
                  QVariant(QStringLiteral("flat24IconStyle")));

    // The captions and the buttons' style name are asked for again in the form's context.
    const Testing::ContextMarkingTranslator marking(QStringLiteral("RegisterManipulation"));
    // The brackets appear on text looked up in the context named above; a caption set without that
    // lookup would stay plain.
    EXPECT_EQ(ResultText(*widget), QStringLiteral("[Result:]"));
    for (const char *button : {"btnSetRegisterValue", "btnGetRegisterValue"})
        EXPECT_EQ(
            Child<QPushButton>(*widget, QLatin1String(button))->property("subStyle").toString(),
            QStringLiteral("[flat24IconStyle]"));
    EXPECT_EQ(Child<QPushButton>(*widget, QStringLiteral("btnGetRegisterValue"))->text(),
              QStringLiteral("[Get Register]"));
}

} // namespace
} // namespace PellwickDebugSetupTests
