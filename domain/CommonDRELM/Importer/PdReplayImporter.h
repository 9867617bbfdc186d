#pragma once

#include <CommonDRELM/Importer/DeviceReplayDataContainer.h>
#include <CommonDRELM/Importer/ImporterInterface.h>
#include <CommonDRELM/Importer/PdReplayFileLoader.h>

#include <Utilities/FrameworkVisitor.h>

#include <QObject>
#include <QString>

#include <memory>

namespace CommonDRELM::Importer {

struct ChannelReplayStatus;
struct ChannelTimePosition;
struct ChannelTimeNavigation;

// Replays a PD recording file through its loader, which holds every channel's span, speed factor
// and position: a second importer on the same loader continues where the first one stands.
// Span, speed factor and position of every channel live in the loader, so importers on the same
// loader share them. The span comes from the write times of the Qt/Ut overview points, which
// exist only for evaluated channels; the replay stops at the first block whose second lies
// beyond it.
class PdReplayImporter : public QObject,
                         public ImporterInterface,
                         public Utilities::FrameworkVisitor
{
    Q_OBJECT
    Q_INTERFACES(CommonDRELM::Importer::ImporterInterface Utilities::FrameworkVisitor)
public:
    PdReplayImporter(const std::shared_ptr<PdReplayFileLoader> &loader, QObject *parent = nullptr);
    ~PdReplayImporter() override;

    std::shared_ptr<PdReplayFileLoader> getLoader() const;

    // Starts the load, or repeats a final status: true once the index is built.
    bool parseReplayFile() override;
    bool hasValidHandle() const override;
    // False, with position 0, while the channel's replay has not started.
    bool getCurrentPosition(const int &channelIndex, unsigned int &position) const override;
    // The selected span, or the whole recording when none is selected.
    bool getReplaySpan(const int &channelIndex,
                       Shared::Interval<unsigned int> &span) const override;
    // Selects the part of the recording within the span ([0, 0] selects none) and restarts the
    // channel's replay at its first second.
    bool setReplaySpan(const int &channelIndex,
                       const Shared::Interval<unsigned int> &span) override;
    // The next period; false once, at the end of the span, after which the replay starts again.
    bool extractNextPeriod(const int &channelIndex,
                           std::shared_ptr<Entries::Results::Space2D::PeriodV2> &period) override;
    // The voltage scope valid in the current second.
    bool extractNextVoltageScope(
        const int &channelIndex,
        std::shared_ptr<Entries::Results::Space2D::VoltageScopeV1> &voltageScope) override;
    // Stored as given; the caller decides what it means for the pace.
    bool setReplaySpeedFactor(const int &channelIndex, const double &speedFactor) override;

    bool getCurrentVoltageScopeUuid(const int &channelIndex, QString &uuid) const;
    bool getReplaySpeedFactor(const int &channelIndex, double &speedFactor) const;

Q_SIGNALS:
    void loadingProgressChanged(CommonDRELM::Importer::ReplayFileStatus status);
    void initialQiecValueChanged(const int &channelIndex, const double &qiec);

private:
    // The channel's status and position; null for a channel the recording does not have.
    std::shared_ptr<ChannelReplayStatus> channelStatus(const int &channelIndex) const;
    std::shared_ptr<ChannelTimePosition> channelPosition(const int &channelIndex) const;
    // The record of the position's second, null while the replay has not started.
    std::shared_ptr<ChannelTimeNavigation> currentNavigation(const int &channelIndex) const;

    std::shared_ptr<PdReplayFileLoader> m_loader;
};

} // namespace CommonDRELM::Importer
