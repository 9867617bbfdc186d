// Error reports and procedure progress as a DAC test set sends them.
#include <CommonDRELM/DAC/DacErrorInformation.h>
#include <CommonDRELM/DAC/DacProgressInformation.h>

#include <Testing/LogCapture.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

namespace DacUtils = CommonDRELM::DAC::utils;

QString DacErrorReport(int errorId, quint32 detail)
{
    return QStringLiteral(R"({"error_id": %1, "error_detail": %2, "timestamp": "1700000000000"})")
        .arg(errorId)
        .arg(detail);
}

quint32 DacErrorDetail(quint32 category, quint32 subCode, quint32 value = 0)
{
    return category << 24 | subCode << 16 | value;
}

TEST(DacErrorReport, IdentificationsAndTheirTexts)
{
    const struct
    {
        int errorId;
        quint32 detail;
        CommonDRELM::DAC::DacErrorIdentification identification;
        const char *title;
        QString detailText;
    } cases[] = {
        {0, 0, CommonDRELM::DAC::NoDacErrorReceived, "no error received", QString()},
        {16, DacErrorDetail(1, 1), CommonDRELM::DAC::I2cInitializationError, "Hardware error",
         "I2C error: initialization"},
        {16, DacErrorDetail(1, 2), CommonDRELM::DAC::I2cWritingError, "Hardware error",
         "I2C error: writing"},
        {16, DacErrorDetail(1, 5), CommonDRELM::DAC::UnknownI2cError, "Hardware error",
         "Unknown I2C error: 5"},
        {16, DacErrorDetail(2, 2), CommonDRELM::DAC::DacWritingError, "Hardware error",
         "DAC error: writing"},
        {16, DacErrorDetail(2, 9), CommonDRELM::DAC::UnknownDacHardwareError, "Hardware error",
         "Unknown DAC error: 9"},
        {16, DacErrorDetail(7, 0), CommonDRELM::DAC::UnknownHardwareError, "Hardware error",
         QString("Unknown error (%1)").arg(DacErrorDetail(7, 0))},
        {32, DacErrorDetail(1, 3, 400), CommonDRELM::DAC::HighVoltageAboveOffLoadVoltage,
         "Safety shutdown",
         "High voltage is above the off-load voltage during idle or calibration mode (400)!"},
        {32, DacErrorDetail(5, 0), CommonDRELM::DAC::StartDuringInvalidConfiguration,
         "Safety shutdown", "Error start measurement during invalid configuration detected."},
        {32, DacErrorDetail(200, 0), CommonDRELM::DAC::UnknownSafetyShutdown, "Safety shutdown",
         QString("unknown error (%1)").arg(DacErrorDetail(200, 0))},
        {48, 1, CommonDRELM::DAC::CommunicationFailedDuringMeasurement, "Communication error",
         "communication failed during measurement"},
        {48, 0, CommonDRELM::DAC::CommunicationFailed, "Communication error",
         "communication failed"},
        {7, 12, CommonDRELM::DAC::UnknownDacError, "Unknown error", "12"},
    };
    const QString time = QDateTime::fromMSecsSinceEpoch(1700000000000).toString(Qt::TextDate);
    for (const auto &row : cases) {
        SCOPED_TRACE(DacErrorReport(row.errorId, row.detail).toStdString());
        qint64 timestamp = 0;
        uint detail = 0;
        uint errorId = 99;
        const auto identification = DacUtils::ParseDacErrorInformation(
            DacErrorReport(row.errorId, row.detail), &timestamp, &detail, &errorId);
        EXPECT_EQ(identification, row.identification);
        EXPECT_EQ(timestamp, 1700000000000);
        EXPECT_EQ(detail, row.detail);
        EXPECT_EQ(errorId, uint(row.errorId));
        QString title;
        QString detailText;
        const QString text = DacUtils::GetErrorStringForDacErrorIdentification(
            identification, timestamp, detail, &title, &detailText);
        EXPECT_EQ(title, row.title);
        EXPECT_EQ(detailText, row.detailText);
        EXPECT_EQ(text, row.detailText.isEmpty()
                            ? QString("[%1] %2").arg(time, row.title)
                            : QString("[%1] %2: %3").arg(time, row.title, row.detailText));
    }
}

TEST(DacErrorReport, UnreadableReportsLeaveTheOutValuesAlone)
{
    const char *texts[] = {"not json", "[1, 2]", ""};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        qint64 timestamp = 5;
        uint detail = 6;
        uint errorId = 7;
        EXPECT_EQ(DacUtils::ParseDacErrorInformation(text, &timestamp, &detail, &errorId),
                  CommonDRELM::DAC::UnknownDacError);
        EXPECT_EQ(timestamp, 5);
        EXPECT_EQ(detail, 6u);
        EXPECT_EQ(errorId, 7u);
    }
    // Missing members read as 0; a numeric time stamp is not a time stamp.
    qint64 timestamp = 5;
    EXPECT_EQ(DacUtils::ParseDacErrorInformation(R"({"timestamp": 17})", &timestamp),
              CommonDRELM::DAC::NoDacErrorReceived);
    EXPECT_EQ(timestamp, 0);
    // Rendering an identification outside the table is that of an unknown error.
    EXPECT_TRUE(DacUtils::GetErrorStringForDacErrorIdentification(
                    CommonDRELM::DAC::DacErrorIdentification(40), 0, 3)
                    .endsWith("] Unknown error: 3"));
}

TEST(DacProgress, ShotsVoltagesAndHintWhileRunning)
{
    DacUtils::DacProgressInformation progress;
    progress.parseProgressInformation(
        R"({"current_shot": 3, "number_of_shots": 3, "next_voltage": "", "current_voltage": "12 kV",
            "previous_voltage": "10 kV", "hint": {"text": "check"}})");
    EXPECT_TRUE(progress.isValid());
    // Nothing is answered before the procedure runs, except whether it is finished.
    EXPECT_EQ(progress.getCurrentShot(), 0);
    EXPECT_EQ(progress.getCurrentVoltage(), QString());
    EXPECT_FALSE(progress.hasHint());
    EXPECT_TRUE(progress.isFinished());

    progress.setRunning(true);
    EXPECT_EQ(progress.getCurrentShot(), 3);
    EXPECT_EQ(progress.getNumberOfShots(), 3);
    EXPECT_TRUE(progress.hasCurrentShot());
    EXPECT_FALSE(progress.hasNextShot());
    EXPECT_TRUE(progress.isFinished());
    EXPECT_EQ(progress.getCurrentVoltage(), "12 kV");
    EXPECT_EQ(progress.getHintObject().value("text").toString(), "check");

    const DacUtils::DacProgressInformation copy(progress);
    EXPECT_EQ(copy.getPreviousVoltage(), "10 kV");
    EXPECT_TRUE(copy.isRunning());

    progress.parseProgressInformation(R"({"current_shot": 1, "number_of_shots": 3})");
    EXPECT_TRUE(progress.hasNextShot());
    EXPECT_FALSE(progress.isFinished());
    // A report without a hint keeps the flag off but the earlier hint object stored.
    EXPECT_FALSE(progress.hasHint());

    progress.parseProgressInformation(R"({"current_shot": 0, "number_of_shots": 0,
                                           "previous_voltage": "11 kV"})");
    EXPECT_FALSE(progress.hasCurrentShot());
    EXPECT_FALSE(progress.hasNextShot());

    progress.reset();
    EXPECT_FALSE(progress.isRunning());
    progress.setRunning(true);
    EXPECT_EQ(progress.getPreviousVoltage(), "11 kV");
    EXPECT_EQ(progress.getNumberOfShots(), 0);
}

TEST(DacProgress, TextThatIsNoJsonObjectIsAnInvalidRecordNeverAFileName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("progress.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"current_shot": 2, "number_of_shots": 4})");
    file.close();

    for (const QString &text : {path, QStringLiteral("{broken"), QStringLiteral("[1]")}) {
        SCOPED_TRACE(text.toStdString());
        Testing::LogCapture capture;
        DacUtils::DacProgressInformation progress;
        progress.setRunning(true);
        progress.parseProgressInformation(text);
        EXPECT_FALSE(progress.isValid());
        EXPECT_EQ(progress.getNumberOfShots(), 0);
        EXPECT_TRUE(capture.contains("the progress is not a JSON object"));
    }
}

} // namespace
} // namespace TrastorTests
