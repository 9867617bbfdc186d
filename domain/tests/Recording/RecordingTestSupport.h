#pragma once

// A PD device that records: a fake PD device delivers period blocks and voltage scopes to the
// live entries, the device's recorder writes them into files of a temporary data folder, and
// the files are read back with SQLite and the entries' own parsers.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDevice.h>

#include <Testing/FakePdDevice.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace CommonDRELM::Evaluation::Evaluators {
class PdDeviceEvaluator;
}

namespace TrastorTests {

// A valid PD channel of the device's channel list.
CommonDRELM::Devices::Channels::ChannelInformation RecordingChannel(const int &index);

// Periods of 250 ms in blocks of 12: one block covers 3 s of recorded time.
Testing::FakePdDevice::Settings RecordingFakeSettings();

class RecordingDevice
{
public:
    RecordingDevice(const QString &name, const unsigned int &channels,
                    const Testing::FakePdDevice::Settings &settings = RecordingFakeSettings());
    ~RecordingDevice();

    QString dataDirectory() const;
    QString filePath(const QString &fileName) const;
    QString recordingPath(const QString &name) const;
    QString status() const;
    bool waitForStatus(const QString &status, int timeoutMs = 20000) const;
    // Waits until the file holds at least this many period blocks of every channel. The
    // recorded duration is the longest channel's: the other channels' last blocks may still be
    // on their way to the recorder when it is reached.
    bool waitForRecordedBlocks(const QString &file, const int &blocks, int timeoutMs = 20000) const;
    // Writes the command text to "recording/control".
    void command(const QString &text) const;
    void start(const QString &file, const QJsonObject &details = QJsonObject(),
               const QString &comment = QString()) const;
    // One block per channel and one voltage scope, each stamped one block duration after the
    // one before; in real time one block duration apart, else at once.
    void feed(const int &blocks, const bool &realTime = false);
    // Evaluates the device as the PD application does, with the default evaluation tables, so
    // that its channels have results (Qiec, Qt/Ut history) beside their live data. Blocks are
    // fed until every channel has Qt/Ut points; false when none came.
    bool evaluate();

    Shared::GuiContexts::ReaderInterface::ConstPtr context;
    QString identification;
    std::unique_ptr<Testing::FakePdDevice> fake;
    std::unique_ptr<CommonDRELM::Devices::PdDevice> device;
    std::unique_ptr<CommonDRELM::Evaluation::Evaluators::PdDeviceEvaluator> evaluator;

private:
    QTemporaryDir m_folder;
    quint64 m_nextTimeStamp = 1700000000000;
};

// One recording file opened read-only with SQLite.
class RecordingFile
{
public:
    explicit RecordingFile(const QString &path);
    ~RecordingFile();

    bool isOpen() const;
    QString integrity() const;
    // (classification, name) of every entry in the order of creation.
    QList<QPair<QString, QString>> entries() const;
    // The uuids and raw data of the entry's elements in the order they were stored.
    QList<QPair<QString, QByteArray>> elements(const QString &classification,
                                               const QString &name) const;
    // The time stamps of the entry's elements in the order they were stored.
    QList<quint64> timeStamps(const QString &classification, const QString &name) const;
    template<typename T>
    QList<QPair<QString, T>> values(const QString &classification, const QString &name) const
    {
        QList<QPair<QString, T>> result;
        CommonDRELM::DataEntryParser<T> parser;
        for (const auto &element : elements(classification, name)) {
            const auto value = parser.convertFromRawData(element.second);
            const auto entry = value ? value->template value<std::shared_ptr<T>>() : nullptr;
            result.append({element.first, entry ? *entry : T()});
        }
        return result;
    }

private:
    QString m_connection;
    QSqlDatabase m_database;
};

// Copies the recording beside it and changes the copy with SQLite; the copy, or empty when the
// copy or a statement fails.
QString ChangedRecordingCopy(const QString &file, const QString &copyName,
                             const std::function<bool(QSqlDatabase &)> &change);

} // namespace TrastorTests
