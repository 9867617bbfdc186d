/*
 * Writes the samples of a curve as "x;y" rows into a CSV file, either all that its source holds or
 * only those the curve currently shows. Both buttons lead to onExportClicked, which asks for a
 * folder, builds the file name and calls exportSamples. The dialog and the export loop both let
 * events run, so curveAlive is asked again after each of them before the curve is used.
 */
#include "Widgets/SeriesDataExportWidget.h"

#include "Series/CurveData.h"
#include "Widgets/DiagramSettingsWidget.h"
#include "utils/ExportFolder.h"

#include "ui_SeriesDataExportWidget.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/CoreLibrary.h>

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>

#include <qwt_plot_curve.h>

namespace Widgets {
namespace {

// Gives null for a null curve, for a curve without data and for data of another type; in these
// cases only the shown samples can be exported.
Series::CurveData *CurveDataOfCurve(QwtPlotCurve *curve)
{
    return curve ? dynamic_cast<Series::CurveData *>(curve->data()) : nullptr;
}

} // namespace

SeriesDataExportWidget::SeriesDataExportWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, QwtPlotCurve *curve,
    QWidget *parent)
    : TranslatableWidget(parent, [this] { updateInformation(); })
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::SeriesDataExportWidget>())
    , m_curve(curve)
    , m_plot(curve ? curve->plot() : nullptr)
    , m_exportFolder(std::make_shared<Utilities::AttributeWrapper>(
          Utilities::GetAppConfigRepositoryInterface(),
          ::utils::ExportDirectoryPathElements(context), Bramlet::Notification::AnyUpdatePoint))
{
    m_ui->setupUi(this);
    connect(m_ui->btnExportAll, &QPushButton::clicked, this,
            &SeriesDataExportWidget::onExportClicked);
    connect(m_ui->btnExportVisible, &QPushButton::clicked, this,
            &SeriesDataExportWidget::onExportClicked);
    // Shown samples can be read from any curve data, but the full set needs a Series::CurveData,
    // so the two groups of controls are shown independently.
    const bool hasData = curveAlive() && m_curve->data();
    const bool hasAll = hasData && CurveDataOfCurve(m_curve);
    m_ui->lblInformationAll->setVisible(hasAll);
    m_ui->btnExportAll->setVisible(hasAll);
    m_ui->lblInformationVisible->setVisible(hasData);
    m_ui->btnExportVisible->setVisible(hasData);
    m_ui->progressBarAll->hide();
    m_ui->progressBarVisible->hide();
    m_ui->lblStatus->hide();
    if (m_exportFolder->getValue<QString>().isEmpty()) {
        const QString folder = ::utils::GetDefaultExportDirectory();
        MODULE_LOG().debug() << "SeriesDataExportWidget uses the default export folder" << folder
                             << "for" << m_exportFolder->getAttributePath();
        m_exportFolder->setValue(folder);
    }
    updateInformation();
}

SeriesDataExportWidget::~SeriesDataExportWidget() = default;

void SeriesDataExportWidget::updateInformation()
{
    // Comes first, since it resets the form's texts, which the lines below then replace with those
    // for the series.
    m_ui->retranslateUi(this);
    if (!curveAlive() || !m_curve->data()) {
        m_ui->lblTitle->setText(tr("Missing Series"));
        return;
    }
    m_ui->lblTitle->setText(tr("Series: %1").arg(m_curve->title().text()));
    const Series::CurveData *data = CurveDataOfCurve(m_curve);
    m_ui->lblInformationAll->setText(
        data ? tr("Export all %1 samples").arg(data->getRawSampleCount())
             : tr("Export not available"));
    const size_t visible = m_curve->data()->size();
    m_ui->lblInformationVisible->setText(tr("Export %1 visible samples").arg(visible));
    m_ui->btnExportAll->setEnabled(data != nullptr);
    m_ui->btnExportVisible->setEnabled(visible > 0);
}

// A curve is no QObject and cannot be guarded by a QPointer, so its address is looked up among the
// items of the guarded plot without reading through it. A curve that had no plot at construction
// is never alive here.
bool SeriesDataExportWidget::curveAlive() const
{
    return m_curve && m_plot && m_plot->itemList().contains(m_curve);
}

void SeriesDataExportWidget::onExportClicked()
{
    QPointer<QWidget> panel;
    for (QWidget *ancestor = parentWidget(); ancestor && !panel;
         ancestor = ancestor->parentWidget())
        panel = qobject_cast<DiagramSettingsWidget *>(ancestor);
    DiagramSettingsWidget::setForceShow(panel, true);
    // Both buttons share this slot, so the sender tells them apart; anything but the "all" button
    // means the visible samples.
    const bool all = sender() == m_ui->btnExportAll;
    if (curveAlive() && m_curve->data()) {
        const QString folder = ::utils::ChooseExistingDirectory(
            tr("Select export destination"), m_exportFolder->getValue<QString>());
        // The dialog ran events: the curve may have gone meanwhile.
        if (!folder.isEmpty() && curveAlive() && (!all || CurveDataOfCurve(m_curve))) {
            // A slash in the title would act as a directory separator, so "Speed/Time" becomes
            // "Speed_Time" before the remaining invalid characters are replaced.
            QString title = m_curve->title().text();
            title = Shared::ReplaceInvalidFilePathCharacters(
                title.replace(QLatin1Char('/'), QLatin1Char('_')), QLatin1Char('_'));
            // Passing both values to one arg call keeps a "%2" inside the title from being
            // replaced by the time. The time is written with dashes because Windows allows no
            // colons in file names.
            const QString name = QStringLiteral("%1 %2.csv")
                                     .arg(title, QDateTime::currentDateTime().toString(
                                                     QStringLiteral("yyyy-MM-dd HH-mm-ss")));
            if (exportSamples(QDir(folder).absoluteFilePath(name), all))
                m_ui->lblStatus->hide();
            m_exportFolder->setValue(folder);
        }
    }
    DiagramSettingsWidget::setForceShow(panel, false);
}

// The caller must have checked that the curve is alive and, for all samples, that its data is a
// Series::CurveData; the first accesses rely on it.
bool SeriesDataExportWidget::exportSamples(const QString &path, bool all)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportFailure(path, file.errorString());
        return false;
    }
    QTextStream stream(&file);
    // Fixed notation with the stream's default of six decimals: the sample (1.5, 2) becomes
    // "1.500000;2.000000".
    stream.setRealNumberNotation(QTextStream::FixedNotation);
    QProgressBar *bar = all ? m_ui->progressBarAll : m_ui->progressBarVisible;
    // All samples are copied up front, so later changes to the source do not affect them. Visible
    // samples are read from the curve one by one.
    const QVector<QPointF> samples =
        all ? CurveDataOfCurve(m_curve)->getAllSamples() : QVector<QPointF>();
    bar->setMaximum(all ? samples.size() : int(m_curve->data()->size()));
    bar->show();
    bool stopped = false;
    for (int i = 0;; ++i) {
        if (!curveAlive()) {
            stopped = true;
            break;
        }
        // The size of the visible data is read again on each pass, as it may change while events
        // run. If 3 samples shrink to 2, the loop ends at index 2 and does not read beyond the
        // data.
        if (i >= (all ? samples.size() : int(m_curve->data()->size())))
            break;
        bar->setValue(i);
        const QPointF sample = all ? samples.at(i) : m_curve->data()->sample(size_t(i));
        stream << sample.x() << ';' << sample.y() << '\n';
        // Leaves nothing in the stream's buffer, so the commit after the loop finds every row in
        // the file.
        stream.flush();
        // Keeps the window responsive and the progress bar moving, but may also remove the curve,
        // which is why each pass starts with curveAlive.
        QCoreApplication::processEvents();
    }
    bar->hide();
    if (stopped) {
        file.cancelWriting();
        reportFailure(path, tr("the series was removed during the export"));
        return false;
    }
    // After a stream error the commit is skipped, and QSaveFile then discards the rows when it is
    // destroyed.
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        reportFailure(path, file.errorString());
        return false;
    }
    return true;
}

void SeriesDataExportWidget::reportFailure(const QString &path, const QString &reason)
{
    MODULE_LOG().warning() << "SeriesDataExportWidget::onExportClicked() could not export to"
                           << path << ":" << reason;
    m_ui->lblStatus->setText(tr("Export failed: %1").arg(reason));
    m_ui->lblStatus->show();
}

} // namespace Widgets
