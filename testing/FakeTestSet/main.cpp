// A fake DAC test set to try the suite without hardware:
//     FakeTestSet --port 5025 --version 5 --high-voltage on --cable-length 8500 --pd-location 3000
// (--reply-delay MS: every reply that much later, a slow test set; --extra-bytes N: replies of a
// fixed length N bytes longer than their message), then connect the suite to
// dac://127.0.0.1:5025. It prints the URL it listens on (with --port 0 the port it was given),
// every request it receives and what changes at the test set, and takes the operator's actions at
// the test set on standard input, one a line:
//     hv on | hv off           the high-voltage switch
//     error <number> <detail>  the test set holds this error (get_error, the status word's bit)
//     clear-error
//     shot-error <number> <detail>  the next shot ends halfway through its charging with this error
//     drop                     the link to every client goes down
//     charging <ms>            a started measurement charges this long before it is done
//     samples <n>              a measurement shot records this many samples a channel
#include "FakeTestSet.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <memory>
#include <unistd.h>

namespace {

// Splits on any run of colons and whitespace, so "3:0x10", "3 0x10" and "3 : 0x10" all give 3 and
// 16. One number alone is accepted with detail 0; empty text, a negative number or a third part is
// refused. Both outputs are written even on failure ("7 12 5" leaves 7 and 12 but returns false),
// so callers may use them only after true.
bool ParseError(const QString &text, quint32 &identifier, quint32 &detail)
{
    const QStringList parts = text.split(QRegExp(QStringLiteral("[:\\s]+")), Qt::SkipEmptyParts);
    bool identifierOk = false;
    // With exactly one part there is no detail to convert, so it counts as valid from the start;
    // with two parts the conversion below overwrites this flag.
    bool detailOk = parts.size() == 1;
    // Base 0 takes the base from the prefix: "0x1F" is 31, and a leading zero means octal, so
    // "010" is 8. value(0) gives a null string for an empty list, whose conversion fails without
    // an out-of-range access.
    identifier = parts.value(0).toUInt(&identifierOk, 0);
    detail = parts.size() > 1 ? parts.at(1).toUInt(&detailOk, 0) : 0;
    return parts.size() <= 2 && identifierOk && detailOk;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("FakeTestSet"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A DAC test set on 127.0.0.1 that speaks protocol versions 2 to 5."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port (0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Protocol version, 2 to 5."),
                                           QStringLiteral("V"), QStringLiteral("5"));
    // This option, the PD location and the error have no default text, so the code below asks
    // isSet() before it uses them. The other options' defaults are strings that pass through the
    // same conversion and range check as typed values.
    const QCommandLineOption serialOption(QStringLiteral("serial"),
                                          QStringLiteral("Serial number (versions 3 to 5)."),
                                          QStringLiteral("TEXT"));
    const QCommandLineOption highVoltageOption(
        QStringLiteral("high-voltage"),
        QStringLiteral("The operator's high-voltage switch at the start, on or off."),
        QStringLiteral("on|off"), QStringLiteral("off"));
    const QCommandLineOption frequencyOption(QStringLiteral("frequency"),
                                             QStringLiteral("Frequency of the shots in Hz."),
                                             QStringLiteral("HZ"), QStringLiteral("100"));
    const QCommandLineOption cableLengthOption(
        QStringLiteral("cable-length"),
        QStringLiteral("Length in m of the cable whose end reflects the TDR pulse."),
        QStringLiteral("M"), QStringLiteral("8500"));
    const QCommandLineOption cableVelocityOption(
        QStringLiteral("cable-velocity"),
        QStringLiteral("Propagation velocity in m/µs of the cable's TDR pulse."),
        QStringLiteral("M_PER_US"), QStringLiteral("170"));
    const QCommandLineOption pdLocationOption(
        QStringLiteral("pd-location"),
        QStringLiteral("Where on the cable the partial discharges occur, in m from the near end "
                       "(half the cable length unless given)."),
        QStringLiteral("M"));
    const QCommandLineOption errorOption(
        QStringLiteral("error"),
        QStringLiteral("An error the test set holds from the start: number and detail."),
        QStringLiteral("NUMBER:DETAIL"));
    const QCommandLineOption replyDelayOption(
        QStringLiteral("reply-delay"),
        QStringLiteral("Every reply goes out this many milliseconds after its request."),
        QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption extraBytesOption(
        QStringLiteral("extra-bytes"),
        QStringLiteral("Every reply of a fixed length carries this many bytes more than its "
                       "message has."),
        QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({portOption, versionOption, serialOption, highVoltageOption, frequencyOption,
                       cableLengthOption, cableVelocityOption, pdLocationOption, errorOption,
                       replyDelayOption, extraBytesOption});
    // process() ends the program itself for --help and for unknown options. What remains to be
    // checked below is the text of the values.
    parser.process(application);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    bool versionOk = false;
    bool frequencyOk = false;
    bool cableLengthOk = false;
    bool cableVelocityOk = false;
    bool replyDelayOk = false;
    // Kept as uint until the range check has passed: narrowed to quint16 at once, 65536 would
    // become 0 and silently ask for any free port.
    const uint port = parser.value(portOption).toUInt(&portOk);
    const int version = parser.value(versionOption).toInt(&versionOk);
    const double frequency = parser.value(frequencyOption).toDouble(&frequencyOk);
    const double cableLength = parser.value(cableLengthOption).toDouble(&cableLengthOk);
    const double cableVelocity = parser.value(cableVelocityOption).toDouble(&cableVelocityOk);
    const int replyDelay = parser.value(replyDelayOption).toInt(&replyDelayOk);
    bool extraBytesOk = false;
    const int extraBytes = parser.value(extraBytesOption).toInt(&extraBytesOk);
    // Starts true because the default location is computed, not converted; only a given
    // --pd-location can turn it false.
    bool pdLocationOk = true;
    // The default needs the cable length converted above: 8500 m gives 4250 m. If that conversion
    // failed the length is 0 and so is this, but cableLengthOk then refuses the start anyway.
    const double pdLocation = parser.isSet(pdLocationOption)
                                  ? parser.value(pdLocationOption).toDouble(&pdLocationOk)
                                  : cableLength / 2;
    const QString highVoltage = parser.value(highVoltageOption);
    quint32 errorIdentifier = 0;
    quint32 errorDetail = 0;
    // The terms short-circuit, and the last one also does work: ParseError fills errorIdentifier
    // and errorDetail, which raiseError takes further down. It runs only when every term before it
    // has passed, so a new check belongs before it or must leave both values alone.
    if (!portOk || port > 65535 || !versionOk || version < 2 || version > 5 || !frequencyOk ||
        frequency <= 0 || !cableLengthOk || cableLength <= 0 || !cableVelocityOk ||
        cableVelocity <= 0 || !replyDelayOk || replyDelay < 0 || !extraBytesOk || extraBytes < 0 ||
        !pdLocationOk || pdLocation < 0 || pdLocation > cableLength ||
        (highVoltage != QLatin1String("on") && highVoltage != QLatin1String("off")) ||
        (parser.isSet(errorOption) &&
         !ParseError(parser.value(errorOption), errorIdentifier, errorDetail))) {
        err << "FakeTestSet: --port takes 0 to 65535, --version 2 to 5, --high-voltage on or off, "
               "--frequency, --cable-length and --cable-velocity positive numbers, --pd-location "
               "0 to the cable length, --error NUMBER:DETAIL, --reply-delay 0 or more "
               "milliseconds, "
               "--extra-bytes 0 or more"
            << Qt::endl;
        return 2;
    }

    // Everything is set before start(), so the first client already meets the chosen state. The
    // object is declared after the application and the two streams and is therefore destroyed
    // before them; the handlers below, which hold a reference to out, rely on that order.
    Testing::FakeTestSet testSet(version);
    if (parser.isSet(serialOption))
        testSet.setSerialNumber(parser.value(serialOption));
    testSet.setProgramShot(frequency);
    testSet.setCable(cableLength, cableVelocity);
    testSet.setPdLocation(pdLocation);
    // The safety box is closed: the test set is ready for high voltage.
    testSet.setHeldStatusBits(Testing::FakeTestSet::HighVoltageReady);
    // The check above let only "on" and "off" through, so anything that is not "on" means off
    // here.
    testSet.setHighVoltageOn(highVoltage == QLatin1String("on"));
    testSet.setReplyDelay(replyDelay);
    testSet.setExtraReplyBytes(extraBytes);
    if (parser.isSet(errorOption))
        testSet.raiseError(errorIdentifier, errorDetail);
    if (!testSet.start(quint16(port))) {
        err << "FakeTestSet: cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    // The handlers are connected after the setup calls, so nothing those calls may signal is
    // printed as an event; the line at the end reports the starting state instead.
    QObject::connect(&testSet, &Testing::FakeTestSet::frameReceived, &application,
                     [&out](quint8 code, const QByteArray &payload) {
                         // The code is padded to two digits, so 5 prints as 0x05. Qt::endl also
                         // flushes, which makes each line visible at once even when the output
                         // goes to a pipe.
                         out << "request 0x" << QString::number(code, 16).rightJustified(2, '0')
                             << " payload " << payload.toHex(' ') << Qt::endl;
                     });
    QObject::connect(
        &testSet, &Testing::FakeTestSet::highVoltageSwitched, &application,
        [&out](bool on) { out << "high voltage " << (on ? "on" : "off") << Qt::endl; });
    QObject::connect(&testSet, &Testing::FakeTestSet::measurementStopped, &application,
                     [&out] { out << "measurement stopped" << Qt::endl; });
    QObject::connect(&testSet, &Testing::FakeTestSet::switchOffRequested, &application,
                     [&out] { out << "switch_hv_off" << Qt::endl; });
    QObject::connect(&testSet, &Testing::FakeTestSet::errorRaisedDuringShot, &application,
                     [&out] { out << "error raised during the shot" << Qt::endl; });
    QObject::connect(&testSet, &Testing::FakeTestSet::clientConnected, &application,
                     [&out] { out << "client connected" << Qt::endl; });
    QObject::connect(&testSet, &Testing::FakeTestSet::clientDisconnected, &application,
                     [&out] { out << "client disconnected" << Qt::endl; });

    // Standard input is watched by the same event loop as the signals, so commands need no thread
    // or lock. The raw read() matters: a buffered reader could take several lines at once and the
    // notifier would not fire again for those it still held.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&, pending] {
        char buffer[1024];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // Zero is the end of the input. A descriptor at its end stays readable, so without
        // disabling the notifier this handler would be called over and over. The test set itself
        // keeps running, which lets it be started with no input attached.
        if (count <= 0) {
            input.setEnabled(false);
            return;
        }
        pending->append(buffer, int(count));
        int end;
        // One read may bring several commands or part of one. "hv on\ndr" runs the first and keeps
        // "dr" until "op\n" completes it. Decoding only whole lines also keeps a UTF-8 character
        // split between two reads intact.
        while ((end = pending->indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending->left(end)).trimmed();
            // The newline goes too; left in place, it would be found again at position 0 and the
            // loop would never end.
            pending->remove(0, end + 1);
            quint32 identifier = 0;
            quint32 detail = 0;
            if (line == QLatin1String("hv on") || line == QLatin1String("hv off")) {
                testSet.setHighVoltageOn(line.endsWith(QLatin1String("on")));
            } else if (line.startsWith(QLatin1String("error ")) &&
                       ParseError(line.mid(6), identifier, detail)) {
                // mid(6) skips "error ", so "error 12 0x1F" raises 12 with detail 31. When
                // ParseError refuses the numbers, the line falls through the remaining branches to
                // the unknown-command message.
                testSet.raiseError(identifier, detail);
                out << "error " << identifier << ' ' << detail << Qt::endl;
            } else if (line.startsWith(QLatin1String("shot-error ")) &&
                       ParseError(line.mid(11), identifier, detail)) {
                testSet.raiseErrorDuringShot(identifier, detail,
                                             Testing::FakeTestSet::ShotPhase::Charging);
                out << "shot error " << identifier << ' ' << detail << Qt::endl;
            } else if (line == QLatin1String("clear-error")) {
                testSet.clearError();
                out << "error cleared" << Qt::endl;
            } else if (line == QLatin1String("drop")) {
                testSet.disconnectClients();
            } else if (line.startsWith(QLatin1String("charging ")) && line.mid(9).toInt() > 0) {
                // toInt() yields 0 for text that is no number or does not fit, so the one test for
                // > 0 refuses "charging x", "charging 0" and negative values alike. Unlike the
                // error numbers, these are decimal only.
                testSet.setChargingMilliseconds(line.mid(9).toInt());
                out << "charging " << line.mid(9).toInt() << " ms" << Qt::endl;
            } else if (line.startsWith(QLatin1String("samples ")) && line.mid(8).toInt() > 0) {
                testSet.setShotSamples(line.mid(8).toInt());
                out << "samples " << line.mid(8).toInt() << Qt::endl;
            } else if (!line.isEmpty()) {
                // Also reached by a known word with a bad argument, such as "samples 0". Blank
                // lines pass silently.
                err << "FakeTestSet: unknown command " << line << Qt::endl;
            }
        }
    });

    // url() is read after start(), so it can name the port actually given when --port was 0.
    out << "FakeTestSet: protocol version " << version << " listening on " << testSet.url()
        << " high voltage " << highVoltage << " partial discharges at " << pdLocation << " m"
        << " replies after " << replyDelay << " ms" << Qt::endl;
    // Commands are handled only while this loop runs, and none of them quits it.
    return QCoreApplication::exec();
}
