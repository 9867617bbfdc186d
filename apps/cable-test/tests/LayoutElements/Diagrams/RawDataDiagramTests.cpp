// The raw-data element with the diagram module: the raw data of the fake test set requested and
// drawn, the request's progress and outcome, several devices, minimum and maximum of the curves,
// clearing and the spectrum, on the step-type cases' device and on devices scripted by the test.
#include "OverTimeTestSupport.h"

#include <LayoutElements/Diagrams/RawDataDiagram.h>

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Shared/Helpers/Helpers.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QtMath>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace PellwickOverTimeTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using LayoutElements::Diagrams::RawDataDiagram;

// The icons of the request state, as the cases below expect them: grey before a request and after
// clearing, orange while busy, red after a failure and green when finished.
const QString cRawDataGreen = QStringLiteral(":/Pellwick/Resources/activated.png");
const QString cRawDataOrange = QStringLiteral(":/Pellwick/Resources/activated_orange.png");
const QString cRawDataRed = QStringLiteral(":/Pellwick/Resources/activated_red.png");
const QString cRawDataGrey = QStringLiteral(":/Pellwick/Resources/deactivated.png");

bool ShowsStatus(const RawDataDiagram &element, const QString &resource)
{
    // Asks for the pixmap by value, so a label without one gives a null pixmap instead of a null
    // pointer.
    const QPixmap shown =
        element.findChild<QLabel *>(QStringLiteral("lblStatus"))->pixmap(Qt::ReturnByValue);
    // Compares the pixels, as a pixmap does not know its resource. The null check comes first
    // because two null images compare equal, and a label without an icon would then match a
    // resource that failed to load.
    return !shown.isNull() && shown.toImage() == QPixmap(resource).toImage();
}

// Raw data with the PD and test-voltage samples; a channel without samples is left out.
QVariant RawDataValue(const QVector<qint32> &pd, const QVector<qint32> &tv = {})
{
    auto rawData = std::make_shared<DacRawDataV1>();
    // The spectrum case relies on this rate: its first frequency is 105e6 / 1024.
    rawData->set(QStringLiteral("SampleRate"), 105e6);
    for (const auto &[name, samples] : {std::pair{"SamplesPd", pd}, std::pair{"SamplesTv", tv}}) {
        // Leaving the channel out, rather than storing an empty one, lets a case test a curve that
        // has no data at all.
        if (samples.isEmpty())
            continue;
        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 information;
        information.setSampleData(samples);
        rawData->set(QLatin1String(name), QVariant::fromValue(information));
    }
    return QVariant::fromValue(CommonDRELM::Entries::Results::Space2D::DacRawDataV1Ptr(rawData));
}

// The period refers to 1024 samples whatever the count is, so the peak falls on the given bin of a
// transform of that length. Bin 100, for example, repeats every 10.24 samples.
QVector<qint32> Sine(int count, int bin, double amplitude)
{
    QVector<qint32> samples(count);
    for (int index = 0; index < count; ++index)
        samples[index] = qRound(amplitude * std::sin(2.0 * M_PI * bin * index / 1024.0));
    return samples;
}

// The request written for the device, as JSON.
QJsonObject WrittenRequest(const CommonDRELM::Devices::DeviceRequestResponseProvider &provider)
{
    // Something other than a JSON object gives an empty object here, which never equals an
    // expected request with an id, so callers can poll until it has been written.
    return Shared::ConvertVariantToJsonDocument(
               Read(provider.getRequestPathForParameter(QStringLiteral("retrieve_data"))))
        .object();
}

// A device scripted by the test: its raw-data entry and, when asked, its request/response
// provider.
class ScriptedRawData : public LiveViewCase
{
protected:
    ScriptedRawData() : LiveViewCase("RAW") {}
    void SetUp() override
    {
        // The serial comes from the base class and names the raw-data entry, so the entry can be
        // made only after this call has succeeded.
        LiveViewCase::SetUp();
        if (HasFatalFailure())
            return;
        rawData = EntryNamed<DacRawDataV1>(serial);
        ASSERT_TRUE(rawData);
    }
    std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider>
    publishProvider(const QString &device)
    {
        auto provider = std::make_shared<CommonDRELM::Devices::DeviceRequestResponseProvider>(
            Device()->context, device, QMap<QString, QString>());
        // The parameter is set up before the provider is published, so whoever finds it at the
        // path can already send retrieve_data requests.
        provider->initializeDeviceParameter({{"retrieve_data", QVariant()}}, QString());
        EXPECT_TRUE(Write(DevicePath(device, {"request_response_provider"}),
                          QVariant::fromValue(provider)));
        // Kept for the whole case, so that a test can read back the request that each device
        // received.
        providers.append(provider);
        return provider;
    }
    std::unique_ptr<RawDataDiagram> show(const QJsonObject &options,
                                         const QString &id = QStringLiteral("RawData"))
    {
        return MakeElement<RawDataDiagram>(id, options, QSize(640, 420));
    }
    // The curves of the scope diagram once they draw samples of the counts.
    static QList<QwtPlotCurve *> scopeCurves(const RawDataDiagram &element, int pdSamples,
                                             int tvSamples = 0)
    {
        // Waits until the first curve (PD) and the second (test voltage) hold the given numbers of
        // samples. The curve pointers are taken once before the wait, so the diagram must not be
        // replaced while it runs.
        const QList<QwtPlot *> plots = PlotsIn(element, QStringLiteral("layoutPdChannelDiagram"));
        EXPECT_EQ(plots.size(), 1);
        if (plots.isEmpty())
            return {};
        const QList<QwtPlotCurve *> curves = CurvesOf(*plots.first());
        // The count of two is tested first, which keeps at(0) and at(1) in range on every poll.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return curves.size() == 2 && int(curves.at(0)->dataSize()) == pdSamples &&
                   int(curves.at(1)->dataSize()) == tvSamples;
        }));
        return curves;
    }
    static void click(const RawDataDiagram &element, const char *button)
    {
        // click() runs the connected slots of the element before it returns, so a test may look at
        // their direct effects on the next line.
        element.findChild<QPushButton *>(QLatin1String(button))->click();
    }
    static QString minMaxText(const RawDataDiagram &element)
    {
        return element.findChild<QLabel *>(QStringLiteral("lblMinMax"))->text();
    }

    EntryPtr rawData;
    QList<std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider>> providers;
};

TEST_F(ScriptedRawData, ResponsesOfTheRequestShowProgressAndOutcome)
{
    // Published before the element is made, so the request of the click below finds its device.
    publishProvider(serial);
    const auto element = show({{"serial_number", serial}});
    ASSERT_TRUE(element);
    auto *bar = element->findChild<QProgressBar *>(QStringLiteral("pbPending"));
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(ShowsStatus(*element, cRawDataGrey));
    click(*element, "btnRequestData");
    // The click creates the id. Responses are matched against it, so it has to be read after the
    // click.
    const QString id = element->requestId();
    ASSERT_FALSE(id.isEmpty());

    // Calls the slot by its name with compact JSON, as a device response would arrive. The element
    // lives in this thread, so the call is direct and the checks can follow without waiting.
    const auto respond = [&](const QJsonObject &response) {
        QMetaObject::invokeMethod(element.get(), "onNewRawDataAvailable",
                                  Q_ARG(QString, QString::fromUtf8(QJsonDocument(response).toJson(
                                                     QJsonDocument::Compact))));
    };
    // Progress 0 and 1 keep the bar hidden with a maximum of 1. From 2 on it is shown with a
    // maximum one above the progress, such as 5 of 6, so it never looks complete while busy. The
    // repeated 2 shows that the same report twice does not raise the maximum again.
    const struct
    {
        int progress;
        bool shown;
        int maximum;
        int value;
    } busy[] = {
        {0, false, 1, 1}, {1, false, 1, 1}, {2, true, 3, 2}, {2, true, 3, 2}, {5, true, 6, 5}};
    for (const auto &row : busy) {
        SCOPED_TRACE(row.progress);
        respond({{"id", id}, {"status", "busy"}, {"progress", row.progress}});
        EXPECT_EQ(!bar->isHidden(), row.shown);
        EXPECT_EQ(bar->maximum(), row.maximum);
        // The value matters only on a visible bar, so it is not compared for the hidden rows.
        if (row.shown) {
            EXPECT_EQ(bar->value(), row.value);
        }
        EXPECT_TRUE(ShowsStatus(*element, cRawDataOrange));
    }
    LiveViewScreenshot(*element, QStringLiteral("raw_data_busy"));

    // The answer to an earlier request changes nothing.
    respond({{"id", "{an-earlier-request}"}, {"status", "failed"}});
    // The id is right but the status is missing. The response is ignored as a whole, so the bar
    // stays at 5 and not at 7.
    respond({{"id", id}, {"progress", 7}});
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->value(), 5);
    EXPECT_TRUE(ShowsStatus(*element, cRawDataOrange));

    respond({{"id", id}, {"status", "failed"}});
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(ShowsStatus(*element, cRawDataRed));
    // A failure does not close the request: a later response with the same id is still accepted
    // and turns the icon green.
    respond({{"id", id}, {"status", "finished"}});
    EXPECT_TRUE(ShowsStatus(*element, cRawDataGreen));
}

TEST_F(ScriptedRawData, EveryDeviceOfTheOptionsGetsTheSameRequest)
{
    const QString a = serial + QStringLiteral("_A");
    const QString b = serial + QStringLiteral("_B");
    const QString c = serial + QStringLiteral("_C");
    // Empty parts between the semicolons are dropped and the single serial number goes behind the
    // list, so ";A;;B;" with C gives A, B, C.
    const auto element =
        show({{"serial_numbers", QStringLiteral(";%1;;%2;").arg(a, b)}, {"serial_number", c}});
    ASSERT_TRUE(element);
    EXPECT_EQ(element->serialNumbers(), (QStringList{a, b, c}));
    // The devices appear after the element: each request looks for them again.
    for (const QString &device : {a, b, c})
        publishProvider(device);
    click(*element, "btnRequestData");
    // All three providers must hold an object with just the id of the one click, because the
    // responses of the devices are matched against that same id.
    for (const auto &provider : qAsConst(providers))
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return WrittenRequest(*provider) == QJsonObject{{"id", element->requestId()}};
        })) << provider->getDeviceIdentification().toStdString();
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Read(DevicePath(a, {"enable_correction"})).isValid();
    })) << "the correction follows the check box once the device is there";
}

TEST_F(ScriptedRawData, ShotDataShowsTheDiagramOnly)
{
    publishProvider(serial);
    // The order of the rows matters. Nothing removes enable_correction from the device once the
    // full element has written it, so the row that expects it to be missing has to come first.
    const struct
    {
        const char *id;
        bool full;
    } rows[] = {{"ShotData", false}, {"RawData", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.id);
        const auto element = show({{"serial_number", serial}}, QLatin1String(row.id));
        ASSERT_TRUE(element);
        // Tests isHidden, the widget's own flag, so the result does not depend on whether its
        // parents are visible.
        for (const char *controls : {"widgetDataRequestControls", "widgetMinMaxControls"})
            EXPECT_EQ(!element->findChild<QWidget *>(QLatin1String(controls))->isHidden(),
                      row.full);
        EXPECT_EQ(PlotsIn(*element, QStringLiteral("layoutPdChannelDiagram")).size(), 1);
        EXPECT_EQ(PlotsIn(*element, QStringLiteral("verticalLayoutFftDiagram")).size(),
                  row.full ? 1 : 0);
        // Written for the full element only; the earlier row made none.
        EXPECT_EQ(Testing::WaitUntil(
                      [&] { return Read(DevicePath(serial, {"enable_correction"})).isValid(); },
                      row.full ? 5000 : 0),
                  row.full);
    }
}

TEST_F(ScriptedRawData, MinimaAndMaximaOfTheCurvesThenClearing)
{
    // The extremes occur twice, which fixes the rule for ties: the first one wins, giving -1 at
    // index 1 and 5 at index 2, with a peak-to-peak value of 5 - (-1) = 6. There are no
    // test-voltage samples, so that curve adds no line to the text.
    ASSERT_FALSE(AppendValue(rawData, RawDataValue({3, -1, 5, -1, 5})).isEmpty());
    const auto element = show({{"serial_number", serial}, {"diagram_id", ""}});
    ASSERT_TRUE(element);
    // The button evaluates the curves as drawn, so the five samples must have reached the plot
    // before it is clicked.
    ASSERT_EQ(scopeCurves(*element, 5).size(), 2);
    click(*element, "btnRefreshMinMax");
    EXPECT_EQ(minMaxText(*element), QStringLiteral("PD data (1.0, -1.0) - (2.0, 5.0) pp: 6.0\r\n"));
    LiveViewScreenshot(*element, QStringLiteral("raw_data_min_max"));

    click(*element, "btnClearDiagram");
    EXPECT_TRUE(minMaxText(*element).isEmpty());
    EXPECT_TRUE(ShowsStatus(*element, cRawDataGrey));
    // Waits until both curves are empty; otherwise the next click could still evaluate the old
    // samples.
    scopeCurves(*element, 0);
    click(*element, "btnRefreshMinMax");
    EXPECT_TRUE(minMaxText(*element).isEmpty()) << "curves without samples are left out";
}

TEST_F(ScriptedRawData, SpectrumOfTheLastCurveGoesToTheFftEntry)
{
    // A spectrum has 2 * 511 = 1022 values, and the text gets one line per evaluated curve. The
    // peak is at bin 100 in the first row because the second curve is the last one; bin 50 would
    // mean that the first was used. A peakBin of -1 marks a row without a peak, and three samples
    // are too few for a spectrum.
    const struct
    {
        const char *name;
        QVector<qint32> pd;
        QVector<qint32> tv;
        int values;
        int lines;
        int peakBin;
    } rows[] = {
        {"two curves of 1000 samples", Sine(1000, 50, 1000.0), Sine(1000, 100, 2000.0), 1022, 2,
         100},
        {"a silent curve", QVector<qint32>(1000, 0), {}, 1022, 1, -1},
        {"no curve of 4 samples", {1, 2, 3}, {}, 0, 0, -1},
    };
    // The entry is looked up again on each poll because it may not exist before the first click;
    // NewestValue turns a missing one into an empty vector.
    const auto fftEntry = [] {
        return Utilities::GetAppDataRepositoryInterface()
            ->getDataEntryInterface()
            ->getDataEntryByName(QStringLiteral("drelm_dac_shot_reflection_fft"),
                                 QStringLiteral("debug_fft"));
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(AppendValue(rawData, RawDataValue(row.pd, row.tv)).isEmpty());
        const auto element = show({{"serial_number", serial}});
        ASSERT_TRUE(element);
        // The spectrum is computed from the curves, so the click has to wait for the samples of
        // this row.
        scopeCurves(*element, row.pd.size(), row.tv.size());
        auto *fft = element->findChild<QPushButton *>(QStringLiteral("btnFft"));
        fft->click();
        EXPECT_EQ(element->findChild<QStackedWidget *>()->currentWidget()->objectName(),
                  QStringLiteral("pageFftDiagram"));
        // The element is appended without waiting: the row's spectrum, told by its size and peak.
        const auto peakOf = [](const QVector<double> &spectrum) {
            // The percentages start at index 511, behind the frequencies. A shorter vector has
            // none and counts as having no peak.
            return spectrum.size() < 1022
                       ? 0.0
                       : *std::max_element(spectrum.begin() + 511, spectrum.end());
        };
        QVector<double> values;
        EXPECT_TRUE(Testing::WaitUntil([&] {
            values = NewestValue(fftEntry()).value<QVector<double>>();
            // The entry keeps the spectra of earlier rows, so size and peak together must tell
            // them apart. The silent row has 1022 values like the first, but no peak above 0; the
            // third has to replace those by an empty spectrum.
            return values.size() == row.values && (peakOf(values) > 0.0) == (row.peakBin > 0);
        }));
        ASSERT_EQ(values.size(), row.values);
        EXPECT_EQ(minMaxText(*element).count(QStringLiteral("\r\n")), row.lines);
        if (row.values > 0) {
            // 511 frequencies of the bins 1 to 511 of 1024 at 105 MHz, then their percentages.
            EXPECT_DOUBLE_EQ(values.at(0), 105e6 / 1024.0);
            EXPECT_DOUBLE_EQ(values.at(510), 511 * 105e6 / 1024.0);
            // Index 0 of this part belongs to bin 1, since the constant component is left out.
            // That is why 1 is added when the peak is compared with its bin: index 99 is bin 100.
            const QVector<double> percent = values.mid(511);
            const auto peak = std::max_element(percent.begin(), percent.end());
            // Scaling to percent divides by the highest line, which is 0 for the silent curve;
            // each value must stay finite in that case too.
            for (const double value : percent)
                EXPECT_TRUE(std::isfinite(value));
            if (row.peakBin > 0) {
                EXPECT_DOUBLE_EQ(*peak, 100.0);
                EXPECT_EQ(int(peak - percent.begin()) + 1, row.peakBin) << "the second curve's";
                EXPECT_TRUE(
                    minMaxText(*element).startsWith(QStringLiteral("FFT PD data: peakPower=")));
            } else {
                EXPECT_DOUBLE_EQ(*peak, 0.0) << "a spectrum of zeros stays unscaled";
            }
        }
        // The same button leads back to the raw data, so a second click must restore the first
        // page.
        fft->click();
        EXPECT_EQ(element->findChild<QStackedWidget *>()->currentWidget()->objectName(),
                  QStringLiteral("pageRawDataDiagram"));
    }
}

// A repeated report of the repository replaces the diagrams.
TEST_F(ScriptedRawData, RepeatedRepositoryReportReplacesTheDiagrams)
{
    const auto element = show({{"serial_number", serial}});
    ASSERT_TRUE(element);
    const QList<QwtPlot *> first = PlotsIn(*element, QStringLiteral("layoutPdChannelDiagram"));
    ASSERT_EQ(first.size(), 1);
    // Tracks the first plot so that its release can be observed after the diagrams have been
    // replaced.
    const QPointer<QwtPlot> firstPlot = first.first();
    // Calls the slot by name with the Created status, as if the repository had been reported a
    // second time to an element that already has its diagrams.
    QMetaObject::invokeMethod(element.get(), "onDiagramRepositoryCreated",
                              Q_ARG(Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus,
                                    Utilities::Diagrams::DiagramRepositoryMonitor::Created));
    const QList<QwtPlot *> second = PlotsIn(*element, QStringLiteral("layoutPdChannelDiagram"));
    // One plot per layout, not two: the old diagram must leave its layout when the new one is put
    // in.
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(second.first(), firstPlot.data());
    EXPECT_EQ(PlotsIn(*element, QStringLiteral("verticalLayoutFftDiagram")).size(), 1);
    EXPECT_TRUE(DeletedLater(firstPlot.data())) << "the first diagram is released";
}

// The raw data of the fake test set's shot, fetched by the device's retrieval loop.
class FakeSetRawData : public PellwickStepTypeTests::ShotRunCase
{};

TEST_F(FakeSetRawData, RequestDataDrawsTheSamplesOfTheShot)
{
    // This fixture does not derive from LiveViewCase, so the context has to be prepared here
    // before the element is made.
    ASSERT_TRUE(LiveViewContext());
    Testing::FakeTestSet::Shot shot;
    shot.samples = 2000;
    Device()->testSet->setShot(shot);
    // Puts a single PD value of 1234 at sample 700, which gives the PD curve a shape that can be
    // predicted exactly.
    Device()->testSet->setMeasurementPdPeak(1234, 700);
    const auto element = MakeElement<RawDataDiagram>(
        QStringLiteral("RawData"),
        {{"serial_number", Device()->identification}, {"diagram_id", "DrelmDacScopeDataDiagram"}},
        QSize(640, 420));
    ASSERT_TRUE(element);
    element->findChild<QPushButton *>(QStringLiteral("btnRequestData"))->click();
    // The samples pass through the device's own retrieval loop here and not through a scripted
    // entry, hence the long limit of 30000 ms.
    ASSERT_TRUE(Testing::WaitUntil([&] { return ShowsStatus(*element, cRawDataGreen); }, 30000));

    QVector<double> pd(shot.samples, 0.0);
    pd[700] = 1234;
    QVector<double> tv;
    // Rebuilds the test voltage as a damped sine from the parameters of the shot. Each value is
    // rounded first and then limited to the range of 16 bits, -32768 to 32767.
    for (int index = 0; index < shot.samples; ++index) {
        const double t = index / shot.sampleRateHz;
        tv.append(qBound(-32768.0,
                         std::round(shot.amplitude * std::exp(-shot.decayPerSecond * t) *
                                    std::sin(2.0 * M_PI * shot.frequencyHz * t)),
                         32767.0));
    }
    const QList<QwtPlot *> plots = PlotsIn(*element, QStringLiteral("layoutPdChannelDiagram"));
    ASSERT_EQ(plots.size(), 1);
    const QList<QwtPlotCurve *> curves = CurvesOf(*plots.first());
    ASSERT_EQ(curves.size(), 2);
    // The expected samples are whole numbers, so the doubles can be compared for equality without
    // a tolerance. The wait is needed because the green icon may appear before the curves are
    // filled.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return YValues(*curves.at(0)) == pd && YValues(*curves.at(1)) == tv;
    })) << YValues(*curves.at(0)).size()
        << " " << YValues(*curves.at(1)).size();
    EXPECT_TRUE(element->findChild<QProgressBar *>(QStringLiteral("pbPending"))->isHidden());
    EXPECT_FALSE(Read(DevicePath(Device()->identification, {"enable_correction"})).toBool());
    LiveViewScreenshot(*element, QStringLiteral("raw_data_of_the_test_set"));
    // The test set belongs to the shared device, so the peak is taken away again for the cases
    // that follow.
    Device()->testSet->setMeasurementPdPeak(0, -1);
}

} // namespace
} // namespace PellwickOverTimeTests
