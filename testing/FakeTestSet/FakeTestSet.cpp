#include "FakeTestSet.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

namespace {

constexpr int cFrameHeaderLength = 8;
// Requests are small; a client announcing more sends no protocol.
constexpr quint32 cLargestRequest = 1u << 20;
// What the flood keeps waiting in the socket at most.
constexpr qint64 cFloodChunk = 256 * 1024;
constexpr double cTwoPi = 6.283185307179586;
// The command byte of the custom command "switch_hv_off".
constexpr quint8 cSwitchHighVoltageOff = 0x06;
// Where the TDR trace's pulse is sent.
constexpr int cTdrPulseSample = 100;
// The queue of connections that QTcpServer listens with.
constexpr int cFakeListenBacklog = 50;

template<typename T> void Append(QByteArray &bytes, T value)
{
    char buffer[sizeof(T)];
    qToBigEndian<T>(value, buffer);
    bytes.append(buffer, int(sizeof(T)));
}

template<typename T> T Read(const QByteArray &bytes, int offset)
{
    if (offset < 0 || offset + int(sizeof(T)) > bytes.size())
        return T(0);
    return qFromBigEndian<T>(bytes.constData() + offset);
}

void AppendDouble(QByteArray &bytes, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    Append<quint64>(bytes, bits);
}

// Samples at rateHz a pulse takes to run metres along the cable and back.
int RoundTripSamples(double metres, double metresPerMicrosecond, double rateHz)
{
    return int(std::lround(2.0 * metres / metresPerMicrosecond * rateHz / 1e6));
}

qint16 Clamp16(double value)
{
    return qint16(qBound(-32768.0, std::round(value), 32767.0));
}

} // namespace

FakeTestSet::FakeTestSet(int version, QObject *parent)
    : QObject(parent), m_server(std::make_unique<QTcpServer>()), m_version(version)
{
    connect(m_server.get(), &QTcpServer::newConnection, this, &FakeTestSet::onNewConnection);
    for (quint8 index = 0; index < 16; ++index)
        m_registers.insert(index, 0x1000u * index);
}

FakeTestSet::~FakeTestSet()
{
    holdConnects(false);
    disconnectClients();
    // A socket still flushing goes with the server, after this object's members: its signals
    // must not reach them any more.
    for (QTcpSocket *socket : m_server->findChildren<QTcpSocket *>())
        socket->disconnect(this);
    m_server.reset();
}

bool FakeTestSet::start(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 FakeTestSet::port() const
{
    return m_server->serverPort();
}

QString FakeTestSet::url() const
{
    return QStringLiteral("dac://127.0.0.1:%1").arg(port());
}

void FakeTestSet::setVersion(int version)
{
    m_version = version;
}

int FakeTestSet::version() const
{
    return m_version;
}

void FakeTestSet::setSerialNumber(const QString &serialNumber)
{
    m_serialNumber = serialNumber;
}

void FakeTestSet::setStatusWord(quint16 word)
{
    m_fixedStatusWord = word;
}

void FakeTestSet::clearStatusWord()
{
    m_fixedStatusWord = -1;
}

void FakeTestSet::setChargingMilliseconds(int milliseconds)
{
    m_chargingMilliseconds = milliseconds;
}

void FakeTestSet::setTriggeringMilliseconds(int milliseconds)
{
    m_triggeringMilliseconds = milliseconds;
}

void FakeTestSet::setShot(const Shot &shot)
{
    m_shot = shot;
}

void FakeTestSet::setShotSamples(int samples)
{
    m_shot.samples = samples;
}

void FakeTestSet::setCalibration(Calibration calibration)
{
    m_calibration = calibration;
}

void FakeTestSet::setPacketDataBytes(int bytes)
{
    m_packetDataBytes = qMax(2, bytes);
}

void FakeTestSet::setEnvironment(qint32 pressure, double humidity, double temperature)
{
    m_pressure = pressure;
    m_humidity = humidity;
    m_temperature = temperature;
}

void FakeTestSet::setInductance(const QString &text)
{
    m_inductance = text;
}

void FakeTestSet::setGatingPhaseRanges(const QList<QPair<int, int>> &ranges)
{
    m_gatingPhaseRanges = ranges;
}

void FakeTestSet::setError(quint32 identifier, quint32 detail)
{
    m_errorIdentifier = identifier;
    m_errorDetail = detail;
}

void FakeTestSet::raiseError(quint32 identifier, quint32 detail)
{
    setError(identifier, detail);
    m_errorHeld = true;
}

void FakeTestSet::clearError()
{
    setError(0, 0);
    m_errorHeld = false;
}

void FakeTestSet::raiseErrorDuringShot(quint32 identifier, quint32 detail, ShotPhase phase)
{
    m_shotErrorArmed = true;
    m_shotErrorPhase = phase;
    m_shotErrorIdentifier = identifier;
    m_shotErrorDetail = detail;
}

void FakeTestSet::strikeShotError()
{
    if (!m_shotErrorArmed)
        return;
    m_shotErrorArmed = false;
    raiseError(m_shotErrorIdentifier, m_shotErrorDetail);
    m_stopped = true;
    Q_EMIT errorRaisedDuringShot();
}

void FakeTestSet::setHighVoltageOn(bool on)
{
    if (std::exchange(m_highVoltageOn, on) != on)
        Q_EMIT highVoltageSwitched(on);
}

bool FakeTestSet::highVoltageOn() const
{
    return m_highVoltageOn;
}

void FakeTestSet::setAdcFrequency(double hertz)
{
    m_adcFrequency = hertz;
}

void FakeTestSet::setAvailableModes(const QByteArray &modeIds)
{
    m_availableModes = modeIds;
}

void FakeTestSet::setGainIndexRange(quint8 first, quint8 last)
{
    m_firstGainIndex = first;
    m_lastGainIndex = last;
}

void FakeTestSet::silence(quint8 code, int count)
{
    m_silenced.insert(code, count);
}

void FakeTestSet::setHeldStatusBits(quint16 bits)
{
    m_heldStatusBits = bits;
}

void FakeTestSet::setMeasurementPdPeak(qint16 value, int sample)
{
    m_measurementPdPeak = value;
    m_measurementPdPeakSample = sample;
    m_programPdSamples.clear();
}

void FakeTestSet::setProgramShot(double frequencyHz)
{
    constexpr double adcFrequency = 1e6;
    setAdcFrequency(adcFrequency);
    Shot shot;
    shot.frequencyHz = frequencyHz;
    shot.sampleRateHz = adcFrequency;
    shot.samples = 50000;
    setShot(shot);
    // The first period carries the highest voltage of the damped shot and is the one analysed.
    const double period = adcFrequency / frequencyHz;
    // The pulses' height.
    setMeasurementPdPeak(6000, -1);
    for (const double phase : {0.6, 0.7})
        m_programPdSamples << int(phase * period);
}

void FakeTestSet::setPdLocation(double metres)
{
    m_pdLocation = metres;
}

QVector<qint16> FakeTestSet::measurementPdChannel() const
{
    QVector<double> channel(m_shot.samples, 0.0);
    if (m_programPdSamples.isEmpty()) {
        if (m_measurementPdPeakSample >= 0 && m_measurementPdPeakSample < channel.size())
            channel[m_measurementPdPeakSample] = m_measurementPdPeak;
    } else {
        // The detector's noise, up to 50 counts either way: the analysis sets its threshold
        // from the level of the peaks of a period, so a channel of the pulses alone would place
        // its threshold above them.
        quint32 state = 0x9E3779B9u;
        for (double &value : channel) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            value = double(state % 101) - 50.0;
        }
        // A pulse rises within a sample and falls within the next: the analysis finds its onset a
        // sample after its peak, the same in the pulse and in its reflection.
        static const double shape[] = {0.35, 1.0, 0.2, 0.1, 0.05};
        const bool reflected =
            m_pdLocation >= 0.0 && m_pdLocation <= m_cableLength && m_cableVelocity > 0.0;
        const int delay = reflected ? RoundTripSamples(m_cableLength - m_pdLocation,
                                                       m_cableVelocity, m_shot.sampleRateHz)
                                    : 0;
        const auto add = [&channel](int peak, double height) {
            for (int k = 0; k < int(std::size(shape)); ++k) {
                const int index = peak - 1 + k;
                if (index >= 0 && index < channel.size())
                    channel[index] += height * shape[k];
            }
        };
        for (const int sample : m_programPdSamples) {
            add(sample, m_measurementPdPeak);
            if (reflected)
                add(sample + delay, 0.5 * m_measurementPdPeak);
        }
    }
    QVector<qint16> samples(channel.size());
    for (int i = 0; i < channel.size(); ++i)
        samples[i] = Clamp16(channel.at(i));
    return samples;
}

void FakeTestSet::setPdPulses(double height, int firstSample)
{
    m_pdPulseHeight = height;
    m_pdPulseStart = firstSample;
}

void FakeTestSet::setTdrReflectionStart(int sample)
{
    m_tdrReflectionStart = sample;
    m_cableLength = 0.0;
}

void FakeTestSet::setCable(double lengthMetres, double velocityMetresPerMicrosecond)
{
    m_cableLength = lengthMetres;
    m_cableVelocity = velocityMetresPerMicrosecond;
}

QVector<qint16> FakeTestSet::tdrTrace() const
{
    const int reflection =
        m_cableLength > 0.0 && m_cableVelocity > 0.0
            ? cTdrPulseSample + RoundTripSamples(m_cableLength, m_cableVelocity, m_adcFrequency)
            : m_tdrReflectionStart;
    // The pulse of 100 ns, and its reflection from the cable end decaying after its start (60 ns
    // to 1/e), each at least a sample long.
    const double samplesPer10Ns = m_adcFrequency / 1e8;
    const int pulseSamples = qMax(1, int(std::lround(10 * samplesPer10Ns)));
    const int reflectionSamples = qMax(1, int(std::lround(15 * samplesPer10Ns)));
    QVector<qint16> trace(qMax(2000, reflection + 500), 0);
    for (int i = 0; i < trace.size(); ++i) {
        double value = 0;
        if (i >= cTdrPulseSample && i < cTdrPulseSample + pulseSamples)
            value = 12000;
        if (i >= reflection && i < reflection + reflectionSamples)
            value = 5000.0 * std::exp(-(i - reflection) / (6.0 * samplesPer10Ns));
        trace[i] = Clamp16(value);
    }
    return trace;
}

void FakeTestSet::stopNextDataTransferAfter(int packets)
{
    m_dataPacketLimit = packets;
}

void FakeTestSet::failWith(quint8 code, quint8 status, int count)
{
    m_failures.insert(code, qMakePair(status, count));
}

void FakeTestSet::splitReplies(int bytes)
{
    m_splitBytes = qMax(0, bytes);
}

void FakeTestSet::delayReplies(quint8 code, int milliseconds, int count)
{
    m_delays.insert(code, qMakePair(milliseconds, count));
}

void FakeTestSet::setReplyDelay(int milliseconds)
{
    m_replyDelay = qMax(0, milliseconds);
}

void FakeTestSet::cutNextReply(quint8 code)
{
    m_cuts.append(code);
}

void FakeTestSet::resizeNextReply(quint8 code, int payloadBytes)
{
    m_resizes.insert(code, qMax(0, payloadBytes));
}

void FakeTestSet::streamEndlessDataTransfer(int packetDataBytes)
{
    m_endlessPacketBytes = qMax(1, packetDataBytes);
    m_endlessClient = nullptr;
    m_endlessSent = 0;
}

qint64 FakeTestSet::endlessPacketsSent() const
{
    return m_endlessSent;
}

void FakeTestSet::numberStatusReplies(bool on)
{
    m_numberStatusReplies = on;
}

void FakeTestSet::injectAfterReply(quint8 code, const QByteArray &bytes)
{
    m_injections.insert(code, bytes);
}

void FakeTestSet::sendRaw(const QByteArray &bytes)
{
    for (QTcpSocket *socket : m_clients)
        write(socket, bytes);
}

void FakeTestSet::floodGarbage(qint64 bytes)
{
    m_floodLeft = bytes;
    m_floodSent = 0;
    continueFlood();
}

qint64 FakeTestSet::garbageSent() const
{
    return m_floodSent;
}

void FakeTestSet::disconnectClients()
{
    const QList<QTcpSocket *> clients = m_clients;
    for (QTcpSocket *socket : clients)
        socket->disconnectFromHost();
}

void FakeTestSet::holdConnects(bool hold)
{
    const int listener = int(m_server->socketDescriptor());
    if (listener < 0 || hold == (m_fillerDescriptor >= 0))
        return;
    if (!hold) {
        // The queue as long as the server made it.
        ::listen(listener, cFakeListenBacklog);
        ::close(m_fillerDescriptor);
        m_fillerDescriptor = -1;
        m_server->resumeAccepting();
        return;
    }
    m_server->pauseAccepting();
    // A queue of one, which one connection of the test set's own fills: the system drops a
    // client's connect then, and the client tries again later.
    ::listen(listener, 0);
    // Not blocking: over loopback the connect completes at once into an empty queue, and one
    // that finds the queue full already (a client's connect waiting in it) does not hold the
    // test's thread through its system's retries. Its port is set as soon as it is sent.
    m_fillerDescriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(m_fillerDescriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    sockaddr_in local{};
    socklen_t length = sizeof local;
    ::getsockname(m_fillerDescriptor, reinterpret_cast<sockaddr *>(&local), &length);
    m_fillerPort = ntohs(local.sin_port);
}

QList<FakeTestSet::Frame> FakeTestSet::receivedFrames() const
{
    return m_received;
}

int FakeTestSet::receivedCount(quint8 code) const
{
    int count = 0;
    for (const Frame &frame : m_received)
        count += frame.functionCode == code ? 1 : 0;
    return count;
}

int FakeTestSet::clientCount() const
{
    return m_clients.size();
}

quint32 FakeTestSet::registerValue(quint8 index) const
{
    return m_registers.value(index);
}

void FakeTestSet::setRegisterValue(quint8 index, quint32 value)
{
    m_registers[index] = value;
}

quint8 FakeTestSet::measureMode() const
{
    return m_measureMode;
}

QByteArray FakeTestSet::MakeFrame(quint8 code, const QByteArray &payload)
{
    QByteArray frame;
    frame.reserve(cFrameHeaderLength + payload.size());
    Append<quint8>(frame, code);
    Append<quint32>(frame, quint32(payload.size()));
    frame.append(3, '\0');
    return frame + payload;
}

void FakeTestSet::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The test set's own connection that held the queue full: no client.
        if (m_fillerPort != 0 && socket->peerPort() == m_fillerPort) {
            m_fillerPort = 0;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_clients.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, &FakeTestSet::continueFlood);
        connect(socket, &QTcpSocket::bytesWritten, this, &FakeTestSet::continueEndlessTransfer);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_clients.removeAll(socket);
            m_buffers.remove(socket);
            socket->deleteLater();
            Q_EMIT clientDisconnected();
        });
        Q_EMIT clientConnected();
    }
}

void FakeTestSet::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    QByteArray replies;
    while (buffer.size() >= cFrameHeaderLength) {
        const quint32 length = Read<quint32>(buffer, 1);
        if (length > cLargestRequest) {
            buffer.clear();
            socket->disconnectFromHost();
            return;
        }
        if (quint32(buffer.size()) < cFrameHeaderLength + length)
            break;
        Frame frame;
        frame.functionCode = quint8(buffer.at(0));
        frame.payload = buffer.mid(cFrameHeaderLength, int(length));
        buffer.remove(0, cFrameHeaderLength + int(length));
        m_received.append(frame);
        Q_EMIT frameReceived(frame.functionCode, frame.payload);
        const QByteArray made = reply(frame);
        Q_EMIT replyMade(frame.functionCode, made);
        sendReply(socket, frame.functionCode, made, replies);
        if (std::exchange(m_endlessRequested, false)) {
            m_endlessClient = socket;
            m_endlessStreamBytes = std::exchange(m_endlessPacketBytes, 0);
            QTimer::singleShot(0, this, &FakeTestSet::continueEndlessTransfer);
        }
    }
    if (!replies.isEmpty())
        write(socket, replies);
}

QByteArray FakeTestSet::reply(const Frame &request)
{
    const quint8 code = request.functionCode;
    auto silenced = m_silenced.find(code);
    if (silenced != m_silenced.end() && silenced.value() != 0) {
        if (silenced.value() > 0)
            --silenced.value();
        return QByteArray();
    }
    QByteArray bytes;
    auto failure = m_failures.find(code);
    if (failure != m_failures.end() && failure->second != 0) {
        if (failure->second > 0)
            --failure->second;
        bytes = MakeFrame(code, QByteArray(1, char(failure->first)));
    } else if (code == GetData && m_endlessPacketBytes > 0) {
        m_endlessRequested = true;
    } else if (code == GetData) {
        if (m_shotErrorPhase == ShotPhase::Transfer)
            strikeShotError();
        const quint8 decimation =
            m_version >= 5 && !request.payload.isEmpty() ? quint8(request.payload.at(0)) : 1;
        QList<QByteArray> packets = dataPackets(qMax<quint8>(1, decimation));
        if (m_dataPacketLimit >= 0)
            packets = packets.mid(0, std::exchange(m_dataPacketLimit, -1));
        for (const QByteArray &packet : packets)
            bytes += MakeFrame(code, packet);
    } else {
        bool answered = true;
        const QByteArray payload = replyPayload(request, answered);
        const bool text = code == GetSerialNumber || code == CustomCommand;
        bytes =
            MakeFrame(code, answered ? payload + QByteArray(text ? 0 : m_extraReplyBytes, '\xAA')
                                     : QByteArray(1, char(NotSupported)));
    }
    return bytes + m_injections.take(code);
}

void FakeTestSet::setExtraReplyBytes(int bytes)
{
    m_extraReplyBytes = qMax(0, bytes);
}

QByteArray FakeTestSet::replyPayload(const Frame &request, bool &answered)
{
    const QByteArray &in = request.payload;
    QByteArray out(1, char(Success));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    switch (request.functionCode) {
    case GetVersion:
        Append<quint8>(out, quint8(m_version));
        break;
    case GetSerialNumber:
        answered = m_version >= 3;
        out += m_serialNumber.toUtf8() + QByteArray(1, '\0');
        break;
    case AvailableMeasureModes:
        answered = m_version >= 4;
        out += m_availableModes;
        break;
    case GetHardwareParameter:
        out = hardwareParameter(Read<quint8>(in, 0));
        break;
    case GetEnvironmentCondition: {
        const quint8 identifier = Read<quint8>(in, 0);
        Append<quint8>(out, identifier);
        const qint32 values[] = {m_pressure, qint32(std::lround(m_humidity * 10)),
                                 qint32(std::lround(m_temperature * 10))};
        answered = identifier >= 1 && identifier <= 3;
        if (answered)
            Append<qint32>(out, values[identifier - 1]);
        break;
    }
    case GetStatus: {
        const quint16 word = statusWord();
        Append<quint16>(out, word);
        const qint64 elapsed = m_stopped ? 0 : now - m_startedAt;
        const double share =
            m_stopped ? 0.0 : qMin(1.0, double(elapsed) / qMax(1, m_chargingMilliseconds));
        ++m_statusRequests;
        Append<quint16>(out, m_numberStatusReplies ? quint16(m_statusRequests)
                                                   : quint16(m_targetVoltage * share));
        if (m_version >= 4) {
            Append<quint8>(out, m_measureMode);
            Append<quint16>(out, 12);
        }
        break;
    }
    case GetError:
        Append<quint32>(out, m_errorIdentifier);
        Append<quint32>(out, m_errorDetail);
        break;
    case StartStopMeasurement: {
        const quint8 type = Read<quint8>(in, 0);
        // A held error refuses every start; a stop clears it.
        if (type != 0x00 && m_errorHeld) {
            out[0] = char(Failed);
            break;
        }
        m_stopped = type == 0x00;
        m_calibrationStart = type == 0x01;
        if (m_stopped) {
            clearError();
            Q_EMIT measurementStopped();
        }
        // A manual trigger ends the charging at once.
        m_startedAt = type == 0x80 ? now - m_chargingMilliseconds : now;
        const quint64 start = ++m_starts;
        if (!m_stopped && m_shotErrorArmed && m_shotErrorPhase != ShotPhase::Transfer) {
            const qint64 at = m_shotErrorPhase == ShotPhase::Charging
                                  ? m_chargingMilliseconds / 2
                                  : m_startedAt + m_chargingMilliseconds - now;
            QTimer::singleShot(int(qMax<qint64>(0, at)), this, [this, start] {
                if (start == m_starts && !m_stopped)
                    strikeShotError();
            });
        }
        break;
    }
    case SetMeasurementParameter:
        m_targetVoltage = Read<quint16>(in, 6);
        break;
    case SetTriggerPulseLength:
        break;
    case SetMeasureMode:
        answered = m_version >= 4;
        m_measureMode = Read<quint8>(in, 0);
        break;
    case SetRegisterValue: {
        answered = m_version >= 4;
        const quint8 index = Read<quint8>(in, 0);
        const quint32 mask = Read<quint32>(in, 1);
        const quint32 value = Read<quint32>(in, 5);
        m_registers[index] = (m_registers.value(index) & ~mask) | (value & mask);
        break;
    }
    case GetRegisterValue: {
        answered = m_version >= 4;
        const quint8 index = Read<quint8>(in, 0);
        Append<quint8>(out, index);
        Append<quint32>(out, 0x40000000u + 4u * index);
        Append<quint32>(out, m_registers.value(index));
        break;
    }
    case CustomCommand:
        out = customCommand(in);
        // The charging and the triggering end; the operator's switch stays as it is.
        if (Read<quint8>(in, 0) == cSwitchHighVoltageOff) {
            if (!m_stopped && now - m_startedAt < m_chargingMilliseconds + m_triggeringMilliseconds)
                m_stopped = true;
            Q_EMIT switchOffRequested();
        }
        break;
    default:
        answered = false;
        break;
    }
    return out;
}

QByteArray FakeTestSet::hardwareParameter(quint8 identifier) const
{
    QByteArray out(1, char(Success));
    Append<quint8>(out, identifier);
    switch (identifier) {
    case 1: // ADC resolution in bits
        Append<quint8>(out, 14);
        break;
    case 2: // ADC frequency in hundredths of MHz
        Append<quint16>(out, quint16(std::lround(m_adcFrequency / 1e4)));
        break;
    case 3: // gain factors by 1-based index
        for (quint8 index = 1; index <= 4; ++index) {
            Append<quint8>(out, index);
            AppendDouble(out, std::pow(10.0, (index - 1) / 2.0));
        }
        break;
    case 4: // FPGA 1.7, software 2.3.11
        Append<quint32>(out, (1u << 16) | 7u);
        Append<quint32>(out, (2u << 24) | (3u << 16) | 11u);
        break;
    case 5: // gain index range, 1-based
        Append<quint8>(out, m_firstGainIndex);
        Append<quint8>(out, m_lastGainIndex);
        break;
    case 6: // high-pass and low-pass frequency in kHz
        Append<quint16>(out, 1);
        Append<quint16>(out, 250);
        break;
    case 7: // highest voltage in hundredths of kV
        Append<quint16>(out, 8000);
        break;
    case 8: // longest sample time: 500 µs
        Append<quint16>(out, 500);
        Append<quint8>(out, 1);
        break;
    default:
        out[0] = char(ParameterOutOfRange);
        break;
    }
    return out;
}

QByteArray FakeTestSet::customCommand(const QByteArray &payload) const
{
    const quint8 command = Read<quint8>(payload, 0);
    QByteArray out(1, char(Success));
    Append<quint8>(out, command);
    constexpr quint8 customData = 0x05;
    if (command != customData)
        return out;
    const QJsonObject query = QJsonDocument::fromJson(payload.mid(1)).object();
    QJsonObject answer;
    if (query.contains(QLatin1String("get_extern_input_status"))) {
        answer = {{QStringLiteral("cmd"), QStringLiteral("get_extern_input_status")},
                  {QStringLiteral("extern_input_available"), true}};
    } else if (query.contains(QLatin1String("get_windowing_parameter"))) {
        QJsonObject ranges;
        for (int index = 0; index < m_gatingPhaseRanges.size(); ++index)
            ranges.insert(
                QStringLiteral("r%1").arg(index + 1),
                QJsonObject{{QStringLiteral("from"), m_gatingPhaseRanges.at(index).first},
                            {QStringLiteral("to"), m_gatingPhaseRanges.at(index).second}});
        answer = {{QStringLiteral("cmd"), QStringLiteral("get_windowing_parameter")},
                  {QStringLiteral("value"), ranges}};
    } else if (query.contains(QLatin1String("execute_command"))) {
        answer = {{QStringLiteral("cmd"), QStringLiteral("execute_command")},
                  {QStringLiteral("command"), QStringLiteral("/bin/bash")},
                  {QStringLiteral("result"), m_inductance + QLatin1Char('\n')}};
    } else {
        answer = {{QStringLiteral("cmd"), QStringLiteral("unknown")}};
    }
    return out + QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

QList<QByteArray> FakeTestSet::dataPackets(quint8 decimation) const
{
    QByteArray data;
    quint8 dataType = 2;
    if (m_calibrationStart && m_calibration == Calibration::TdrTrace) {
        dataType = 1;
        const QVector<qint16> trace = tdrTrace();
        for (int i = 0; i < trace.size(); i += decimation)
            Append<qint16>(data, trace.at(i));
    } else if (m_calibrationStart) {
        // Calibration pulses every 250 samples, each decaying over a few samples.
        dataType = 1;
        for (int i = 0; i < 2000; i += decimation) {
            const int k = (i - m_pdPulseStart + 2000) % 250;
            Append<qint16>(
                data, Clamp16(i >= m_pdPulseStart && k < 6 ? m_pdPulseHeight * std::exp(-k) : 0.0));
        }
    } else {
        const QVector<qint16> pd = measurementPdChannel();
        for (int i = 0; i < m_shot.samples; i += decimation) {
            const double t = i / m_shot.sampleRateHz;
            // A pulse between the samples kept is kept at its largest.
            qint16 value = 0;
            for (int k = i; k < qMin(i + decimation, m_shot.samples); ++k)
                value = std::abs(pd.at(k)) > std::abs(value) ? pd.at(k) : value;
            Append<qint16>(data, value);
            Append<qint16>(data, Clamp16(m_shot.amplitude * std::exp(-m_shot.decayPerSecond * t) *
                                         std::sin(cTwoPi * m_shot.frequencyHz * t)));
        }
    }
    QList<QByteArray> packets;
    const int pieceBytes = m_packetDataBytes - m_packetDataBytes % 4;
    const int count = qMax(1, (data.size() + pieceBytes - 1) / pieceBytes);
    for (int index = 0; index < count; ++index) {
        QByteArray packet(1, char(Success));
        Append<quint8>(packet, dataType);
        Append<quint16>(packet, quint16(count - 1 - index));
        packets.append(packet + data.mid(index * pieceBytes, pieceBytes));
    }
    return packets;
}

quint16 FakeTestSet::statusWord() const
{
    if (m_fixedStatusWord >= 0)
        return quint16(m_fixedStatusWord);
    const quint16 held =
        m_heldStatusBits | (m_highVoltageOn ? HighVoltageOn : 0) | (m_errorHeld ? ErrorBit : 0);
    if (m_stopped)
        return quint16(Idle | held);
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - m_startedAt;
    if (elapsed < m_chargingMilliseconds)
        return quint16(Charging | held);
    return quint16(
        (elapsed < m_chargingMilliseconds + m_triggeringMilliseconds ? Triggering : Done) | held);
}

void FakeTestSet::sendReply(QTcpSocket *socket, quint8 code, const QByteArray &bytes,
                            QByteArray &now)
{
    if (bytes.isEmpty())
        return;
    QByteArray reply = bytes;
    const auto resize = m_resizes.find(code);
    if (resize != m_resizes.end()) {
        QByteArray payload = reply.mid(cFrameHeaderLength, resize.value());
        payload.append(QByteArray(resize.value() - payload.size(), char(0xAA)));
        reply = MakeFrame(code, payload);
        m_resizes.erase(resize);
    }
    if (m_cuts.removeOne(code))
        reply = reply.left(reply.size() / 2 + 2);
    const qint64 current = QDateTime::currentMSecsSinceEpoch();
    qint64 due = current + m_replyDelay;
    auto delay = m_delays.find(code);
    if (delay != m_delays.end() && delay->second != 0) {
        if (delay->second > 0)
            --delay->second;
        due += delay->first;
    }
    due = qMax(due, m_lateUntil);
    if (due <= current) {
        now += reply;
        return;
    }
    m_lateUntil = due;
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(int(due - current), this, [this, guarded, reply] {
        if (guarded)
            write(guarded, reply);
    });
}

void FakeTestSet::write(QTcpSocket *socket, const QByteArray &bytes)
{
    if (m_splitBytes <= 0) {
        socket->write(bytes);
        return;
    }
    // Pieces leave a few milliseconds apart, so that they travel in segments of their own.
    QPointer<QTcpSocket> guarded(socket);
    for (int offset = 0, piece = 0; offset < bytes.size(); offset += m_splitBytes, ++piece) {
        const QByteArray chunk = bytes.mid(offset, m_splitBytes);
        QTimer::singleShot(5 * piece, this, [guarded, chunk] {
            if (guarded) {
                guarded->write(chunk);
                guarded->flush();
            }
        });
    }
}

void FakeTestSet::continueEndlessTransfer()
{
    if (!m_endlessClient)
        return;
    QByteArray packet(1, char(Success));
    Append<quint8>(packet, 2);
    Append<quint16>(packet, 1);
    packet.append(QByteArray(m_endlessStreamBytes, 'e'));
    const QByteArray frame = MakeFrame(GetData, packet);
    QByteArray chunk;
    while (m_endlessClient->bytesToWrite() + chunk.size() < cFloodChunk) {
        chunk += frame;
        ++m_endlessSent;
    }
    m_endlessClient->write(chunk);
}

void FakeTestSet::continueFlood()
{
    for (QTcpSocket *socket : m_clients) {
        while (m_floodLeft > 0 && socket->bytesToWrite() < cFloodChunk) {
            const qint64 size = qMin(m_floodLeft, cFloodChunk);
            QByteArray chunk(int(size), Qt::Uninitialized);
            for (char &byte : chunk) {
                // xorshift32: the same garbage on every run.
                m_floodState ^= m_floodState << 13;
                m_floodState ^= m_floodState >> 17;
                m_floodState ^= m_floodState << 5;
                byte = char(m_floodState);
            }
            socket->write(chunk);
            m_floodLeft -= size;
            m_floodSent += size;
        }
    }
    if (m_clients.isEmpty())
        m_floodLeft = 0;
}

} // namespace Testing
