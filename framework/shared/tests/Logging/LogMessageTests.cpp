/*
 * Checks the parts a log message is made of: the level and its conversions, the source context,
 * the stream that joins values into one text, and the Qt event that carries a message to a
 * monitor. Stream cases run whole statements and read the result from a LogCapture, since a
 * message is delivered when the last container of its statement is gone. The monitor case sends
 * events straight to the application object and needs no capture.
 */
#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogMessageEvent.h>
#include <Shared/Logging/LogMessageMonitor.h>
#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Shared::Logging;

TEST(LogLevel, TextsAndConversions)
{
    EXPECT_EQ(LogLevel::GetLogLevelStrings(),
              (QList<QString>{"VERBOSE", "DEBUG", "LOG", "WARNING", "CRITICAL", "FATAL"}));
    // There are six level names, and 7 belongs to none of them. The result is a placeholder text,
    // not a failure.
    EXPECT_EQ(LogLevel::Text(7), "UNKNOWN");
    EXPECT_EQ(QString(LogLevel(LogMessageType(7))), "UNKNOWN");

    // The lookup ignores case. A text that names no level, such as "info" or the empty one, falls
    // back to LOG.
    const struct { const char *text; LogMessageType level; } table[] = {
        {"warning", WARNING}, {"Warning", WARNING}, {"WARNING", WARNING}, {"Critical", CRITICAL},
        {"verbose", VERBOSE}, {"fatal", FATAL}, {"info", LOG}, {"", LOG},
    };
    for (const auto &row : table)
        EXPECT_EQ(LogLevel::ConvertStringToLogLevel(row.text), row.level) << row.text;

    // An unknown Qt type becomes VERBOSE, unlike an unknown text, which becomes LOG.
    const struct { QtMsgType qt; LogMessageType level; } qtTable[] = {
        {QtDebugMsg, DEBUG}, {QtWarningMsg, WARNING}, {QtCriticalMsg, CRITICAL},
        // 7: no message type of Qt's, yet a value the enumeration can hold (0 to 7).
        {QtFatalMsg, FATAL}, {QtInfoMsg, LOG}, {QtMsgType(7), VERBOSE},
    };
    for (const auto &row : qtTable)
        EXPECT_EQ(LogLevel(row.qt).getLogLevel(), row.level) << int(row.qt);
}

TEST(LogMessageContext, ValidOnlyWithFileAndFunction)
{
    EXPECT_FALSE(LogMessageContext().isValid());
    // A file and a line are not enough: with an empty function name the context does not count as
    // valid.
    EXPECT_FALSE(LogMessageContext("file.cpp", 3, "", "M", {}, {}).isValid());
    EXPECT_TRUE(LogMessageContext("file.cpp", 3, "f", "M", {}, {}).isValid());
    EXPECT_FALSE(LogMessageContext("file.cpp", 3, "f", "M", {}, {}).invalid);
}

TEST(LogStreamProvider, OneStatementDeliversOneMessageWithConcatenatedValues)
{
    Testing::LogCapture capture;
    // An integer, a character and a string are joined without separators; the one space in the
    // result comes from the literal.
    MODULE_LOG().log() << "A::b() " << 42 << 'x' << QString("y");
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "A::b() 42xy");
    EXPECT_EQ(messages[0].level, LOG);
    EXPECT_EQ(messages[0].context.module, MODULE_NAME);
}

// Messages take a new stream or one of an earlier message; numbers read the same either way,
// whatever the default locale.
TEST(LogStreamProvider, NumbersReadTheSameInEveryMessageWhateverTheDefaultLocale)
{
    // With German number rules the values could read 67.108.864 and 1234,5. The test expects plain
    // digits and a decimal point.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Testing::LogCapture capture;
    for (int i = 0; i < 4; ++i)
        MODULE_LOG().warning() << 67108864 << ' ' << qint64(100000) << ' ' << 1234.5;
    // Put back before the assertions, so that a failing ASSERT cannot leave the German default to
    // later tests.
    QLocale::setDefault(before);
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 4);
    for (const auto &message : messages)
        EXPECT_EQ(message.text, "67108864 100000 1234.5");
}

TEST(LogStreamProvider, CopyThatOutlivesTheStatementDelaysTheMessage)
{
    Testing::LogCapture capture;
    {
        LogMessageContainer kept = MODULE_LOG().warning();
        kept << "first ";
        // The copy writes into the same message as the original, so the pieces appear in the order
        // of writing, whichever object took them. Delivery waits until both are gone at the end of
        // the block.
        LogMessageContainer copy(kept);
        copy << "second ";
        kept << "third";
        EXPECT_TRUE(capture.messages().isEmpty());
    }
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "first second third");
}

TEST(LogStreamProvider, WarningParameterSetsStackTraceFlagOnlyForFlags)
{
    Testing::LogCapture capture;
    MODULE_LOG().warning(MODULE_STACKTRACE) << "with flag";
    // A value that is not a set of flags is kept as a parameter of the context and leaves the
    // stack trace flag unset.
    MODULE_LOG().warning(QVariant(QStringLiteral("other"))) << "without flag";
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].context.flags.testFlag(LogMessageContext::AppendStackTrace));
    EXPECT_FALSE(messages[1].context.flags.testFlag(LogMessageContext::AppendStackTrace));
    ASSERT_EQ(messages[1].context.parameters.size(), 1);
    EXPECT_EQ(messages[1].context.parameters[0].toString(), "other");
    EXPECT_EQ(QMetaType::typeName(LogMessageContext::FlagsMetaTypeId()),
              QByteArray("Shared::Logging::LogMessageContext::LogMessageFlags"));
}

TEST(LogMessageMonitor, EmitsLogEventsAndDetachesOnCleanUp)
{
    LogMessageMonitor monitor(nullptr, true);
    QSignalSpy spy(&monitor, &LogMessageMonitor::logMessageReceived);
    LogMessageEvent event(LogMessageContext(), WARNING, "hello");
    EXPECT_EQ(int(LogMessageEvent::GetType()), 1003);
    // sendEvent delivers before it returns, so the event can live on the stack and the spy can be
    // read right away. The monitor picks it up although it is addressed to the application object.
    QCoreApplication::sendEvent(qApp, &event);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "hello");

    // This event type makes the monitor stop listening. The later message therefore adds nothing,
    // and the count stays at 1.
    QEvent cleanUp(QEvent::Type(1001));
    QCoreApplication::sendEvent(qApp, &cleanUp);
    LogMessageEvent later(LogMessageContext(), WARNING, "later");
    QCoreApplication::sendEvent(qApp, &later);
    EXPECT_EQ(spy.count(), 1);
}
