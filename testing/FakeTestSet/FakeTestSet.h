#pragma once

// A DAC test set on 127.0.0.1 that speaks the device protocol (8-byte frames: function code,
// u32 payload length big-endian, three zero bytes, payload) in versions 2 to 5. Tests start it on
// port 0, connect the suite to url(), set what the device reports and read back every frame it
// received. It runs in the thread that starts it, on that thread's event loop.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace Testing {

class FakeTestSet : public QObject
{
    Q_OBJECT

public:
    // Function codes of the device protocol.
    enum Code : quint8 {
        GetVersion = 0x01,
        GetHardwareParameter = 0x0A,
        StartStopMeasurement = 0x10,
        SetMeasurementParameter = 0x11,
        SetTriggerPulseLength = 0x12,
        SetMeasureMode = 0x13,
        SetRegisterValue = 0x14,
        GetData = 0x20,
        GetRegisterValue = 0x2C,
        AvailableMeasureModes = 0x2D,
        GetSerialNumber = 0x2E,
        GetEnvironmentCondition = 0x2F,
        GetStatus = 0x30,
        GetError = 0x40,
        CustomCommand = 0xF0
    };
    // Command-status bytes that lead every reply.
    enum Status : quint8 {
        Success = 0x00,
        ParameterOutOfRange = 0x10,
        NotSupported = 0xFE,
        Failed = 0xFF
    };
    // Bits of the status word.
    enum StatusBit : quint16 {
        Idle = 0x1,
        Charging = 0x2,
        Triggering = 0x4,
        Done = 0x8,
        HighVoltageOn = 0x20,
        HighVoltageReady = 0x40,
        ErrorBit = 0x1000
    };
    // What get_data delivers after a start of type "calibration".
    enum class Calibration { TdrTrace, PdPulses };

    // The synthetic damped shot of a measurement: amplitude * exp(-decay * t) * sin(2 pi f t),
    // sampled as signed 16-bit values (test-voltage channel).
    struct Shot
    {
        double frequencyHz = 100.0;
        double decayPerSecond = 30.0;
        double amplitude = 20000.0;
        double sampleRateHz = 100000.0;
        int samples = 10000;
    };

    struct Frame
    {
        quint8 functionCode = 0;
        QByteArray payload;
    };

    explicit FakeTestSet(int version = 5, QObject *parent = nullptr);
    ~FakeTestSet() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool start(quint16 port = 0);
    quint16 port() const;
    // "dac://127.0.0.1:<port>".
    QString url() const;

    void setVersion(int version);
    int version() const;
    // Reported by get_serial_number (versions 3 to 5).
    void setSerialNumber(const QString &serialNumber);
    // A fixed status word instead of the one the measurement cycle makes.
    void setStatusWord(quint16 word);
    void clearStatusWord();
    // How long a started measurement stays charging before it is done.
    void setChargingMilliseconds(int milliseconds);
    // How long a measurement triggers after its charging before it is done (0 unless set).
    void setTriggeringMilliseconds(int milliseconds);
    void setShot(const Shot &shot);
    // The measurement shot's length in samples a channel, the rest of the shot as it is: a test
    // set that records longer.
    void setShotSamples(int samples);
    void setCalibration(Calibration calibration);
    // Height (counts) of the PD calibration pulses and the sample of the first; every 250
    // samples one follows. 8000 and 0 unless set.
    void setPdPulses(double height, int firstSample);
    // The sample at which the reflection of the TDR trace starts (900 unless set); the pulse is
    // sent at sample 100. At the ADC frequency of 100 MHz the pulse is 10 samples long and its
    // reflection 15; at other frequencies as long in time, at least a sample.
    void setTdrReflectionStart(int sample);
    // The cable at the test set, in place of a reflection sample: the pulse comes back from its
    // end after the way there and back at the velocity (m/µs), sampled at the ADC frequency.
    void setCable(double lengthMetres, double velocityMetresPerMicrosecond);
    // The TDR trace that get_data delivers after a calibration start, undecimated.
    QVector<qint16> tdrTrace() const;
    // Bytes of sample data per get_data packet.
    void setPacketDataBytes(int bytes);
    // Environment readings: pressure in Pa, humidity in %, temperature in degrees Celsius.
    void setEnvironment(qint32 pressure, double humidity, double temperature);
    // The text the inductance query answers with.
    void setInductance(const QString &text);
    // The gating phase ranges (from, to) in degrees of a test-voltage period that the windowing
    // query reports, as "r1", "r2", ...; 80 to 100 and 260 to 280 unless set, none when empty.
    void setGatingPhaseRanges(const QList<QPair<int, int>> &ranges);
    // What get_error reports: the error number and its detail (0 and 0 unless set).
    void setError(quint32 identifier, quint32 detail);
    // The test set holds an error: get_error reports it and the status word carries the "error"
    // bit until clearError or a stop. While it holds one, a start is refused (status 0xFF).
    void raiseError(quint32 identifier, quint32 detail);
    void clearError();
    // Where in a shot raiseErrorDuringShot strikes: halfway through the charging, at the start of
    // the triggering, or when the shot's data are asked for (before they go out).
    enum class ShotPhase { Charging, Triggering, Transfer };
    // The next shot raises the error in the phase: a safety shutdown, which ends the charging or
    // the triggering (the status goes idle with the error bit, the voltage to 0).
    void raiseErrorDuringShot(quint32 identifier, quint32 detail, ShotPhase phase);
    // The operator's high-voltage switch: while on, the status word carries the "hv_on" bit,
    // whatever the program sends. The custom command "switch_hv_off" ends charging and triggering
    // but leaves the switch as it is. Off unless set.
    void setHighVoltageOn(bool on);
    bool highVoltageOn() const;
    // The ADC frequency that get_hardware_parameter reports, in Hz (100 MHz unless set); a
    // multiple of 10 kHz, the unit the protocol carries.
    void setAdcFrequency(double hertz);
    // The mode ids that available_measure_modes reports (0 to 4 unless set).
    void setAvailableModes(const QByteArray &modeIds);
    // The gain index range of get_hardware_parameter, 1-based as the protocol carries it (1 to 4
    // unless set).
    void setGainIndexRange(quint8 first, quint8 last);
    // Status bits that the measurement cycle's status word carries as well (0x20: "hv_on").
    void setHeldStatusBits(quint16 bits);
    // The PD channel of a measurement shot: this value at the sample, zeros elsewhere.
    void setMeasurementPdPeak(qint16 value, int sample);
    // The shot of the FakeTestSet program: 50000 samples at an ADC frequency of 1 MHz, the rate
    // the test set reports, and two PD pulses over the detector's noise in the first period, at
    // 216 and 252 degrees: in a phase band the analysis searches, and few enough that its
    // threshold, twice the mean peak of the period, stays below them.
    void setProgramShot(double frequencyHz);
    // Where on the cable of setCable the program shot's partial discharges occur, in m from the
    // near end: each pulse is followed by its reflection from the far end after 2(L - x)/v,
    // attenuated to half. Negative: the pulses come without reflection.
    void setPdLocation(double metres);
    // The PD channel of a measurement shot, undecimated.
    QVector<qint16> measurementPdChannel() const;

    // Faults. The next count requests of the code (all when negative) get no reply, or a reply
    // with the status byte alone.
    void silence(quint8 code, int count = -1);
    void failWith(quint8 code, quint8 status, int count = -1);
    // The next get_data transfer stops after this many packets, as if the link went quiet.
    void stopNextDataTransferAfter(int packets);
    // Every reply goes out in pieces of this many bytes, written separately (0: whole).
    void splitReplies(int bytes);
    // The next count replies of the code (all when negative) go out this many milliseconds after
    // their request; replies keep their order, so the replies behind a late one wait for it.
    void delayReplies(quint8 code, int milliseconds, int count = -1);
    // Every reply goes out this many milliseconds after its request (0: at once), on top of a
    // delay of its code; replies keep their order.
    void setReplyDelay(int milliseconds);
    // Every reply of a fixed length carries this many bytes more (0xAA) than its message has, as
    // its header says; a test set may, and the bytes beyond the message are ignored (0: none).
    // Replies of text (serial number, custom commands) and data packets are as they are.
    void setExtraReplyBytes(int bytes);
    // The next reply of the code goes out only in part, as if the test set stopped in its middle.
    void cutNextReply(quint8 code);
    // The next reply of the code carries a payload of this many bytes, as its header says: cut
    // short, or padded with 0xAA.
    void resizeNextReply(quint8 code, int payloadBytes);
    // The next get_data request is answered by packets of this many data bytes that always
    // announce one more to come, as fast as the client takes them, until it goes.
    void streamEndlessDataTransfer(int packetDataBytes);
    qint64 endlessPacketsSent() const;
    // The voltage of every status reply is the number of status requests received so far, in
    // hundredths of a kilovolt, so that each reply tells which request it answers.
    void numberStatusReplies(bool on);
    // The bytes follow the next reply of the code in the same write.
    void injectAfterReply(quint8 code, const QByteArray &bytes);
    // Writes the bytes to every client now.
    void sendRaw(const QByteArray &bytes);
    // Streams this many pseudo-random bytes to every client, paced so that little waits in
    // this process; stops when the client goes.
    void floodGarbage(qint64 bytes);
    qint64 garbageSent() const;
    void disconnectClients();
    // While held, a client's connect does not complete: the test set takes no connection and
    // keeps its queue of them full, as a test set too busy to take one. Released, a connect that
    // waits completes when the client's system tries again (about 1, 3 and 7 s after it began).
    void holdConnects(bool hold);

    QList<Frame> receivedFrames() const;
    int receivedCount(quint8 code) const;
    int clientCount() const;
    // The register values by index.
    quint32 registerValue(quint8 index) const;
    // Replaces what get_register_value reports for the index until the next set_register_value.
    void setRegisterValue(quint8 index, quint32 value);
    quint8 measureMode() const;

    // A frame as the protocol writes it.
    static QByteArray MakeFrame(quint8 code, const QByteArray &payload);

Q_SIGNALS:
    void frameReceived(quint8 functionCode, const QByteArray &payload);
    // The reply to a request as the fake made it (its frames, empty for none), right after the
    // request's frameReceived; it goes out then or, when late, at its time.
    void replyMade(quint8 functionCode, const QByteArray &frames);
    void clientConnected();
    void clientDisconnected();
    void highVoltageSwitched(bool on);
    // A start_stop_measurement request of type stop.
    void measurementStopped();
    // A custom command "switch_hv_off".
    void switchOffRequested();
    // An error raised in the middle of a shot (raiseErrorDuringShot).
    void errorRaisedDuringShot();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    QByteArray reply(const Frame &request);
    QByteArray replyPayload(const Frame &request, bool &answered);
    QByteArray hardwareParameter(quint8 identifier) const;
    QByteArray customCommand(const QByteArray &payload) const;
    QList<QByteArray> dataPackets(quint8 decimation) const;
    quint16 statusWord() const;
    // Raises the armed shot error now: the measurement ends as a safety shutdown ends it.
    void strikeShotError();
    void write(QTcpSocket *socket, const QByteArray &bytes);
    void continueFlood();
    void continueEndlessTransfer();
    // Writes the reply now or, when it or a reply before it is late, when its time comes.
    void sendReply(QTcpSocket *socket, quint8 code, const QByteArray &bytes, QByteArray &now);

    std::unique_ptr<QTcpServer> m_server;
    // While connects are held: the test set's own connection that fills its queue, and its port.
    int m_fillerDescriptor = -1;
    quint16 m_fillerPort = 0;
    QList<QTcpSocket *> m_clients;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QList<Frame> m_received;
    int m_version;
    QString m_serialNumber = QStringLiteral("DAC-FAKE-0042");
    int m_fixedStatusWord = -1;
    int m_chargingMilliseconds = 200;
    int m_triggeringMilliseconds = 0;
    // The error the next shot raises, and in which phase.
    bool m_shotErrorArmed = false;
    ShotPhase m_shotErrorPhase = ShotPhase::Charging;
    quint32 m_shotErrorIdentifier = 0;
    quint32 m_shotErrorDetail = 0;
    // Counts the starts, so that a timer of an earlier shot finds its shot gone.
    quint64 m_starts = 0;
    qint64 m_startedAt = -1;
    bool m_stopped = true;
    bool m_calibrationStart = false;
    Shot m_shot;
    Calibration m_calibration = Calibration::TdrTrace;
    int m_packetDataBytes = 16384;
    qint32 m_pressure = 101325;
    double m_humidity = 45.5;
    double m_temperature = 21.3;
    QString m_inductance = QStringLiteral("0.42");
    QList<QPair<int, int>> m_gatingPhaseRanges{{80, 100}, {260, 280}};
    quint32 m_errorIdentifier = 0;
    quint32 m_errorDetail = 0;
    bool m_errorHeld = false;
    bool m_highVoltageOn = false;
    double m_adcFrequency = 100e6;
    QByteArray m_availableModes = QByteArray::fromHex("0001020304");
    quint8 m_firstGainIndex = 1;
    quint8 m_lastGainIndex = 4;
    quint8 m_measureMode = 0;
    quint16 m_targetVoltage = 0;
    QMap<quint8, quint32> m_registers;
    QMap<quint8, int> m_silenced;
    int m_dataPacketLimit = -1;
    double m_pdPulseHeight = 8000.0;
    int m_pdPulseStart = 0;
    quint16 m_heldStatusBits = 0;
    qint16 m_measurementPdPeak = 0;
    int m_measurementPdPeakSample = -1;
    // The program shot's PD pulses: their samples and height.
    QVector<int> m_programPdSamples;
    double m_pdLocation = -1.0;
    int m_tdrReflectionStart = 900;
    double m_cableLength = 0.0;
    double m_cableVelocity = 0.0;
    QMap<quint8, QPair<quint8, int>> m_failures;
    QMap<quint8, QByteArray> m_injections;
    int m_splitBytes = 0;
    QMap<quint8, QPair<int, int>> m_delays;
    QList<quint8> m_cuts;
    QMap<quint8, int> m_resizes;
    int m_replyDelay = 0;
    int m_extraReplyBytes = 0;
    // Data bytes of the endless transfer's packets (armed above 0) and the client it streams to
    // once its request came.
    int m_endlessPacketBytes = 0;
    int m_endlessStreamBytes = 0;
    bool m_endlessRequested = false;
    QPointer<QTcpSocket> m_endlessClient;
    qint64 m_endlessSent = 0;
    bool m_numberStatusReplies = false;
    int m_statusRequests = 0;
    // When the last late reply goes out (ms since the epoch).
    qint64 m_lateUntil = 0;
    qint64 m_floodLeft = 0;
    qint64 m_floodSent = 0;
    quint32 m_floodState = 0x2545F491u;
};

} // namespace Testing
