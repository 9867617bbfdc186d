#pragma once

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <Utilities/GuiContextVisitor.h>

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace Utilities {
class DataEntryMonitor;
class NotificationWrapper;
} // namespace Utilities
namespace CommonDRELM::Entries::Results::Space2D {
class PeriodV2;
}
namespace CommonDRELM::Entries::Recording {
class PdReplayHeaderV2;
}
namespace CommonDRELM::Importer {
class ImporterInterface;
class PdReplayFileLoader;
} // namespace CommonDRELM::Importer

namespace CommonDRELM::PD {

// Stands in for a PD device while a recording file is replayed. It publishes the tree of a
// device below its tree path (active, number_of_channels, serial_number, the channels' enabled
// flags, replay/replay_configuration and the channels' replay positions), loads the file (a
// ".pdr" recording through the replay file loader and importer, any other file as a legacy
// RUD file) and, while "active" is set, appends the recorded periods and voltage scopes to the
// device's entries, at the "speed_factor" of the replay configuration (0: as fast as possible):
// a recording at the pace of the time stamps its blocks were stored with, a legacy file at that
// of its periods' lengths. What it appends is stamped with the recording's time from the run's
// start, at any speed, so that whatever follows the time stamps runs on the recording's time. A
// recording's tree holds the gain steps of its header, and its header, overview, actions and
// annotations are copied under the replay's names, which the overview page reads. A legacy file
// stores no overview: its charge-over-time points are taken into one as the evaluation makes them,
// each moment of the file once. At the end of the recording "active" falls back to false. Lives in
// the GUI thread.
class PdReplayDevice : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PdReplayDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const QString &identification, const QString &filePath, const QString &treePath);
    ~PdReplayDevice() override;

    QString identification() const;
    QString treePath() const;
    QString filePath() const;
    QList<Devices::Channels::ChannelInformation> channels() const;
    // What the operator is told about the file: empty while loading and for a whole file.
    QString message() const;

    // Periods that follow each other without a gap, from the recording's time of the first to
    // the end of the last (ms from the run's start).
    struct TimedPeriods
    {
        double firstMs = 0.0;
        double endMs = 0.0;
        QVector<std::shared_ptr<Entries::Results::Space2D::PeriodV2>> periods;
    };

Q_SIGNALS:
    // The file is loaded: its channels are known and its device tree is published.
    void ready();
    void failed(const QString &message);

private:
    void onLoaded();
    void onActiveChanged(const bool &active);
    void onConfigurationChanged(const QVariant &value);
    void publishTree();
    // A legacy file's overview entry, fed from the channel's charge-over-time window.
    void followLegacyOverview(const QString &entryName);
    void takeLegacyOverviewPoints(Utilities::DataEntryMonitor *monitor, const QString &uuid);
    void step();
    // A legacy file's header: its start, comment and length; null for a recording.
    std::shared_ptr<Entries::Recording::PdReplayHeaderV2> legacyHeader() const;
    // The importer's next voltage scope into the scope entry, when it has one, stamped with the
    // recording's time (ms from the run's start).
    void publishVoltageScope(const double &recordedMs);
    // Appends the channel's periods that are due; false once the channel has no more.
    bool replayChannel(const int &channel, const double &budgetSeconds);
    // A legacy file's periods, paced by their lengths.
    bool takeLegacyPeriods(const int &channel, const double &budgetSeconds,
                           QVector<TimedPeriods> &taken);
    // A recording's periods, paced by the time stamps their blocks were stored with.
    bool takeRecordedPeriods(const int &channel, QVector<TimedPeriods> &taken);
    // A recording's seconds from its first block's start to its last block's time stamp; 0
    // without blocks.
    unsigned int recordedSeconds(const int &channel) const;
    // The time stamp of a moment of the run, on the recording's time; rising.
    quint64 runTimeStamp(quint64 &last, const double &recordedMs) const;
    QString path(const QStringList &elements) const;
    // Writes below the tree, or at the full path; missing attributes are made.
    void write(const QStringList &elements, const QVariant &value);
    void writePath(const QString &full, const QVariant &value);
    void fail(const QString &message);

    QString m_identification;
    QString m_filePath;
    QString m_treePath;
    QString m_message;
    QString m_configurationPath;
    std::shared_ptr<Importer::PdReplayFileLoader> m_loader;
    std::shared_ptr<Importer::ImporterInterface> m_importer;
    QList<Devices::Channels::ChannelInformation> m_channels;
    QHash<int, std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>> m_blockEntries;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_scopeEntry;
    // A recording's header, overview, actions and annotations under the replay's names.
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_headerEntry;
    QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>> m_overviewEntries;
    // A legacy file's overview: its window's monitor, and the window time (ms) of its newest
    // point, -1 while it has none.
    std::shared_ptr<Utilities::DataEntryMonitor> m_windowMonitor;
    QMutex m_overviewMutex;
    double m_overviewMs = -1.0;
    std::shared_ptr<Utilities::NotificationWrapper> m_activeWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_configurationWatcher;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastStepMs = 0;
    // When the run handed on its last period (run's clock), -1 before.
    qint64 m_finishedMs = -1;
    quint64 m_scopeTimeStamp = 0;
    // The periods handed on that the evaluation has not evaluated yet.
    std::shared_ptr<QAtomicInt> m_backlog;
    // Recorded seconds each channel is owed, and its consecutive empty answers.
    QHash<int, double> m_owed;
    QHash<int, int> m_empty;
    // A recording's period that is not due yet, its block's time stamp, and the stored time in
    // ms at which the run's clock started.
    QHash<int, std::shared_ptr<Entries::Results::Space2D::PeriodV2>> m_held;
    QHash<int, quint64> m_stamps;
    QHash<int, double> m_origins;
    // A recording's block of the last period taken, the recording's time at which its next
    // period starts, and that of the period held back (ms from the run's start).
    QHash<int, QString> m_blockUuids;
    QHash<int, double> m_nextMs;
    QHash<int, double> m_heldMs;
    // The recording's time each channel has reached (ms from the run's start), and the time
    // stamp at which the run started.
    QHash<int, double> m_reachedMs;
    quint64 m_runOrigin = 0;
    // The channels whose recording the run has gone through.
    QSet<int> m_ended;
    // Recorded seconds the run has been owed since it started.
    double m_replayedSeconds = 0.0;
    double m_speedFactor = 1.0;
    quint64 m_timeStamp = 0;
};

} // namespace CommonDRELM::PD
