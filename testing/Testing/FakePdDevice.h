#pragma once

// A PD device without hardware: it publishes the configuration attributes of a PD device and
// appends synthetic period blocks (pulses of set charge and phase) and voltage scopes (a sine
// test voltage) to the device's data entries, as a connected device does. Its parameter tree is
// the device context itself, or a tree of its own that it serves to clients through a remote
// configuration backend on 127.0.0.1.
#include <Shared/GuiContexts/ReaderInterface.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVector>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Testing {

class FakePdDevice
{
public:
    struct Pulse
    {
        double charge; // pC, signed
        double phase;  // degrees
    };
    struct Settings
    {
        double frequency = 50.0;      // of the test voltage
        quint32 sampleRate = 1000000; // ticks per second of the periods
        int periodsPerBlock = 10;
        double scopeAmplitude = 10.0; // kV when calibrated
        bool scopeCalibrated = true;
        int scopeSamplesPerPeriod = 1000;
    };

    // The parameter tree lies at treeElements below the modules context; at the device context
    // ("pd/devices/<identification>") when they are empty.
    FakePdDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                 const QString &identification, const unsigned int &channels,
                 const Settings &settings, const QStringList &treeElements = {});
    FakePdDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                 const QString &identification, const unsigned int &channels);
    ~FakePdDevice();

    QString identification() const;
    unsigned int channelCount() const;
    const Settings &settings() const;

    // Publishes the parameters a connected device keeps in step: autorange mode, filter,
    // attenuators, the PD index range and gain levels of the device (one for all channels) and
    // those of the TV channel, the TV channel's synchronisation source and the calibration
    // nodes (not calibrated). Existing values are overwritten.
    void publishParameters(const QString &gainLevels = QStringLiteral("-6;0;6;12"),
                           const QString &indexRange = QStringLiteral("0;3"));
    // From now on a calibration process "starting" is answered as a device does: the status
    // becomes "calibration running", then the factor is set and the status "calibrated".
    void answerCalibrations(const double &factor);
    // The path of the elements below the device's node.
    QString devicePath(const QStringList &elements) const;
    // Serves the parameter tree through a "remote-backend-server" on a free loopback port (once;
    // later calls return the same URL). The URL a "remote-backend-client" mirrors the tree with;
    // empty when the server did not load.
    QUrl serve();

    // Writes "active" and every channel's "enabled".
    void setActive(const bool &active);
    void setChannelEnabled(const unsigned int &channel, const bool &enabled);

    // Appends one block of periodsPerBlock periods, each with the pulses, stamped timeStamp (ms);
    // the uuid of the element (empty when it was not appended).
    QString appendPeriodBlock(const unsigned int &channel, const quint64 &timeStamp,
                              const QVector<Pulse> &pulses, const quint32 &flags = 0);
    QString appendVoltageScope(const quint64 &timeStamp);

    // Appends blocks to every channel and a voltage scope per block, starting at firstTimeStamp:
    // in real time (one block per block duration) or as fast as the repository takes them.
    void feed(const int &blocks, const quint64 &firstTimeStamp, const QVector<Pulse> &pulses,
              const bool &realTime);
    // The milliseconds one block covers.
    double blockDurationMs() const;

private:
    void answerCalibrationAt(const QStringList &node, const double &factor);

    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
    QString m_identification;
    QStringList m_treeElements;
    unsigned int m_channels;
    Settings m_settings;
    QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>> m_blockEntries;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_scopeEntry;
    QList<std::shared_ptr<QObject>> m_calibrationWatchers;
    QString m_serverPath;
    QUrl m_clientUrl;
};

} // namespace Testing
