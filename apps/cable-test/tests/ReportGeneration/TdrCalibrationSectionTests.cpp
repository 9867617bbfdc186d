// The TDR calibration section on opened tests: the calibration selected in the analysis gives
// attenuation and relative magnitude, the cable its velocity, and the calibration's samples the
// length axis of the section's own diagram, which lives until the section's next run.
#include "ReportGeneratorTestSupport.h"

#include <ReportGeneration/Generators/TDRCalibrationResultSectionGenerator.h>

#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QPointer>

namespace ReportGeneratorTests {
namespace {

using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using ReportGeneration::Generators::TDRCalibrationResultSectionGenerator;

// Drives the section generator against a real opened test and compares the report parameters, the
// recorded diagram creation and the stored axis attributes with expected values. A test first
// calls openWith(), which builds the section, then stores and selects a calibration, and then
// calls generate(), which reads that selection anew in each run. The recorder gives the instance
// id of the diagram just created, and from it axisPath() finds the limits written for it. The
// report and the information source are shared by fixture and section, so both have to outlive the
// section.
const QString TdrDiagram = QStringLiteral("DrelmAnalysisTdrCalibrationDiagram");

// Builds the expected text of a parameter: the description of the property, a colon and the value.
// The description is read from the entry itself, so the tests do not depend on its wording.
QString Label(const CommonDRELM::DataEntry &entry, const char *property, const QString &text)
{
    return entry.getProperty(QLatin1String(property)).getDescription() + QStringLiteral(": ") +
           text;
}

class TdrCalibrationSectionTest : public ReportTestBase
{
protected:
    void SetUp() override
    {
        ReportTestBase::SetUp();
        // A fatal failure inside a helper only returns from that helper, so the macro is needed to
        // end the set-up here as well.
        ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    }
    void TearDown() override
    {
        // Destroyed by hand, since the member would otherwise live on past the base class's
        // TearDown() and be released only with the fixture.
        section.reset();
        ReportTestBase::TearDown();
    }

    // A calibration of the gain index, saturation, sample rate and count of samples; its uuid.
    QString storeCalibration(const QVariant &gain, const double saturation,
                             const double sampleRate = 105e6, const int count = 100)
    {
        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 samples;
        // The samples are all zero because only their number matters here: it sets the length that
        // the axis has to cover.
        samples.setSampleData(QVector<qint32>(count, 0));
        DacTdrCalibrationV1 calibration;
        calibration.set(QStringLiteral("CalibrationData"), QVariant::fromValue(samples));
        calibration.set(QStringLiteral("SampleRate"), sampleRate);
        calibration.set(QStringLiteral("Gain"), gain);
        calibration.set(QStringLiteral("Saturation"), saturation);
        const EntryPtr entry = Analysis::utils::getOrCreateStorageEntry<DacTdrCalibrationV1>(
            AppData(), storage, 0, Bramlet::AppData::LoadNoData);
        // An EXPECT, not an ASSERT: the fatal macros return without a value and cannot be used in
        // a function that returns a string. The next statement therefore handles the null entry
        // itself and returns an empty uuid, which selects no calibration.
        EXPECT_TRUE(entry);
        return entry ? entry->getManipulationInterface()->appendDataElement(
                           quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                           QVariant::fromValue(calibration), Bramlet::Notification::PostCreate)
                     : QString();
    }
    // Opens a DAC test of the cable, with core L1 viewed in the analysis.
    void openWith(const std::optional<CableV1> &cable)
    {
        ReportTest stored;
        stored.cable = cable;
        ASSERT_NO_FATAL_FAILURE(openStored(stored));
        // The phase texts in the tests below expect this core.
        ASSERT_NO_FATAL_FAILURE(setInstanceValue({"cable_core_name"}, QStringLiteral("L1")));
        // The member was first filled when the fixture was constructed, before any test was open,
        // so it is taken again before the section is made on it.
        information_ = source();
        section = std::make_unique<TDRCalibrationResultSectionGenerator>(
            &report, &information_, QStringLiteral("tdrCalibration"), nullptr);
    }
    // Takes effect at the next generate(). An empty uuid clears the selection.
    void select(const QString &uuid) { setInstanceValue({"selected_tdr_calibration_uuid"}, uuid); }
    // Path of one limit, "minimum" or "maximum", of the top axis of a single diagram instance. The
    // instance id has to come from lastCreation(), as a run creates its own instance.
    QString axisPath(const QString &instanceId, const char *limit) const
    {
        return modulesPath(
            {"diagrams", "instances", TdrDiagram, instanceId, "axes", "top", QLatin1String(limit)});
    }
    // Reads a parameter by its suffix, since the section puts its own name in front: "Gain" is
    // found as "tdrCalibrationGain".
    QString text(const char *suffix) const
    {
        return parameter(report, QStringLiteral("tdrCalibration") + QLatin1String(suffix));
    }

    // Declared before the section, as is the information source, so that both are destroyed after
    // the section that was given their addresses.
    NCReport report;
    ReportGeneration::ReportInformationSource information_ = source();
    std::unique_ptr<TDRCalibrationResultSectionGenerator> section;
};

TEST_F(TdrCalibrationSectionTest, AttenuationAndRelativeMagnitudeOfTheSelectedCalibration)
{
    ASSERT_NO_FATAL_FAILURE(openWith(TestCable(500.0)));
    // Index 11 is the zero point and 9 lies two steps of 6 dB below it, at - 12 dB. The index -3
    // gives - 66 dB, which is eleven such steps and so the place of index 0: a negative index goes
    // no lower. The saturation is already in percent and is rounded to one decimal, 45.26 to 45.3
    // %.
    const struct
    {
        QVariant gain;
        double saturation;
        QString attenuation;
        QString magnitude;
    } cases[] = {
        {9u, 45.26, "- 12 dB", "45.3 %"}, {11u, 100.0, "+ 0 dB", "100.0 %"},
        {12u, 0.0, "+ 4 dB", "0.0 %"},    {-3, 1.0, "- 66 dB", "1.0 %"},
        {20u, 1.0, "+ 22 dB", "1.0 %"},
    };
    const DacTdrCalibrationV1 labels;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.attenuation.toStdString());
        // Each row adds a calibration to the same test and reuses the same section, so a value
        // kept from the run before would fail the row.
        select(storeCalibration(row.gain, row.saturation));
        ASSERT_TRUE(section->generate()) << report.lastErrorMsg().toStdString();
        EXPECT_EQ(text("Gain"), Label(labels, "Gain", row.attenuation));
        EXPECT_EQ(text("RelativeMagnitude"), Label(labels, "Saturation", row.magnitude));
        EXPECT_EQ(text("Phase"), Label(CableV1(), "Cores", QStringLiteral("L1")));
    }
}

TEST_F(TdrCalibrationSectionTest, LengthAxisFitsTheCalibrationSamplesUntilTheNextRun)
{
    CableV1 cable = TestCable(500.0);
    cable.set(QStringLiteral("Velocity"), 160.0);
    ASSERT_NO_FATAL_FAILURE(openWith(cable));
    // 4096 samples at 105 MHz and a velocity of 160 give the axis limits checked below.
    select(storeCalibration(11u, 50.0, 105e6, 4096));
    Testing::LogCapture capture(false);
    ASSERT_TRUE(section->generate()) << report.lastErrorMsg().toStdString();

    const DiagramCreation creation = lastCreation(TdrDiagram);
    // The diagram gets the path of the selection, not the uuid itself.
    EXPECT_EQ(creation.placeholders.value(QStringLiteral("%CURRENTTDRCALIBRATIONUUIDPATH%")),
              instancePath({"selected_tdr_calibration_uuid"}));
    // The key is a piece of the specification's own text, so this placeholder switches the direct
    // refresh off for the diagram in the report.
    EXPECT_EQ(creation.placeholders.value(QStringLiteral("\"direct_refresh\": true")),
              QStringLiteral("\"direct_refresh\": false"));
    const QString minimum = axisPath(creation.instanceId, "minimum");
    const QString maximum = axisPath(creation.instanceId, "maximum");
    // Both have to exist now, or their absence after the next run would prove nothing.
    ASSERT_TRUE(PellwickTests::Exists(minimum) && PellwickTests::Exists(maximum));
    // One sample spans 160e6 / (2 * 105e6) = 0.7619, halved for the way there and back. The axis
    // starts 50 samples before zero, at -38.1, and ends 4096 - 50 = 4046 samples after it, at
    // 3082.7. The tolerance is far below one sample, so a count wrong by one fails.
    EXPECT_NEAR(PellwickTests::Read(minimum).toDouble(), -38.1, 0.05);
    EXPECT_NEAR(PellwickTests::Read(maximum).toDouble(), 3082.7, 0.05);

    // The expected velocity is converted with a named converter instead of being spelled out,
    // which leaves unit and number format to the converter.
    const auto velocity = Utilities::Conversion::NamedConverter(
        context, QStringLiteral("DrelmTdrVelocityConversion"), [] { return QLocale(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    EXPECT_EQ(text("Velocity"), Label(cable, "Velocity", velocity.convertValue(160.0)));

    // One row, without phase, holding the diagram's plot, which stays until the next run.
    auto *source = section->getDataSource();
    EXPECT_EQ(source->id(), QStringLiteral("tdrCalibrationDS"));
    ASSERT_EQ(source->rows.size(), 1);
    ASSERT_TRUE(source->open());
    bool ok = false;
    // Column 0 is the phase: a valid column with an empty text, so ok stays true.
    EXPECT_EQ(source->value(0, &ok), QVariant(QString()));
    EXPECT_TRUE(ok);
    // The guarded pointer turns null when the plot is deleted, which the checks below rely on.
    const QPointer<QwtPlot> plot =
        source->value(QStringLiteral("tdrCalibrationPlot"), &ok).value<QwtPlot *>();
    ASSERT_TRUE(plot);
    EXPECT_TRUE(plot->autoFillBackground());
    // Column names are case-sensitive: a small c is enough to miss the column.
    EXPECT_EQ(source->columnIndexByName(QStringLiteral("tdrcalibrationPlot")), -1);
    source->close();
    // Carries out pending deleteLater() calls at once. Had close() scheduled the plot for
    // deletion, it would be gone on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plot);

    // The next run releases the diagram and the attributes written for it.
    select(QString());
    ASSERT_TRUE(section->generate());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Testing::WaitUntil([&] { return plot.isNull(); }, cWaitMilliseconds));
    EXPECT_FALSE(PellwickTests::Exists(minimum));
    EXPECT_FALSE(PellwickTests::Exists(maximum));
}

TEST_F(TdrCalibrationSectionTest, WithoutCalibrationTheValuesAreNotAvailableAndNoAxisIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(openWith(TestCable(500.0)));
    // Nothing selected and a uuid that no stored calibration has must end alike.
    for (const QString &selection : {QString(), QStringLiteral("{no-such-calibration}")}) {
        SCOPED_TRACE(selection.toStdString());
        select(selection);
        ASSERT_TRUE(section->generate());
        const DacTdrCalibrationV1 labels;
        EXPECT_EQ(text("Gain"), Label(labels, "Gain", QStringLiteral("n/a")));
        EXPECT_EQ(text("RelativeMagnitude"), Label(labels, "Saturation", QStringLiteral("n/a")));
        EXPECT_EQ(text("Phase"), Label(CableV1(), "Cores", QStringLiteral("L1")));
        // The diagram is still drawn, on the fixed length range of its specification.
        EXPECT_EQ(section->getDataSource()->rows.size(), 1);
        const QString instance = lastCreation(TdrDiagram).instanceId;
        // A missing attribute gives -1, which is neither expected limit. Reading it as a number
        // could give 0 and pass for the minimum.
        const auto limit = [&](const char *name) {
            const QString found = axisPath(instance, name);
            return PellwickTests::Exists(found) ? PellwickTests::Read(found).toDouble() : -1.0;
        };
        EXPECT_EQ(limit("minimum"), 0.0);
        EXPECT_EQ(limit("maximum"), 1000.0);
    }
}

TEST_F(TdrCalibrationSectionTest, WithoutCableTheVelocityIsNotAvailable)
{
    // No calibration is selected either, yet the run succeeds: a missing cable costs only the
    // velocity text.
    ASSERT_NO_FATAL_FAILURE(openWith(std::nullopt));
    ASSERT_TRUE(section->generate());
    EXPECT_EQ(text("Velocity"), Label(CableV1(), "Velocity", QStringLiteral("n/a")));
}

TEST_F(TdrCalibrationSectionTest, WithoutAnalysisTheSectionFailsWithAWarning)
{
    // openWith() is not called, so the fixture's section is null and the information source is
    // still the one from construction, without an analysis.
    TDRCalibrationResultSectionGenerator lonely(&report, &information_,
                                                QStringLiteral("tdrCalibration"), nullptr);
    Testing::LogCapture capture;
    EXPECT_FALSE(lonely.generate());
    EXPECT_TRUE(warned(capture, QStringLiteral("TDRCalibrationResultSectionGenerator::"
                                               "generateDetail() failed to get analysis visitor")));
    // The parameter is not set at all, unlike the "n/a" of a run that had an analysis but no
    // calibration.
    EXPECT_FALSE(report.parameter(QStringLiteral("tdrCalibrationGain")).isValid());
}

} // namespace
} // namespace ReportGeneratorTests
