/*
 * Draws raw DAC samples in a scope diagram and, for the "RawData" id, also handles fetching, curve
 * extremes and a spectrum. The constructor reads the serial numbers from the element's options,
 * resolves a provider for each, and then starts the repository monitor, whose report creates the
 * diagrams. A fetch is a JSON request written to an attribute of each reachable device; the
 * answers return through watchers and are matched by the id in m_requestId. Extremes and spectrum
 * are computed from the curves currently in the scope diagram, so both find nothing until that
 * diagram exists.
 */
#include "RawDataDiagram.h"
#include "ui_RawDataDiagram.h"

#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/SignalHelpers.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <qwt_plot_curve.h>

#include <cmath>
#include <functional>
#include <limits>

namespace LayoutElements::Diagrams {

namespace {

// Both ids create the same class; isFullElement() tells them apart at run time.
const Shared::Layout::LayoutElementSelfRegistration<RawDataDiagram>
    RawDataDiagramRegistration({QStringLiteral("RawData"), QStringLiteral("ShotData")});

// Compared with the element name in isFullElement(); it has to stay equal to the first id
// registered above, or the controls disappear.
const char *const cRawDataElementId = "RawData";
// Samples per second, passed to both FFT calls. It fixes the frequency scale, so a wrong value
// shifts every reported frequency by the same factor.
const double cRawDataSampleRate = 105000000.0;

// Per element id the raw-data entry that clearing writes and the maker of its empty value.
struct RawDataClearRow
{
    // Looked up together with a serial number to find the device's entry.
    QString classification;
    // A maker rather than a stored value, so that each cleared entry receives its own new object
    // instead of sharing one.
    std::function<QVariant()> makeEmpty;
};

// Built on the first call and kept from then on. Callers may therefore compare an iterator from
// one call with constEnd() from another, as both refer to the same table.
const QHash<QString, RawDataClearRow> &RawDataClearTable()
{
    static const QHash<QString, RawDataClearRow> table = [] {
        using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
        const RawDataClearRow row{DacRawDataV1::Category(), [] {
                                      return QVariant::fromValue(
                                          CommonDRELM::Entries::Results::Space2D::DacRawDataV1Ptr(
                                              std::make_shared<DacRawDataV1>()));
                                  }};
        return QHash<QString, RawDataClearRow>{{QStringLiteral("RawData"), row},
                                               {QStringLiteral("ShotData"), row}};
    }();
    return table;
}

// Appends the value as a new element stamped with the current time; earlier elements are not
// touched here. The entry is dereferenced unchecked, so callers test it first.
void AppendRawDataElement(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
    const QVariant &value)
{
    entry->getManipulationInterface()->appendDataElement(CommonDRELM::GetCurrentDateTimeMSecs(),
                                                         Bramlet::AppData::parsed, value,
                                                         Bramlet::Notification::AnyCreatePoint);
}

} // namespace

// The order matters: the form must exist before the devices are initialised, because their setup
// binds to its check box, and the serial numbers must be known before a repository report fills
// the placeholders.
RawDataDiagram::RawDataDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , ui(std::make_unique<::Ui::RawDataDiagram>())
    , m_diagramMonitor(DacUtils::MakeDeletedLater<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QStringLiteral("RawDataDiagram")))
{
    ui->setupUi(this);
    // The progress bar starts hidden with a maximum of 1, the state that onNewRawDataAvailable()
    // relies on to recognise the first real progress value.
    if (isFullElement()) {
        showStatusIcon(Widgets::Frame::DeactivatedIcon());
        ui->pbPending->hide();
        ui->pbPending->setRange(1, 1);
        ui->lblMinMax->clear();
    }
    ui->swDiagramSwitch->setCurrentWidget(ui->pageRawDataDiagram);
    ui->widgetDataRequestControls->setVisible(isFullElement());
    ui->widgetMinMaxControls->setVisible(isFullElement());

    const auto options = getOrientation().instanceElement.getOptions();
    const QString serialNumbers = options.value(QStringLiteral("serial_numbers")).toString();
    // Empty parts are dropped: "A;;B" gives A and B. The position in this list later becomes the
    // index in the diagram placeholders, so the order is significant.
    if (!serialNumbers.isEmpty())
        m_serialNumbers = serialNumbers.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString serialNumber = options.value(QStringLiteral("serial_number")).toString();
    // The single option adds to the list and does not replace it, so its serial number takes the
    // last index.
    if (!serialNumber.isEmpty())
        m_serialNumbers.append(serialNumber);
    // The provider goes into the map first because initializeDevice() looks it up there. A null
    // provider is stored too, and on_btnRequestData_clicked() tries that device again.
    for (const QString &serial : qAsConst(m_serialNumbers)) {
        m_providers.insert(
            serial, CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(context, serial));
        initializeDevice(serial);
    }
    // Connected before the monitor is initialised, so that a status emitted during that call still
    // reaches the slot.
    connect(m_diagramMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &RawDataDiagram::onDiagramRepositoryCreated);
    m_diagramMonitor->initializeDiagramRepositoryMonitor(getContext());
}

// Defined here because the header only forward-declares the form class, and unique_ptr needs the
// complete type to delete it.
RawDataDiagram::~RawDataDiagram() = default;

bool RawDataDiagram::isFullElement() const
{
    return getOrientation().elementName == QLatin1String(cRawDataElementId);
}

void RawDataDiagram::showStatusIcon(const QString &resource)
{
    ui->lblStatus->setPixmap(QPixmap(resource));
}

// Binds the correction check box to the device and starts listening for its answers. Runs from the
// constructor, and again from a request once a provider that was missing has been looked up anew.
void RawDataDiagram::initializeDevice(const QString &serialNumber)
{
    const ProviderPtr provider = m_providers.value(serialNumber);
    if (!provider || !isFullElement())
        return;
    // The one check box is mapped to the "enable_correction" attribute of each initialised device,
    // so a single switch serves the whole list.
    new Utilities::CheckBoxToAttributeMapper(
        ui->chkUseCorrectionFactor, Utilities::GetAppConfigRepositoryInterface(),
        ui->chkUseCorrectionFactor, provider->getDeviceContext(Shared::GuiContexts::Modules),
        QStringLiteral("enable_correction"), true,
        Utilities::CheckBoxToAttributeMapper::WidgetToAttribute);
    auto watcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        Widgets::Frame::ContextPath(provider->getResponseContext(), Shared::GuiContexts::Modules,
                                    {QStringLiteral("retrieve_data")}),
        true, false);
    // The handler holds a guarded pointer instead of this, so a notification that arrives after
    // the element is gone does nothing.
    const QPointer<RawDataDiagram> self(this);
    watcher->connectUpdateHandler<QString>(
        std::function<void(const QString &)>([self](const QString &text) {
            if (self)
                self->onNewRawDataAvailable(text);
        }));
    // Activated only after the handler is connected, so that no update comes in without a
    // receiver.
    watcher->setActive(true);
    // The map's shared pointer keeps the watcher alive beyond this method; without it the answers
    // would stop.
    m_responseWatchers.insert(serialNumber, watcher);
}

void RawDataDiagram::retranslateUi()
{
    if (ui && ui->lblCaption)
        ui->retranslateUi(this);
}

// One new id covers the whole round: each device gets the same request, and answers to an earlier
// click no longer match and are ignored.
void RawDataDiagram::on_btnRequestData_clicked()
{
    showStatusIcon(Widgets::Frame::DeactivatedIcon());
    m_requestId = QUuid::createUuid().toString();
    const QJsonDocument request(QJsonObject{{QStringLiteral("id"), m_requestId}});
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    for (const QString &serial : qAsConst(m_serialNumbers)) {
        // A device without a provider gets another lookup on each click. Its watcher is set up
        // before the request is written, so even a quick answer is seen. If the lookup fails
        // again, the device is skipped and the others still get their request.
        ProviderPtr provider = m_providers.value(serial);
        if (!provider) {
            provider =
                CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(getContext(), serial);
            m_providers.insert(serial, provider);
            initializeDevice(serial);
        }
        if (!provider || !appConfig)
            continue;
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            Widgets::Frame::ContextPath(provider->getRequestContext(), Shared::GuiContexts::Modules,
                                        {QStringLiteral("retrieve_data")}),
            QVariant::fromValue(request), Bramlet::Notification::AnyUpdatePoint);
    }
}

// Handles an answer from whichever device sent it. Text that is not valid JSON parses to an empty
// object, has no "status" and is dropped like an answer with a foreign id.
void RawDataDiagram::onNewRawDataAvailable(QString result)
{
    const QJsonObject response = QJsonDocument::fromJson(result.toUtf8()).object();
    if (!response.contains(QLatin1String("status")) ||
        response.value(QLatin1String("id")).toString() != m_requestId)
        return;
    const QString status = response.value(QLatin1String("status")).toString();
    // Progress counts only while busy; a missing or non-numeric value becomes 0, which hides the
    // bar.
    const int progress =
        status == QLatin1String("busy") ? response.value(QLatin1String("progress")).toInt(0) : 0;
    if (progress > 1) {
        // The maximum is kept above the value, as the total is not known. With the initial maximum
        // of 1, progress 5 shows the bar and sets the maximum to 6; a following 6 raises it to 7,
        // while a 4 would only move the value.
        if (progress >= ui->pbPending->maximum()) {
            ui->pbPending->show();
            ui->pbPending->setMaximum(progress + 1);
        }
        ui->pbPending->setValue(progress);
    } else {
        ui->pbPending->hide();
        // Back to a maximum of 1, so that the next progress above 1 passes the test above and
        // shows the bar again.
        ui->pbPending->setRange(1, 1);
    }
    if (status == QLatin1String("finished"))
        showStatusIcon(Widgets::Frame::ActivatedIcon());
    else if (status == QLatin1String("busy"))
        showStatusIcon(QStringLiteral(":/Pellwick/Resources/activated_orange.png"));
    else
        showStatusIcon(Widgets::Frame::ActivatedRedIcon());
}

// Clears by appending an empty raw-data value to each device's entry. Devices without an entry are
// skipped, and the label and icon are reset even when no repository is available.
void RawDataDiagram::on_btnClearDiagram_clicked()
{
    const auto row = RawDataClearTable().constFind(getOrientation().elementName);
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (row != RawDataClearTable().constEnd() && appData) {
        for (const QString &serial : qAsConst(m_serialNumbers)) {
            if (const auto entry = appData->getDataEntryInterface()->getDataEntryByName(
                    row->classification, serial))
                AppendRawDataElement(entry, row->makeEmpty());
        }
    }
    ui->lblMinMax->clear();
    showStatusIcon(Widgets::Frame::DeactivatedIcon());
}

// Collects the scope curves on one axis, leaving out null series and plot items that are not
// curves. The pointers are borrowed from the diagram: use them at once, since a new repository
// report may destroy them.
QList<QwtPlotCurve *> RawDataDiagram::curvesOnAxis(const int &axis) const
{
    QList<QwtPlotCurve *> curves;
    if (!m_scopeDiagram)
        return curves;
    for (const auto &series : m_scopeDiagram->getSeriesOnAxis(axis)) {
        if (auto *curve = series ? dynamic_cast<QwtPlotCurve *>(series->getPlotItem()) : nullptr)
            curves.append(curve);
    }
    return curves;
}

// Finds the lowest and highest sample of each curve by y, keeping the x at which it occurs. The
// comparisons are strict, so among equal values the first wins: for y values 3, 1, 1, 5 the
// minimum is the second sample.
QVector<RawDataDiagram::SeriesMinMax> RawDataDiagram::getSeriesMinMax(const int &axis) const
{
    QVector<SeriesMinMax> records;
    const double largest = std::numeric_limits<double>::max();
    for (QwtPlotCurve *curve : curvesOnAxis(axis)) {
        QPointF minimum(largest, largest);
        QPointF maximum(-largest, -largest);
        const size_t count = curve->dataSize();
        for (size_t index = 0; index < count; ++index) {
            const QPointF sample = curve->sample(int(index));
            if (sample.y() < minimum.y())
                minimum = sample;
            if (sample.y() > maximum.y())
                maximum = sample;
        }
        // An empty curve gets no record; otherwise the starting limits would be reported as its
        // extremes.
        if (count > 0)
            records.append({minimum, maximum, curve->title().text()});
    }
    return records;
}

// Writes one line per curve, axis 0 before axis 1. A curve "A" with minimum (0, -2.5) and maximum
// (4, 7.5) reads "A (0.0, -2.5) - (4.0, 7.5) pp: 10.0".
void RawDataDiagram::on_btnRefreshMinMax_clicked()
{
    QString text;
    const auto fixed = [](const double &value) { return QString::number(value, 'f', 1); };
    // All six texts go into one arg() call, which substitutes in a single pass; with chained calls
    // a title containing "%1" would itself be replaced.
    for (const SeriesMinMax &record : getSeriesMinMax(0) + getSeriesMinMax(1))
        text += QStringLiteral("%6 (%1, %2) - (%3, %4) pp: %5\r\n")
                    .arg(fixed(record.minimum.x()), fixed(record.minimum.y()),
                         fixed(record.maximum.x()), fixed(record.maximum.y()),
                         fixed(record.maximum.y() - record.minimum.y()), record.title);
    ui->lblMinMax->setText(text);
}

// Can run more than once. Statuses other than Created leave the present diagrams alone.
void RawDataDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    MODULE_LOG().debug() << QStringLiteral(
                                "RawDataDiagram::onDiagramRepositoryCreated() received status=%1")
                                .arg(int(status));
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return;
    // The published pointer is to const; creating diagrams changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            m_diagramMonitor->getRepository());
    if (!repository)
        return;
    // A repeated report replaces the diagrams, never adds a second set.
    for (auto [diagram, layout] : {std::pair{&m_scopeDiagram, ui->layoutPdChannelDiagram},
                                   std::pair{&m_fftDiagram, ui->verticalLayoutFftDiagram}}) {
        // Resetting the pointer only gives up this element's reference, so the widget is first
        // taken out of the layout and hidden in case it lives on.
        if (*diagram && (*diagram)->getWidget()) {
            layout->removeWidget((*diagram)->getWidget());
            (*diagram)->getWidget()->hide();
        }
        diagram->reset();
    }
    QString specificationId = getOrientation()
                                  .instanceElement.getOptions()
                                  .value(QStringLiteral("diagram_id"))
                                  .toString();
    if (specificationId.isEmpty())
        specificationId = QStringLiteral("DrelmDacScopeDataDiagram");
    // If the specification is unavailable the pointer stays null, which curvesOnAxis() treats as
    // having no curves.
    if (repository->isSpecificationAvailable(specificationId)) {
        QMap<QString, QString> placeholders;
        const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
        for (int index = 0; index < m_serialNumbers.size(); ++index) {
            const QString serial = m_serialNumbers.at(index);
            // Only the "%1" is replaced by arg(), so index 0 gives the key "%DEVICEREFERENCE0%".
            // The closing percent sign is part of the key.
            placeholders.insert(QStringLiteral("%DEVICEREFERENCE%1%").arg(index), serial);
            placeholders.insert(
                QStringLiteral("%ENABLE_CORRECTION_PATH%1%").arg(index),
                appConfig ? appConfig->getPathFromPathElements(
                                getContext()->getGuiContextByType(Shared::GuiContexts::Modules) +
                                QStringList{QStringLiteral("dac"), QStringLiteral("devices"),
                                            serial, QStringLiteral("enable_correction")})
                          : QString());
        }
        m_scopeDiagram = repository->createDiagram(this, specificationId,
                                                   QUuid::createUuid().toString(), placeholders);
        if (m_scopeDiagram && m_scopeDiagram->getWidget())
            ui->layoutPdChannelDiagram->addWidget(m_scopeDiagram->getWidget());
    }
    const QString fftId = QStringLiteral("DrelmDacReflectionFftDiagram");
    if (isFullElement() && repository->isSpecificationAvailable(fftId)) {
        // "debug_fft" is also the name given to the data entry in on_btnFft_clicked(); change the
        // two together.
        m_fftDiagram = repository->createDiagram(
            this, fftId, QUuid::createUuid().toString(),
            {{QStringLiteral("%TESTUUID%"), QStringLiteral("debug_fft")}});
        if (m_fftDiagram && m_fftDiagram->getWidget())
            ui->verticalLayoutFftDiagram->addWidget(m_fftDiagram->getWidget());
    }
}

// Switching on computes from the samples shown at that moment; later samples need another click.
// Switching off only returns to the raw-data page.
void RawDataDiagram::on_btnFft_clicked(bool checked)
{
    if (!checked) {
        ui->swDiagramSwitch->setCurrentWidget(ui->pageRawDataDiagram);
        return;
    }
    ui->swDiagramSwitch->setCurrentWidget(ui->pageFftDiagram);
    QVector<double> result;
    QString text;
    for (QwtPlotCurve *curve : curvesOnAxis(0) + curvesOnAxis(1)) {
        const int count = int(curve->dataSize());
        if (count < 4)
            continue;
        QVector<double> values(count);
        for (int index = 0; index < count; ++index)
            values[index] = curve->sample(index).y();
        // The next power of two strictly above the sample count: 1000 samples give 1024, and 1024
        // give 2048. With at least four samples the size is 8 or more.
        const int size = 1 << (int(std::floor(std::log2(double(count)))) + 1);
        QVector<double> powers;
        QVector<double> levels;
        QVector<double> frequencies;
        CommonDRELM::CalculateFFT(values, cRawDataSampleRate, powers, levels, frequencies, size);
        double peak = powers.isEmpty() ? 0.0 : powers.first();
        for (const double power : qAsConst(powers))
            peak = std::max(peak, power);
        // A peak of practically zero is replaced by 1 to avoid dividing by zero below.
        if (std::abs(peak) <= 1e-12)
            peak = 1.0;
        // Scales to percent of the strongest line: powers 2, 8 and 4 become 25, 100 and 50.
        for (double &power : powers)
            power = power / peak * 100.0;
        double peakPower = 0.0;
        double peakFrequency = 0.0;
        // Works on the samples, not on the scaled powers, so the peak power in the text is not a
        // percentage.
        CommonDRELM::CalculateFFTPeakFrequency(values, cRawDataSampleRate, peakPower, peakFrequency,
                                               0);
        // One flat vector: the frequencies first, then the powers in the same order.
        result = frequencies + powers;
        const QString title = curve->title().text();
        text += QStringLiteral("FFT %1: peakPower=%2 peakFrequency=%3 Hz\r\n")
                    .arg(title, QString::number(peakPower), QString::number(peakFrequency));
        MODULE_LOG().log() << QStringLiteral("FFT ") + title + QStringLiteral(" start=0 l=") +
                                  QString::number(count) + QStringLiteral(" pa=") +
                                  QString::number(peakPower) + QStringLiteral(" pf=") +
                                  QString::number(quint64(peakFrequency));
    }
    // Created on first use and kept, so later clicks append to the same entry.
    if (!m_fftEntry)
        m_fftEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            QStringLiteral("drelm_dac_shot_reflection_fft"), Bramlet::AppData::Float,
            QStringLiteral("vector"), QStringLiteral("debug_fft"), QString(),
            Bramlet::AppData::Volatile, 1);
    if (m_fftEntry)
        AppendRawDataElement(m_fftEntry, QVariant::fromValue(result));
    // The label is shared with the minimum and maximum list, so each replaces the other's text.
    ui->lblMinMax->setText(text);
}

} // namespace LayoutElements::Diagrams
