/*
 * Checks which text the welcome element shows in its caption label for a given identifier, set of
 * layout options and language. A test builds an orientation from JSON options, adds the element
 * name, constructs the element on the fixture's context and reads the label. Channel names reach
 * the element as published device attributes and the language as a property of the application
 * object, so both are set before construction; the last test also changes the language of an
 * element that already exists.
 */
#include "LayoutElements/PdScreenFixture.h"

#include <CommonDRELM/LayoutElements/CommonDRELMWelcome.h>

#include <QJsonDocument>
#include <QLabel>

namespace PdScreenTests {
namespace {

using CommonDRELM::LayoutElements::CommonDRELMWelcome;

class CaptionElement : public PdScreen
{
protected:
    // The caption the element shows under the identifier with the layout options.
    QString caption(const QString &identifier, const QJsonObject &options)
    {
        // The identifier is not one of the options: it goes into the orientation as the element
        // name and selects the heading.
        Shared::Layout::Orientation placed = TrastorTests::OrientationWithOptions(options);
        placed.elementName = identifier;
        CommonDRELMWelcome element(context, placed);
        // The text is read right after construction, without a turn of the event loop, and is
        // copied out before the element goes out of scope.
        return child<QLabel>(element, "labelCaption")->text();
    }
    static void setLanguage(const QString &name)
    {
        // The property sits on the application object and not on the fixture, so the tests that
        // vary the language set it before they build their element.
        QCoreApplication::instance()->setProperty("current_language", QLocale(name));
    }
};

TEST_F(CaptionElement, ChannelHeadingsCarryTheChannelsNameAndNumber)
{
    const struct
    {
        const char *identifier;
        const char *index;
        // An invalid QVariant means that no name is published for the row.
        QVariant channelName;
        QString caption;
    } rows[] = {
        {"PDChannelOverviewLabel", "0", QString("Cable A"), "Overview for channel Cable A 1"},
        {"PDChannelOverviewLabel", "0", QString("Channel 1"), "Overview for channel Channel 1"},
        {"PDChannelPhaseResolvedLabel", "0", QString("Cable A"),
         "Phase resolved data for channel Cable A 1"},
        {"PDChannelTimeResolvedLabel", "0", QString("Cable A"),
         "Time resolved data for channel Cable A 1"},
        {"PDChannelCalibrationLabel", "1", QString("Line"), "Calibration for channel Line 2"},
        {"PDChannelReplayOverviewLabel", "0", QString("Cable A"),
         "Replay overview for channel Cable A 1"},
        // Without a name the channel text is a blank and the number.
        {"PDChannelOverviewLabel", "5", QVariant(), "Overview for channel  6"},
        // An index that is no number counts as 0.
        {"PDChannelOverviewLabel", "x", QString("Cable A"), "Overview for channel Cable A 1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.caption.toStdString());
        const QString index = QString::fromLatin1(row.index);
        // The row with index x publishes its name under channel 0, the channel its caption falls
        // back to. The row without a name uses index 5, which no other row gives a name.
        if (row.channelName.isValid())
            publish({{device({"channels", index == "x" ? "0" : index, "channel_name"}),
                      row.channelName}});
        EXPECT_EQ(caption(row.identifier, {{"serial_number", "P1"}, {"channel_index", index}}),
                  row.caption);
    }
}

TEST_F(CaptionElement, FixedHeadingsAndTheLayoutsWelcomeByLanguage)
{
    // There is no en_US entry here, so en_US takes the default text, while de_DE finds its own.
    const QJsonObject welcome{
        {"context", QJsonObject{{"de_DE", "Willkommen"}, {"default", "Hello operator"}}}};
    const struct
    {
        // An identifier without a heading of its own, such as SomethingElse, gets the text for the
        // available devices.
        const char *identifier;
        const char *language;
        QJsonObject options;
        QString caption;
    } rows[] = {
        {"CommonDRELMWelcome", "en_US", welcome, "Hello operator"},
        {"CommonDRELMWelcome", "de_DE", welcome, "Willkommen"},
        {"CommonDRELMWelcome", "de_DE", {}, "Welcome"},
        {"CommonDRELMWelcome", "en_US", {{"context", "not an object"}}, "Welcome"},
        {"ConnectionWelcome", "en_US", {}, "Connections overview"},
        {"PDDeviceWelcome", "en_US", {}, "Device overview"},
        {"PDDeviceOverviewLabel", "en_US", {}, "Device overview"},
        {"PDChannelRecordingOverviewLabel", "en_US", {}, "Recording configuration"},
        {"SomethingElse", "en_US", {}, "Available PD devices"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.caption.toStdString());
        setLanguage(QString::fromLatin1(row.language));
        EXPECT_EQ(caption(row.identifier, row.options), row.caption);
    }
}

TEST_F(CaptionElement, ChangingTheLanguageShowsTheWelcomeOfTheNewOne)
{
    setLanguage("en_US");
    Shared::Layout::Orientation placed = TrastorTests::OrientationWithOptions(
        {{"context", QJsonObject{{"de_DE", "Willkommen"}, {"en_US", "Welcome, operator"}}}});
    placed.elementName = QStringLiteral("CommonDRELMWelcome");
    CommonDRELMWelcome element(context, placed);
    element.resize(512, 41);
    element.show();
    QLabel *label = child<QLabel>(element, "labelCaption");
    EXPECT_EQ(label->text(), "Welcome, operator");
    setLanguage("de_DE");
    // sendEvent delivers the event before it returns and does not take ownership, so the event can
    // live on the stack and the label can be checked at once.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(label->text(), "Willkommen");
    screenshot(element, QStringLiteral("caption-element"));
}

} // namespace
} // namespace PdScreenTests
