#pragma once

#include <CommonDRELM/Importer/DeviceReplayDataContainer.h>

#include <Utilities/FrameworkVisitor.h>

#include <QFileInfo>
#include <QHash>
#include <QRecursiveMutex>

#include <memory>

class QThread;

// The framework part that the replay objects answer to a cast by name. The framework's own
// header leaves the visitor undeclared as an interface.
Q_DECLARE_INTERFACE(Utilities::FrameworkVisitor, "Utilities::FrameworkVisitor")

namespace CommonDRELM::Importer {

// Opens a recording file read-only as a storage of its own and builds, per channel, the
// recorded span, one navigation record per recorded second and the chain of period blocks.
// The storage is named by the hex SHA-512 of the file's absolute path, as the recorder names
// it, so a file open already is refused.
class PdReplayFileLoader : public DeviceReplayDataContainer, public Utilities::FrameworkVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::FrameworkVisitor)
public:
    explicit PdReplayFileLoader(QObject *parent = nullptr);
    ~PdReplayFileLoader() override;

    // False for a missing file or one that is open already.
    bool setFileInformation(const QFileInfo &fileInformation);
    QFileInfo getFileInformation() const;

    bool loadReplayFile();
    // Builds all per-channel indexes once the entries are loaded.
    bool buildReplayFileIndex();

    ReplayFileStatus getLoadStatus() const;
    int getFileLoadingProgressMinimum() const;
    int getFileLoadingProgressMaximum() const;

    int getNumberOfChannels() const;
    // Whether the recording has the channel; the indexes of a recording may have gaps.
    bool hasChannel(const int &channelIndex) const;
    // Created empty on the first request.
    std::shared_ptr<ChannelReplayStatus> getChannelReplayStatus(const int &channelIndex);
    std::shared_ptr<const ChannelReplayStatus>
    getChannelReplayStatus(const int &channelIndex) const;
    std::shared_ptr<ChannelTimePosition> getChannelReplayPosition(const int &channelIndex);
    std::shared_ptr<const ChannelTimePosition>
    getChannelReplayPosition(const int &channelIndex) const;

public Q_SLOTS:
    void onThreadMoveRequested(QThread *targetThread);

private:
    void initializeChannelTimeSpans();
    void initializeChannelTimeNavigation();
    void initializePeriodUuidNavigation();
    std::shared_ptr<ChannelReplayStatus> channelStatus(const int &channelIndex) const;
    std::shared_ptr<ChannelTimePosition> channelPosition(const int &channelIndex) const;

    QFileInfo m_fileInformation;
    mutable QRecursiveMutex m_channelMutex;
    mutable QHash<int, std::shared_ptr<ChannelReplayStatus>> m_channelStatuses;
    mutable QHash<int, std::shared_ptr<ChannelTimePosition>> m_channelPositions;
};

} // namespace CommonDRELM::Importer
