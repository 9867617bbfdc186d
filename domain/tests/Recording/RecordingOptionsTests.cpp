// The recording limit read from text, its validator and the recording options popup, with the
// unit conversions the suite ships.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Conversion/DurationOrFileSize.h>
#include <CommonDRELM/Recording/RecorderWorkerConsumer.h>
#include <CommonDRELM/Widgets/PDRecordingOptionsPopup.h>
#include <CommonDRELM/Widgets/SizeDurationValidator.h>

#include <Utilities/Conversion/SpecificationLoader.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

namespace TrastorTests {
namespace {

// The conversion and the validator under test both look units up through this context, so it has
// to be filled before either one gets it.
Shared::GuiContexts::ReaderInterface::ConstPtr RecordingOptionsContext()
{
    const auto context = NewModulesContext(QStringLiteral("recording_options"));
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
        context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
    return context;
}

// Counts what a consumer hands on.
class CountingWorker : public CommonDRELM::Recording::RecorderWorkerInterface
{
public:
    // Keeps the channel index and ignores the entry, so one shared block can serve all calls. The
    // order of the list is the order of delivery.
    void addPeriodBlock(const int &channelIndex, const CommonDRELM::DataEntryPtr &) override
    {
        channels.append(channelIndex);
    }
    void addVoltageScope(const CommonDRELM::DataEntryPtr &) override { ++scopes; }

    QList<int> channels;
    int scopes = 0;
};

} // namespace

// Gives each test a fresh context with the units loaded and a fixed language, so that the texts
// read the same on any machine.
class RecordingOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no test runs without the
        // repository.
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        qApp->setProperty("current_language", QLocale::c());
        m_context = RecordingOptionsContext();
    }
    // Setting an invalid QVariant removes the dynamic property, so later tests do not inherit the
    // C locale.
    void TearDown() override { qApp->setProperty("current_language", QVariant()); }

    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
};

// A text with a time unit becomes seconds, "1 h 30 m" being 3600 + 1800 = 5400. A bare number or a
// size unit becomes bytes, with decimal prefixes: "1 MB" is 1000000, not 1048576. Zero, negative,
// empty and unreadable texts all give the same empty object, so the result cannot tell them apart.
TEST_F(RecordingOptionsTest, LimitTextsBecomeDurationsOrFileSizes)
{
    struct Row
    {
        const char *text;
        const char *type; // empty: no limit
        // Has to be 64 bits wide: 3 GB is 3000000000, above the 2147483647 a 32-bit int holds.
        qint64 value;
    };
    const Row rows[] = {{"10 m", "duration", 600},
                        {"1 h 30 m", "duration", 5400},
                        {"2 d", "duration", 172800},
                        {"500", "filesize", 500},
                        {"1 MB", "filesize", 1000000},
                        {"3 GB", "filesize", 3000000000},
                        {"0 s", "", 0},
                        {"-5", "", 0},
                        {"", "", 0},
                        {"soon", "", 0}};
    for (const Row &row : rows) {
        const QJsonObject limit = CommonDRELM::Conversion::TryToConvertStringIntoDurationOrFileSize(
            m_context, QString::fromUtf8(row.text), 0.0, 0.0);
        if (QByteArray(row.type).isEmpty()) {
            EXPECT_TRUE(limit.isEmpty()) << row.text;
            continue;
        }
        EXPECT_EQ(limit.value("type").toString(), QString::fromLatin1(row.type)) << row.text;
        // JSON numbers are read as double, which is exact for whole numbers of this size; toInt()
        // would fall back to 0 for 3 GB.
        EXPECT_EQ(qint64(limit.value("value").toDouble()), row.value) << row.text;
    }
}

// Empty text is Intermediate, not Invalid, so that a user can clear the field and type anew.
TEST_F(RecordingOptionsTest, ValidatorAcceptsLimitsOnly)
{
    const CommonDRELM::Widgets::SizeDurationValidator validator(m_context);
    struct Row
    {
        const char *text;
        QValidator::State state;
    };
    const Row rows[] = {{"", QValidator::Intermediate},
                        {"10 m", QValidator::Acceptable},
                        {"2 MB", QValidator::Acceptable},
                        {"-5", QValidator::Invalid},
                        {"soon", QValidator::Invalid}};
    for (const Row &row : rows) {
        // validate() takes the text and the cursor position by non-const reference, so each row
        // needs variables of its own.
        QString text = QString::fromUtf8(row.text);
        int position = 0;
        EXPECT_EQ(validator.validate(text, position), row.state) << row.text;
    }
}

TEST_F(RecordingOptionsTest, ApplyTakesAcceptableLimitsAndCancelClears)
{
    CommonDRELM::Widgets::PDRecordingOptionsPopup popup(m_context, true, true, true);
    popup.show();
    auto *duration = popup.findChild<QLineEdit *>(QStringLiteral("edtDurationSize"));
    auto *comment = popup.findChild<QLineEdit *>(QStringLiteral("edtComment"));
    auto *part = popup.findChild<QLineEdit *>(QStringLiteral("edtFileNamePart"));
    auto *apply = popup.findChild<QToolButton *>(QStringLiteral("tbApply"));
    auto *cancel = popup.findChild<QToolButton *>(QStringLiteral("tbCancel"));
    // The children are looked up by object name, so a renamed widget stops the test here instead
    // of crashing it on a null pointer.
    ASSERT_TRUE(duration && comment && part && apply && cancel);
    QSignalSpy finished(&popup, &CommonDRELM::Widgets::PDRecordingOptionsPopup::finished);

    // The validator keeps unreadable text out of the field; set directly it is marked red.
    duration->setText(QStringLiteral("soon"));
    EXPECT_EQ(duration->styleSheet(), QStringLiteral("QLineEdit { background-color: #e5c6c6; }"));
    apply->click();
    // A refused apply leaves the popup open and emits nothing, so the user can correct the text.
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(popup.isAccepted());
    EXPECT_TRUE(popup.isVisible());

    duration->setText(QStringLiteral("1 h 30 m"));
    // A readable text has to take the red marking away again, not just stop adding it.
    EXPECT_TRUE(duration->styleSheet().isEmpty());
    comment->setText(QStringLiteral("note"));
    apply->click();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(popup.isAccepted());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.getComment(), QStringLiteral("note"));
    EXPECT_EQ(popup.getDurationOrSize(), (QJsonObject{{"type", "duration"}, {"value", 5400}}));

    CommonDRELM::Widgets::PDRecordingOptionsPopup cancelled(m_context, true, true, true);
    cancelled.show();
    cancelled.findChild<QLineEdit *>(QStringLiteral("edtFileNamePart"))->setText("x");
    cancelled.findChild<QLineEdit *>(QStringLiteral("edtComment"))->setText("y");
    // Cancel emits finished just as apply does, so a receiver has to ask isAccepted() to tell the
    // two apart.
    QSignalSpy cancelledFinished(&cancelled,
                                 &CommonDRELM::Widgets::PDRecordingOptionsPopup::finished);
    cancelled.findChild<QToolButton *>(QStringLiteral("tbCancel"))->click();
    EXPECT_EQ(cancelledFinished.count(), 1);
    EXPECT_FALSE(cancelled.isAccepted());
    // The fields were filled before the click, so empty results show that cancel discards the
    // input.
    EXPECT_TRUE(cancelled.getFileNamePart().isEmpty());
    EXPECT_TRUE(cancelled.getComment().isEmpty());

    // A hidden limit field: apply accepts the empty limit.
    CommonDRELM::Widgets::PDRecordingOptionsPopup hidden(m_context, true, false, true);
    // The second flag, false here and true for the popups above, is what hides the limit field.
    hidden.show();
    hidden.findChild<QToolButton *>(QStringLiteral("tbApply"))->click();
    EXPECT_TRUE(hidden.isAccepted());
    EXPECT_TRUE(hidden.getDurationOrSize().isEmpty());
}

// Workers are held by the consumer without being owned: the test creates and deletes them itself,
// and a deleted one must drop out without being deregistered.
TEST(RecorderWorkerConsumer, HandsDataToLiveWorkersOnly)
{
    CommonDRELM::Recording::RecorderWorkerConsumer consumer;
    const auto block = std::make_shared<CommonDRELM::DataEntry>();
    consumer.addPeriodBlock(0, block); // nobody registered

    auto *twice = new CountingWorker;
    auto *gone = new CountingWorker;
    consumer.addRecorderWorker(twice);
    // A second registration is not merged with the first: this worker gets each later call twice.
    consumer.addRecorderWorker(twice);
    consumer.addRecorderWorker(gone);
    // A null worker has to be accepted and must not disturb the deliveries that follow.
    consumer.addRecorderWorker(nullptr);
    consumer.addPeriodBlock(1, block);
    // Checked before the delete, since the worker's list is gone with it.
    EXPECT_EQ(gone->channels, QList<int>{1});
    delete gone;
    consumer.addPeriodBlock(2, block);
    consumer.addVoltageScope(block);
    // Blocks 1 and 2 arrive twice each, for the two registrations. Block 0 came before them and is
    // not delivered later.
    EXPECT_EQ(twice->channels, (QList<int>{1, 1, 2, 2}));
    EXPECT_EQ(twice->scopes, 2);
    delete twice;
    // Both workers are deleted by now; the call passes if it reaches no dangling pointer.
    consumer.addVoltageScope(block);
}

} // namespace TrastorTests
