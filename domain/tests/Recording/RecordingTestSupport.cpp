/*
 * Runs a fake PD device, a device with its recorder and, on request, an evaluator on one shared
 * context, then reads the SQLite files that come out. Commands and status travel as attributes of
 * that context, while measured blocks go in through the fake. A test usually starts a recording,
 * waits for its status, feeds blocks and waits until they are in the file. The work goes on beside
 * the test, so results are polled with a timeout. Stored files are opened read-only; changes are
 * made to a copy.
 */
#include "Recording/RecordingTestSupport.h"

#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Evaluation/EvaluationDefaults.h>
#include <CommonDRELM/Evaluation/Evaluators/PdDeviceEvaluator.h>
#include <CommonDRELM/PD/Recording/PdRecorder.h>
#include <CommonDRELM/PD/Recording/RecordingControlCommand.h>
#include <CommonDRELM/ParsedElementValue.h>
#include <CommonDRELM/Tools/CircularBuffer.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace TrastorTests {
namespace {

std::shared_ptr<Shared::GuiContexts::GuiContexts> RecordingContext(const QString &name)
{
    auto context = NewModulesContext(name);
    // The unique path element keeps the version attribute of one context apart from that of
    // another with the same name.
    context->setGuiContextByType(
        Shared::GuiContexts::Versions,
        {QStringLiteral("trastor_tests"), Testing::UniqueName(name), QStringLiteral("versions")});
    return context;
}

} // namespace

// The index serves twice, as the channel's own number and as the number of its hardware source.
CommonDRELM::Devices::Channels::ChannelInformation RecordingChannel(const int &index)
{
    namespace Hardware = CommonDRELM::Hardware;
    return CommonDRELM::Devices::Channels::ChannelInformation(
        index, Hardware::DefaultCoupling, Hardware::PdFunction, Hardware::ExternSynchronisation,
        Hardware::HardwareDestination(Hardware::HadcSource, index));
}

// At 4 periods a second, 12 periods make a block of 3 s. A test that needs another length changes
// a value in the returned copy: 8 periods a second give 1.5 s.
Testing::FakePdDevice::Settings RecordingFakeSettings()
{
    Testing::FakePdDevice::Settings settings;
    settings.frequency = 4.0;
    settings.periodsPerBlock = 12;
    settings.scopeSamplesPerPeriod = 100;
    return settings;
}

// The attributes are created first, then the fake, then the device and its recorder. Fake and
// device get the same context and identification, which is how they meet.
RecordingDevice::RecordingDevice(const QString &name, const unsigned int &channels,
                                 const Testing::FakePdDevice::Settings &settings)
    : context(RecordingContext(name)), identification(Testing::UniqueName(QStringLiteral("PD")))
{
    // The recording names the application's version, not the device's.
    CreateAttribute(JoinPath(context->getGuiContextByType(Shared::GuiContexts::Versions) +
                             QStringList{QStringLiteral("Suite"), QStringLiteral("version"),
                                         QStringLiteral("FileVersion")}),
                    QStringLiteral("1.0"));
    // Differs from the "1.0" above, so a recording that took its version from here would show it.
    CreateAttribute(ModulesPath(context, {QStringLiteral("pd"), QStringLiteral("devices"),
                                          identification, QStringLiteral("version")}),
                    QStringLiteral("device version"));
    CreateAttribute(
        ModulesPath(context, {QStringLiteral("pd"), QStringLiteral("devices"), identification,
                              QStringLiteral("hardware"), QStringLiteral("ProductName")}),
        QStringLiteral("PD probe"));
    // Points the recorder at the temporary folder of this object, so recordings have to be named
    // through filePath().
    CreateAttribute(ModulesPath(context, {QStringLiteral("pd"), QStringLiteral("settings"),
                                          QStringLiteral("data_directory")}),
                    dataDirectory());
    fake = std::make_unique<Testing::FakePdDevice>(context, identification, channels, settings);
    QList<CommonDRELM::Devices::Channels::ChannelInformation> information;
    for (unsigned int channel = 0; channel < channels; ++channel) {
        information.append(RecordingChannel(int(channel)));
        fake->setChannelEnabled(channel, true);
    }
    device = std::make_unique<CommonDRELM::Devices::PdDevice>(
        context, identification, QStringLiteral("remote.%1").arg(identification), information);
    // The name matches the path element under which the version was put above.
    device->initializeRecording(QStringLiteral("Suite"));
}

RecordingDevice::~RecordingDevice()
{
    // The evaluator's tasks read the live entries, which the recorder writes on.
    evaluator.reset();
    // Released by hand so that the device goes while the fake and the context are still there.
    device.reset();
    // The recorder is released with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString RecordingDevice::dataDirectory() const
{
    return m_folder.path();
}

// Joins the name to the folder and neither creates nor checks the file.
QString RecordingDevice::filePath(const QString &fileName) const
{
    return m_folder.filePath(fileName);
}

QString RecordingDevice::recordingPath(const QString &name) const
{
    return ModulesPath(context, {QStringLiteral("pd"), QStringLiteral("devices"), identification,
                                 QStringLiteral("recording"), name});
}

QString RecordingDevice::status() const
{
    return ReadAttribute(recordingPath(QStringLiteral("status"))).toString();
}

// Compares the current status with the whole expected text and gives false on timeout. A status
// that came and went between two checks is not noticed.
bool RecordingDevice::waitForStatus(const QString &expected, int timeoutMs) const
{
    return Testing::WaitUntil([&] { return status() == expected; }, timeoutMs);
}

// Every channel needs at least the given number of blocks; more are fine. With 0 blocks it is true
// at once, even if there is no file yet.
bool RecordingDevice::waitForRecordedBlocks(const QString &file, const int &blocks,
                                            int timeoutMs) const
{
    return Testing::WaitUntil(
        [&] {
            // Opened anew for each check. As long as the file is missing or has no tables, the
            // query fails and yields an empty list, which counts as not yet recorded.
            const RecordingFile recording(file);
            for (unsigned int channel = 0; channel < fake->channelCount(); ++channel) {
                const QString name =
                    identification + QStringLiteral("_#") + QString::number(channel);
                if (recording.elements(QStringLiteral("pd_replay_period_blocks"), name).size() <
                    blocks)
                    return false;
            }
            return true;
        },
        timeoutMs);
}

// Writes the text as it is, so a test can also send a partial command such as {"start":false}.
void RecordingDevice::command(const QString &text) const
{
    WriteAttribute(recordingPath(QStringLiteral("control")), text);
}

void RecordingDevice::start(const QString &file, const QJsonObject &details,
                            const QString &comment) const
{
    CommonDRELM::PD::Recording::RecordingControlCommand command;
    command.start = true;
    command.fileName = file;
    command.comment = comment;
    command.details = details;
    // The local variable hides the method of the same name, hence the explicit this.
    this->command(command.toJson());
}

// Continues the time line where the last call ended: with blocks of 3 s, feed(2) moves the next
// stamp on by 6000 ms. Calls therefore never overlap in time.
void RecordingDevice::feed(const int &blocks, const bool &realTime)
{
    fake->feed(blocks, m_nextTimeStamp, {{5.0, 90.0}, {-3.0, 270.0}}, realTime);
    m_nextTimeStamp += quint64(blocks * fake->blockDurationMs());
}

// Creates the evaluator, activates the fake and feeds blocks until each channel has a result. How
// many blocks that takes varies, so the next time stamp is not predictable afterwards.
bool RecordingDevice::evaluate()
{
    QList<CommonDRELM::Devices::Channels::ChannelInformation> channels;
    for (unsigned int channel = 0; channel < fake->channelCount(); ++channel)
        channels.append(CommonDRELM::Devices::Channels::ChannelInformation(int(channel)));
    evaluator = std::make_unique<CommonDRELM::Evaluation::Evaluators::PdDeviceEvaluator>(
        context, identification, CommonDRELM::Evaluation::cDeviceEvaluationDefaults, channels,
        CommonDRELM::Evaluation::cChannelEvaluationDefaults);
    fake->setActive(true);
    // True once the newest element of each channel's entry holds a "Qiec" buffer with at least one
    // value. A missing entry, an entry without elements or an unparsable element all count as not
    // yet.
    const auto hasHistory = [this] {
        using CommonDRELM::Entries::Results::Space2D::QtUtDataV1;
        const auto appData = Utilities::GetAppDataRepositoryInterface();
        for (unsigned int channel = 0; channel < fake->channelCount(); ++channel) {
            const auto entry = appData->getDataEntryInterface()->getDataEntryByName(
                QtUtDataV1::Category(),
                identification + QStringLiteral("_#") + QString::number(channel));
            const auto query = entry ? entry->getQueryInterface() : nullptr;
            const auto count =
                query ? query->getNumberOfDataElements(Bramlet::AppData::AllElements) : 0;
            const auto value = count > 0 ? CommonDRELM::ParsedElementValue<QtUtDataV1>(
                                               query->getDataElementByIndex(count - 1))
                                         : nullptr;
            if (!value || value->get(QStringLiteral("Qiec"))
                                  .value<CommonDRELM::Tools::CircularBuffer<double>>()
                                  .size() == 0)
                return false;
        }
        return true;
    };
    // The evaluation tasks start watching the live entries in their own time.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // A block fed before the tasks watch may go unnoticed, so each attempt feeds a new one and
        // gives it a second: ten blocks and about ten seconds before giving up.
        feed(1);
        if (Testing::WaitUntil(hasHistory, 1000))
            return true;
    }
    return false;
}

// Connection names are global in Qt, and adding one that exists replaces it; the unique name lets
// several files be open at once.
RecordingFile::RecordingFile(const QString &path)
    : m_connection(Testing::UniqueName(QStringLiteral("recording_file")))
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // Has to be set before open(). Read-only access also keeps SQLite from creating an empty file
    // where none exists yet.
    m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_database.setDatabaseName(path);
    // A failure is not reported here: isOpen() tells, and the list queries then return nothing.
    m_database.open();
}

RecordingFile::~RecordingFile()
{
    m_database.close();
    // The handle has to be let go before the connection is removed, or Qt warns that it is still
    // in use.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

bool RecordingFile::isOpen() const
{
    return m_database.isOpen();
}

// SQLite answers "ok" for a sound file and otherwise describes problems, of which the first is
// returned. "unreadable" means that the check itself could not run.
QString RecordingFile::integrity() const
{
    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next())
        return QStringLiteral("unreadable");
    return query.value(0).toString();
}

QList<QPair<QString, QString>> RecordingFile::entries() const
{
    QList<QPair<QString, QString>> result;
    QSqlQuery query(m_database);
    query.exec(QStringLiteral("SELECT classification, name FROM entries ORDER BY id"));
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString()});
    return result;
}

// Sorted by row id, not by time, so the list shows the order of storing and a test can see stamps
// that are out of order.
QList<quint64> RecordingFile::timeStamps(const QString &classification, const QString &name) const
{
    QList<quint64> result;
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral(
        "SELECT elements.timestamp FROM elements JOIN entries ON elements.entry = entries.id "
        "WHERE entries.classification = ? AND entries.name = ? ORDER BY elements.id"));
    // The placeholders are positional: classification first, then name.
    query.addBindValue(classification);
    query.addBindValue(name);
    query.exec();
    while (query.next())
        result.append(query.value(0).toULongLong());
    return result;
}

// Pairs each element's guid with its raw data, unparsed and in the order of storing. Unknown names
// give an empty list.
QList<QPair<QString, QByteArray>> RecordingFile::elements(const QString &classification,
                                                          const QString &name) const
{
    QList<QPair<QString, QByteArray>> result;
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral(
        "SELECT elements.guid, elements.data FROM elements JOIN entries ON elements.entry = "
        "entries.id WHERE entries.classification = ? AND entries.name = ? ORDER BY elements.id"));
    query.addBindValue(classification);
    query.addBindValue(name);
    query.exec();
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toByteArray()});
    return result;
}

// Puts a changed copy beside the recording and leaves the original as it was. The result is the
// path of the copy, or an empty string if copying, opening or the change failed.
QString ChangedRecordingCopy(const QString &file, const QString &copyName,
                             const std::function<bool(QSqlDatabase &)> &change)
{
    const QString copy = QFileInfo(file).absoluteDir().filePath(copyName);
    // QFile::copy never overwrites, so each copy name works once per folder. It takes the main
    // file alone: what is still in a write-ahead log does not come along, so the recording should
    // be closed first.
    if (!QFile::copy(file, copy))
        return QString();
    const QString connection = QStringLiteral("changed-recording-") + copyName;
    bool changed = false;
    {
        // Lives in a block of its own so that the handle is destroyed before removeDatabase()
        // below.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(copy);
        // The change is called only on an open database, and its return value decides whether the
        // copy counts.
        changed = database.open() && change(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return changed ? copy : QString();
}

} // namespace TrastorTests
