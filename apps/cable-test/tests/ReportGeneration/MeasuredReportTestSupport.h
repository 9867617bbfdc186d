#pragma once

// A measured test as the analysis screen makes it: shots with their environment, analysed by the
// module's own calculators, the generator driven through its form's buttons, and the plots' data
// noted as they were rendered.
#include "ReportGeneratorTestSupport.h"

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/Generators/ReportGenerator.h>
#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>
#include <RichTextEditor/MRichTextEdit.h>

#include <Tasks/DacShotAnalysisTask.h>

#include <Analysis/Calculators/DacPatternCalculator.h>

#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <Testing/SyntheticShots.h>

#include <QDeadlineTimer>
#include <QFontMetricsF>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>

#include <qwt_plot_item.h>
#include <qwt_point_3d.h>
#include <qwt_samples.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_map.h>
#include <qwt_series_store.h>
#include <qwt_text.h>

namespace ReportGeneratorTests {

using ReportGeneration::Generators::ReportGenerator;
using DiagramPtr = Shared::Diagrams::Interfaces::DiagramInterfacePtr;

// What a plot showed when it was painted: per series its points and whether they lay within
// the series' axes.
struct PaintedPlot
{
    QString specification;
    int points = 0;
    QStringList outside;
    QStringList overlapping;
    // The record of the top and right axes' labels alone.
    bool labelsOnly = false;
    // Where the ends of the bottom axis were painted, in the painter's units.
    double bottomFrom = 0.0;
    double bottomTo = 0.0;
    // The scale of the probe's vertical axis as printed: a live diagram may scale its axes anew
    // after the print.
    QwtInterval vertical;
};

// Drawn last on the plot it is attached to, for its two axes: notes what the plot's series show
// at that moment and where the labels of its axes are printed.
class PaintProbe : public QwtPlotItem
{
public:
    PaintProbe(const QString &specification, QList<PaintedPlot> &painted, int xAxis, int yAxis)
        : specification(specification), painted(painted)
    {
        setZ(1e9);
        setItemAttribute(QwtPlotItem::Legend, false);
        setAxes(xAxis, yAxis);
    }

    // The labels of an enabled axis that the print sets over one another, along the axis. The
    // plot renderer lays the plot out in the plot's own pixels and scales that to the page.
    QStringList overlappingLabels(int axis, const QwtScaleMap &map) const
    {
        QStringList found;
        if (!plot()->axisEnabled(axis))
            return found;
        const bool horizontal = axis == QwtPlot::xBottom || axis == QwtPlot::xTop;
        QList<QPair<double, double>> spans;
        for (const double tick : plot()->axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick)) {
            const QwtText label = plot()->axisScaleDraw(axis)->label(tick);
            if (label.isEmpty())
                continue;
            const QSizeF size = QFontMetricsF(label.font(), plot()).size(0, label.text());
            const double extent = horizontal ? size.width() : size.height();
            const double at = map.transform(tick);
            spans.append({at - extent / 2, at + extent / 2});
        }
        std::sort(spans.begin(), spans.end());
        for (int index = 1; index < spans.size(); ++index)
            if (spans.at(index).first < spans.at(index - 1).second)
                found << QStringLiteral("axis %1: %2 labels, %3 over %4")
                             .arg(axis)
                             .arg(spans.size())
                             .arg(index - 1)
                             .arg(index);
        return found;
    }

    void draw(QPainter *, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &) const override
    {
        PaintedPlot shown{specification, 0,         {}, {}, xAxis() != QwtPlot::xBottom,
                          xMap.p1(),     xMap.p2(), {}};
        shown.overlapping = overlappingLabels(xAxis(), xMap) + overlappingLabels(yAxis(), yMap);
        shown.vertical = QwtInterval(yMap.s1(), yMap.s2()).normalized();
        if (shown.labelsOnly) {
            painted << shown;
            return;
        }
        const auto within = [](const QwtInterval &axis, double from, double to) {
            const double slack = 1e-9 * std::max(1.0, std::abs(axis.width()));
            if (axis.width() <= 0.0)
                return false;
            return from >= axis.minValue() - slack && to <= axis.maxValue() + slack;
        };
        for (QwtPlotItem *item : plot()->itemList()) {
            const auto *series = dynamic_cast<QwtSeriesStore<QPointF> *>(item);
            if (!series || series->dataSize() == 0)
                continue;
            shown.points += int(series->dataSize());
            const QRectF data = qwtBoundingRect(*series->data());
            const QwtInterval x = plot()->axisInterval(item->xAxis());
            const QwtInterval y = plot()->axisInterval(item->yAxis());
            if (!within(x, data.left(), data.right()) || !within(y, data.top(), data.bottom()))
                shown.outside << QStringLiteral(
                                     "%1: data x %2..%3 y %4..%5, axes x %6..%7 y %8..%9")
                                     .arg(item->title().text())
                                     .arg(data.left())
                                     .arg(data.right())
                                     .arg(data.top())
                                     .arg(data.bottom())
                                     .arg(x.minValue())
                                     .arg(x.maxValue())
                                     .arg(y.minValue())
                                     .arg(y.maxValue());
        }
        painted << shown;
    }

private:
    QString specification;
    QList<PaintedPlot> &painted;
};

// Records the creations and keeps the diagrams made, to look at their plots after the run; every
// plot carries a probe of what it showed when painted.
class KeepingDiagramRepository : public AnalysisViewsTests::RecordingDiagramRepository
{
public:
    using RecordingDiagramRepository::RecordingDiagramRepository;

    DiagramPtr createDiagram(QWidget *parent, const QString &specificationId,
                             const QString &instanceId,
                             const QMap<QString, QString> &variables) override
    {
        if (onCreate)
            onCreate();
        const DiagramPtr diagram = RecordingDiagramRepository::createDiagram(
            parent, specificationId, instanceId, variables);
        if (diagram) {
            made.append({specificationId, diagram});
            if (QwtPlot *plot = diagram->getPlot()) {
                (new PaintProbe(specificationId, painted, QwtPlot::xBottom, QwtPlot::yLeft))
                    ->attach(plot);
                (new PaintProbe(specificationId, painted, QwtPlot::xTop, QwtPlot::yRight))
                    ->attach(plot);
            }
        }
        return diagram;
    }

    QList<QPair<QString, std::weak_ptr<Shared::Diagrams::Interfaces::DiagramInterface>>> made;
    QList<PaintedPlot> painted;
    // Called as a section asks for a diagram, inside the section's step.
    std::function<void()> onCreate;
};

// The 23.1 °C of every shot, as the temperature's unit specification prints it.
inline const QString MeasuredTemperature = QStringLiteral("23 °C - 23 °C (Ø 23 °C)");

// The number of points of every series of the plot.
inline int PlottedPoints(QwtPlot *plot)
{
    int points = 0;
    for (QwtPlotItem *item : plot->itemList()) {
        if (const auto *curve = dynamic_cast<QwtSeriesStore<QPointF> *>(item))
            points += int(curve->dataSize());
        else if (const auto *spectro = dynamic_cast<QwtSeriesStore<QwtPoint3D> *>(item))
            points += int(spectro->dataSize());
        else if (const auto *intervals = dynamic_cast<QwtSeriesStore<QwtIntervalSample> *>(item))
            points += int(intervals->dataSize());
    }
    return points;
}

class MeasuredTestReport : public ReportTestBase
{
protected:
    void SetUp() override
    {
        ReportTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadViewsModule());
        keeping = std::make_shared<KeepingDiagramRepository>(recorder);
        ASSERT_TRUE(Testing::WriteAttribute(
            AppConfig(), path(Shared::GuiContexts::Type(0), {"diagrams", "diagram_repository"}),
            QVariant::fromValue(
                Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr(keeping))));
        ASSERT_NO_FATAL_FAILURE(publishProgram(QStringLiteral("Ostrel")));
    }
    void TearDown() override
    {
        generator.reset();
        shotAnalysis.reset();
        pattern.reset();
        QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportTestBase::TearDown();
    }

    // One shot per temperature text the test set reported, on the cores of a three-core cable in
    // turn at rising voltages; of the amplitude's test voltage.
    static QList<ShotV1> MeasuredShots(
        const double amplitude = 8000.0,
        const QStringList &temperatures = QVector<QString>(6, QStringLiteral("23.1")).toList())
    {
        QList<ShotV1> shots;
        for (int index = 0; index < temperatures.size(); ++index) {
            Testing::SyntheticShotSpec spec;
            spec.amplitude = amplitude;
            spec.coreName = QStringLiteral("L%1").arg(index % 3 + 1);
            spec.targetVoltage = 10.0 + 2.0 * index;
            spec.pulses = {400 + 50 * index, 600, 800};
            ShotV1 shot = Testing::MakeSyntheticShot(spec);
            shot.set(QStringLiteral("CoreName"), spec.coreName);
            CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1 environment;
            environment.set(QStringLiteral("Temperature"), temperatures.at(index));
            environment.set(QStringLiteral("Humidity"), QStringLiteral("40"));
            environment.set(QStringLiteral("Pressure"), QStringLiteral("1013"));
            shot.set(QStringLiteral("Environment"), QVariant::fromValue(environment));
            shots << shot;
        }
        return shots;
    }

    // Opens the measured test of the mode, of a customer when a company is given, and analyses it
    // as the analysis screen does.
    void analyseMeasuredTest(const QList<ShotV1> &shots, const QString &company = QString(),
                             const QString &contactPerson = QString(),
                             const QString &mode = QStringLiteral("dac_mode"))
    {
        ReportTest stored;
        stored.mode = mode;
        stored.cable = CableWithCores(500.0, 3, {"L1", "L2", "L3"});
        stored.location = QStringLiteral("Harbour");
        stored.tester = QStringLiteral("Ada");
        stored.company = company;
        stored.contactPerson = contactPerson;
        stored.shots = shots;
        ASSERT_NO_FATAL_FAILURE(openStored(stored));
        pattern =
            std::make_unique<Analysis::Calculators::DacPatternCalculator>(context, name, nullptr);
        shotAnalysis = std::make_unique<Tasks::DacShotAnalysisTask>(context, name, nullptr);
        pattern->initialize();
        shotAnalysis->initialize();
        const QStringList uuids = analysis->getTestDataInformation().getShotUuids();
        ASSERT_EQ(uuids.size(), stored.shots.size());
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return std::all_of(uuids.cbegin(), uuids.cend(), [&](const QString &shot) {
                    return analysis->hasResultForShot(shot);
                });
            },
            cWaitMilliseconds));
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds));
        QCoreApplication::processEvents();
    }

    // The generator of the analysed test, as the overview makes it.
    void makeGenerator()
    {
        generator = std::make_unique<ReportGenerator>(context, name, QStringLiteral("header"),
                                                      QStringLiteral("footer"), nullptr);
        generator->setInformationSource(source());
    }
    // Clicks the form's button as the operator does (on the form of a new generator unless one
    // was made); false without a visible button of that name.
    bool click(const char *objectName)
    {
        if (!generator)
            makeGenerator();
        QWidget *form = generator->getEditorFormWidget();
        form->resize(800, 600);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        QPushButton *pressed = button(objectName);
        if (!pressed || !pressed->isVisible())
            return false;
        QTest::mouseClick(pressed, Qt::LeftButton);
        return true;
    }
    // Makes the report through the form's generate button; the PDF's path. A VLF test's report
    // is named "VLF Test Report", any other's "DAC Test Report".
    QString generate(Testing::LogCapture &capture, const QString &kind = QStringLiteral("DAC"))
    {
        if (!generator)
            makeGenerator();
        bool clicked = false;
        EXPECT_TRUE(Generated(*generator, [&] { clicked = click("generateButton"); }));
        EXPECT_TRUE(clicked);
        const QString name = QStringLiteral("%1 Test Report HAR002.pdf").arg(kind);
        const QString file =
            QDir(documents() + QStringLiteral("/Ulvo/DAC Analysis Reports")).filePath(name);
        EXPECT_TRUE(QFileInfo::exists(file)) << resultText().toStdString() << "\n"
                                             << warnings(capture).toStdString();
        EXPECT_EQ(resultText(), QStringLiteral("Generation of PDF %1 succeeded!").arg(name))
            << warnings(capture).toStdString();
        return file;
    }
    // The text after the label at the start of a line of the report.
    static QString Line(const QString &text, const QString &label)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^%1: (.*)$").arg(label),
                               QRegularExpression::MultilineOption)
                .match(text);
        return match.hasMatch() ? match.captured(1) : QStringLiteral("<missing>");
    }

    // A TDR calibration of the test, viewed in the analysis.
    void selectCalibration()
    {
        using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
        QVector<qint32> echo(4096, 0);
        for (int index = 0; index < echo.size(); ++index)
            echo[index] = qint32(2000.0 * std::sin(index / 40.0) * std::exp(-index / 1500.0));
        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 samples;
        samples.setSampleData(echo);
        DacTdrCalibrationV1 calibration;
        calibration.set(QStringLiteral("CalibrationData"), QVariant::fromValue(samples));
        calibration.set(QStringLiteral("SampleRate"), 105e6);
        calibration.set(QStringLiteral("Gain"), 11u);
        calibration.set(QStringLiteral("Saturation"), 50.0);
        const EntryPtr entry = Analysis::utils::getOrCreateStorageEntry<DacTdrCalibrationV1>(
            AppData(), storage, 0, Bramlet::AppData::LoadNoData);
        ASSERT_TRUE(entry);
        const QString uuid = entry->getManipulationInterface()->appendDataElement(
            quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
            QVariant::fromValue(calibration), Bramlet::Notification::PostCreate);
        ASSERT_NO_FATAL_FAILURE(setInstanceValue({"selected_tdr_calibration_uuid"}, uuid));
    }

    QString resultText() const
    {
        const auto *label = generator->getEditorFormWidget()->findChild<QLabel *>(
            QStringLiteral("lblGenerationSuccess"));
        return label ? label->text() : QStringLiteral("<none>");
    }
    QPushButton *button(const char *objectName) const
    {
        return generator->getEditorFormWidget()->findChild<QPushButton *>(
            QLatin1String(objectName));
    }

    std::shared_ptr<KeepingDiagramRepository> keeping;
    std::unique_ptr<Analysis::Calculators::DacPatternCalculator> pattern;
    std::unique_ptr<Tasks::DacShotAnalysisTask> shotAnalysis;
    std::unique_ptr<ReportGenerator> generator;
};

} // namespace ReportGeneratorTests
