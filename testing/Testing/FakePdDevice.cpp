/*
 * Stands in for a PD device by writing its configuration attributes and appending made-up
 * measurements to its data entries. The constructor creates the basic attributes, one period-block
 * entry per channel and one scope entry; feed then steps through time and calls appendPeriodBlock
 * and appendVoltageScope for each block. Device attributes are written through WriteOrCreate at
 * paths from devicePath, so they land in the same tree that serve offers to remote clients.
 * Calibration answers come from a notification followed by a timer and need a running event loop.
 */
#include "Testing/FakePdDevice.h"

#include "Testing/Helpers.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <Utilities/NotificationWrapper.h>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <cmath>

namespace Testing {
namespace {

using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodBlockV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2;
using CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr;
using CommonDRELM::Entries::Results::Space2D::VoltageScopeV1;

// Charges are counted in hundredths of a pC.
constexpr double FakeChargeCalibration = 0.01;
// The amplitude of the test voltage in ADC counts.
constexpr double FakeScopeCounts = 10000.0;
// Entries keep this many elements, so that a slow reader still finds the element it is told of.
constexpr int FakeEntryCapacity = 200;
// How long a client of the served tree waits for its snapshot.
constexpr int FakeSnapshotTimeoutMs = 10000;

template<typename Entry>
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> FakeEntry(const QString &name)
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Entry::Category(), Bramlet::AppData::Custom, CommonDRELM::DataEntryParserKey<Entry>(), name,
        QString(), Bramlet::AppData::Volatile, FakeEntryCapacity);
}

// Looks the path up first, so callers need not know whether an earlier device or test already left
// the attribute there. Without a repository it does nothing.
void WriteOrCreate(const QString &path, const QVariant &value)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return;
    if (appConfig->getAttributesQueryInterface()->getAttribute(path))
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::PostUpdate);
    else
        appConfig->getAttributesManipulationInterface()->createAttribute(
            path, value, Bramlet::Notification::PostCreate, 3);
}

} // namespace

FakePdDevice::FakePdDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QString &identification, const unsigned int &channels,
                           const Settings &settings, const QStringList &treeElements)
    : m_context(context)
    , m_identification(identification)
    , m_treeElements(treeElements.isEmpty() ? QStringList{QStringLiteral("pd"),
                                                          QStringLiteral("devices"), identification}
                                            : treeElements)
    , m_channels(channels)
    , m_settings(settings)
{
    // devicePath reads m_context and m_treeElements, which the initialiser list has set by now.
    // The device starts inactive, with its channels disabled.
    WriteOrCreate(devicePath({QStringLiteral("is_replay_device")}), false);
    WriteOrCreate(devicePath({QStringLiteral("number_of_channels")}), int(channels));
    WriteOrCreate(devicePath({QStringLiteral("serial_number")}), identification);
    WriteOrCreate(devicePath({QStringLiteral("active")}), false);
    for (unsigned int channel = 0; channel < channels; ++channel) {
        WriteOrCreate(devicePath({QStringLiteral("channels"), QString::number(channel),
                                  QStringLiteral("enabled")}),
                      false);
        // Appended in channel order: the list index is the channel number that appendPeriodBlock
        // looks up.
        m_blockEntries.append(
            FakeEntry<PeriodBlockV1>(CommonDRELM::GetDataEntryNameForDeviceChannel(
                identification, QString::number(channel))));
    }
    m_scopeEntry =
        FakeEntry<VoltageScopeV1>(CommonDRELM::GetDataEntryNameForDevice(identification));
}

FakePdDevice::FakePdDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QString &identification, const unsigned int &channels)
    : FakePdDevice(context, identification, channels, Settings())
{}

FakePdDevice::~FakePdDevice()
{
    // The server goes with its node; its clients see the connection close.
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // m_serverPath is set only once a backend was created, so a device that never served deletes
    // nothing here.
    if (appConfig && !m_serverPath.isEmpty())
        appConfig->getAttributesManipulationInterface()->deleteAttribute(
            m_serverPath, Bramlet::Notification::PostDelete);
}

QString FakePdDevice::identification() const
{
    return m_identification;
}

unsigned int FakePdDevice::channelCount() const
{
    return m_channels;
}

const FakePdDevice::Settings &FakePdDevice::settings() const
{
    return m_settings;
}

// Joins the modules context, the device's tree elements and the given ones into one repository
// path. An empty list gives the device's own node, which serve names to its clients; without a
// repository the result is an empty string.
QString FakePdDevice::devicePath(const QStringList &elements) const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig ? appConfig->getPathFromPathElements(
                           m_context->getGuiContextByType(Shared::GuiContexts::Modules) +
                           m_treeElements + elements)
                     : QString();
}

QUrl FakePdDevice::serve()
{
    // Filled only at the very end, so a URL here means that the server was seen listening.
    if (!m_clientUrl.isEmpty())
        return m_clientUrl;
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return QUrl();
    // The port also goes into the server's node name and the client's id, which keeps several
    // served devices apart.
    const quint16 port = UnusedLoopbackPort();
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    // Copied before the query is added below: the server gets the bare address, while the client's
    // URL also carries path, id and time-out.
    details.data = url;
    details.description = QStringLiteral("fake PD device ") + m_identification;
    details.accessFlags = Bramlet::AppConfig::ReadWriteAccess;
    const QString serverPath = appConfig->getPathFromPathElements(
        m_context->getGuiContextByType(Shared::GuiContexts::Modules) +
        QStringList{QStringLiteral("pd"), QStringLiteral("fake_device_servers"),
                    QStringLiteral("port_%1").arg(port)});
    if (!appConfig->getBackendInterface()->createBackend(QStringLiteral("remote-backend-server"),
                                                         serverPath, details,
                                                         Bramlet::Notification::PostCreate))
        return QUrl();
    // Stored before the listening check, so that the destructor removes the node even when that
    // check fails.
    m_serverPath = serverPath;
    // The server starts listening in its own thread; a client that comes earlier is refused and
    // does not try again.
    const bool listening = WaitUntil([port] {
        // A plain TCP connection is enough to see the port open. Each try waits up to 200 ms, and
        // its socket closes at the end of the scope.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        return probe.waitForConnected(200);
    });
    if (!listening)
        return QUrl();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("path"), devicePath({}));
    query.addQueryItem(QStringLiteral("id"), QStringLiteral("fake_pd_%1").arg(port));
    query.addQueryItem(QStringLiteral("timeout"), QString::number(FakeSnapshotTimeoutMs));
    url.setQuery(query);
    m_clientUrl = url;
    return m_clientUrl;
}

void FakePdDevice::setActive(const bool &active)
{
    WriteOrCreate(devicePath({QStringLiteral("active")}), active);
}

void FakePdDevice::setChannelEnabled(const unsigned int &channel, const bool &enabled)
{
    WriteOrCreate(devicePath({QStringLiteral("channels"), QString::number(channel),
                              QStringLiteral("enabled")}),
                  enabled);
}

void FakePdDevice::publishParameters(const QString &gainLevels, const QString &indexRange)
{
    // One list for both kinds of calibration node: it is written under the TV channel's
    // calibration once and under pd_calibration of each channel.
    const QList<QPair<QStringList, QVariant>> calibration = {
        {{QStringLiteral("process")}, QString()},
        {{QStringLiteral("status")}, QStringLiteral("not calibrated")},
        {{QStringLiteral("calibration_factor")}, 0.0},
        {{QStringLiteral("calibration_target")}, QVariant()}};
    const QStringList tv = {QStringLiteral("tv_channel")};
    const QStringList tvCalibration = {QStringLiteral("tv_channel"), QStringLiteral("calibration")};
    WriteOrCreate(devicePath(tv + QStringList{QStringLiteral("attenuator_index")}), 0);
    WriteOrCreate(devicePath(tv + QStringList{QStringLiteral("min_max_gain_index")}), indexRange);
    WriteOrCreate(devicePath(tv + QStringList{QStringLiteral("gain_levels")}), gainLevels);
    WriteOrCreate(devicePath({QStringLiteral("min_max_gain_index")}), indexRange);
    WriteOrCreate(devicePath({QStringLiteral("gain_levels")}), gainLevels);
    WriteOrCreate(devicePath(tv + QStringList{QStringLiteral("synchronisation_source")}),
                  QStringLiteral("extern"));
    for (const auto &parameter : calibration)
        WriteOrCreate(devicePath(tvCalibration + parameter.first), parameter.second);
    for (unsigned int channel = 0; channel < m_channels; ++channel) {
        const QStringList node = {QStringLiteral("channels"), QString::number(channel)};
        WriteOrCreate(devicePath(node + QStringList{QStringLiteral("autorange_mode")}),
                      QStringLiteral("full"));
        // Wrapped so that the variant holds a quint8; a plain 1 would make it an int.
        WriteOrCreate(devicePath(node + QStringList{QStringLiteral("data_path")}),
                      QVariant::fromValue<quint8>(1));
        WriteOrCreate(devicePath(node + QStringList{QStringLiteral("attenuator_index")}), 0);
        for (const auto &parameter : calibration) {
            WriteOrCreate(
                devicePath(node + QStringList{QStringLiteral("pd_calibration")} + parameter.first),
                parameter.second);
        }
    }
}

void FakePdDevice::answerCalibrations(const double &factor)
{
    answerCalibrationAt({QStringLiteral("tv_channel"), QStringLiteral("calibration")}, factor);
    for (unsigned int channel = 0; channel < m_channels; ++channel) {
        answerCalibrationAt({QStringLiteral("channels"), QString::number(channel),
                             QStringLiteral("pd_calibration")},
                            factor);
    }
}

// Watches the process attribute of one calibration node. The paths and the factor are captured by
// value, because the handler runs after this call has returned.
void FakePdDevice::answerCalibrationAt(const QStringList &node, const double &factor)
{
    const QString statusPath = devicePath(node + QStringList{QStringLiteral("status")});
    const QString factorPath = devicePath(node + QStringList{QStringLiteral("calibration_factor")});
    // With deleteLater the wrapper is destroyed from its thread's event loop, not in the middle of
    // a notification it may be delivering.
    auto watcher = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(
            devicePath(node + QStringList{QStringLiteral("process")}), true, false),
        [](QObject *object) { object->deleteLater(); });
    // A raw pointer, since a shared one captured in the watcher's own handler could keep the
    // watcher alive for good. As the timer's context it also drops a pending answer when the
    // watcher is destroyed.
    QObject *context = watcher.get();
    watcher->connectUpdateHandler<QString>([=](const QString &process) {
        if (process != QStringLiteral("starting"))
            return;
        WriteOrCreate(statusPath, QStringLiteral("calibration running"));
        // The device measures its reference pulses for a while.
        QTimer::singleShot(300, context, [=] {
            // The factor goes first, so that whoever reacts to the status "calibrated" already
            // finds it.
            WriteOrCreate(factorPath, factor);
            WriteOrCreate(statusPath, QStringLiteral("calibrated"));
        });
    });
    watcher->setActive(true);
    m_calibrationWatchers.append(watcher);
}

// The length of a period times the periods of a block: at 50 Hz, 1000 / 50 = 20 ms, and 10 periods
// make 200 ms.
double FakePdDevice::blockDurationMs() const
{
    return 1000.0 / m_settings.frequency * m_settings.periodsPerBlock;
}

QString FakePdDevice::appendPeriodBlock(const unsigned int &channel, const quint64 &timeStamp,
                                        const QVector<Pulse> &pulses, const quint32 &flags)
{
    if (int(channel) >= m_blockEntries.size() || !m_blockEntries.at(int(channel)))
        return QString();
    // Ticks per period, rounded to a whole number: 1000000 / 50 = 20000.
    const qint64 length = qint64(std::llround(m_settings.sampleRate / m_settings.frequency));
    // The time stamp in ticks. Integer arithmetic keeps large stamps exact while the product fits
    // 64 bits: 1.7e12 ms times 1000000 is 1.7e18, below the limit of about 9.2e18.
    const qint64 first = qint64(timeStamp) * qint64(m_settings.sampleRate) / 1000;
    QVector<PeriodV2Ptr> periods;
    for (int index = 0; index < m_settings.periodsPerBlock; ++index) {
        const qint64 start = first + index * length;
        QVector<PeakData> peaks;
        // Charge becomes a count and phase a tick within the period: with 20000 ticks, 5 pC at 90
        // degrees gives 500 counts at start + 5000. A negative charge keeps its sign; a phase of
        // 360 or more would lie at or beyond the period's end.
        for (const Pulse &pulse : pulses)
            peaks.append(PeakData{qint32(std::lround(pulse.charge / FakeChargeCalibration)), 0,
                                  start + qint64(pulse.phase / 360.0 * double(length)), 0});
        auto period = std::make_shared<PeriodV2>();
        period->set(QStringLiteral("StartTime"), start);
        period->set(QStringLiteral("EndTime"), start + length);
        period->set(QStringLiteral("SampleRate"), m_settings.sampleRate);
        period->set(QStringLiteral("Flags"), flags);
        period->set(QStringLiteral("PdHardwareCorrection"), 1.0);
        period->set(QStringLiteral("TvHardwareCorrection"), 1.0);
        // Undoes the division above: 500 counts times 0.01 are 5 pC again.
        period->set(QStringLiteral("PdCalibration"), FakeChargeCalibration);
        period->set(QStringLiteral("Peaks"), QVariant::fromValue(peaks));
        periods.append(period);
    }
    PeriodBlockV1 block;
    block.set(QStringLiteral("Periods"), QVariant::fromValue(periods));
    return m_blockEntries.at(int(channel))
        ->getManipulationInterface()
        ->appendDataElement(timeStamp, Bramlet::AppData::parsed, QVariant::fromValue(block),
                            Bramlet::Notification::PostCreate);
}

QString FakePdDevice::appendVoltageScope(const quint64 &timeStamp)
{
    if (!m_scopeEntry)
        return QString();
    // Three whole periods, so that the scope finds two rising zero crossings.
    const int samples = 3 * m_settings.scopeSamplesPerPeriod;
    QVector<double> values(samples);
    // The half-sample offset makes the curve start just above zero: with 1000 samples per period
    // the first is 31 and the last of each period -31. The rising crossings therefore lie between
    // samples, at the starts of the second and third period.
    for (int index = 0; index < samples; ++index)
        values[index] = std::round(FakeScopeCounts * std::sin(2 * M_PI * (index + 0.5) /
                                                              m_settings.scopeSamplesPerPeriod));
    CommonDRELM::Entries::Results::Space2D::SampleInformationV2 sampleInformation;
    sampleInformation.setSampleData(values);
    VoltageScopeV1 scope;
    // 50 Hz times 1000 samples per period are 50000 samples per second, so the 3000 samples cover
    // 60 ms.
    scope.set(QStringLiteral("SampleRate"),
              m_settings.frequency * m_settings.scopeSamplesPerPeriod);
    // The value of one count: an amplitude of 10 over 10000 counts gives 0.001, so the sine's peak
    // comes out as 10 again.
    scope.set(QStringLiteral("HardwareCorrection"), m_settings.scopeAmplitude / FakeScopeCounts);
    scope.set(QStringLiteral("Calibration"), m_settings.scopeCalibrated ? 1.0 : 0.0);
    scope.set(QStringLiteral("Samples"), QVariant::fromValue(sampleInformation));
    return m_scopeEntry->getManipulationInterface()->appendDataElement(
        timeStamp, Bramlet::AppData::parsed, QVariant::fromValue(scope),
        Bramlet::Notification::PostCreate);
}

void FakePdDevice::feed(const int &blocks, const quint64 &firstTimeStamp,
                        const QVector<Pulse> &pulses, const bool &realTime)
{
    // Already expired, so the first block goes out at once.
    QDeadlineTimer next(0);
    for (int block = 0; block < blocks; ++block) {
        if (realTime) {
            // The extra second lets the deadline, not the time-out, normally end the wait.
            WaitUntil([&] { return next.hasExpired(); }, int(blockDurationMs()) + 1000);
            // Restarted before the appends, so the time they take counts towards the block's
            // duration instead of adding to it.
            next = QDeadlineTimer(qint64(blockDurationMs()));
        }
        // Stamps follow from the block number, not from the clock: 200 ms blocks from 1000 on get
        // 1000, 1200 and 1400, in real time or not.
        const quint64 timeStamp = firstTimeStamp + quint64(block * blockDurationMs());
        for (unsigned int channel = 0; channel < m_channels; ++channel)
            appendPeriodBlock(channel, timeStamp, pulses);
        appendVoltageScope(timeStamp);
    }
}

} // namespace Testing
