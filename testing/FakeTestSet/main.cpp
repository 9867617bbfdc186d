// A fake DAC test set to try the suite without hardware:
//     FakeTestSet --port 5025 --version 5
// then connect the suite to dac://127.0.0.1:5025.
#include "FakeTestSet.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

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
    const QCommandLineOption serialOption(QStringLiteral("serial"),
                                          QStringLiteral("Serial number (versions 3 to 5)."),
                                          QStringLiteral("TEXT"));
    parser.addOptions({portOption, versionOption, serialOption});
    parser.process(application);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    bool versionOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    const int version = parser.value(versionOption).toInt(&versionOk);
    if (!portOk || port > 65535 || !versionOk || version < 2 || version > 5) {
        err << "FakeTestSet: --port takes 0 to 65535 and --version 2 to 5" << Qt::endl;
        return 2;
    }

    Testing::FakeTestSet testSet(version);
    if (parser.isSet(serialOption))
        testSet.setSerialNumber(parser.value(serialOption));
    if (!testSet.start(quint16(port))) {
        err << "FakeTestSet: cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    QObject::connect(&testSet, &Testing::FakeTestSet::frameReceived, &application,
                     [&out](quint8 code, const QByteArray &payload) {
                         out << "request 0x" << QString::number(code, 16).rightJustified(2, '0')
                             << " payload " << payload.toHex(' ') << Qt::endl;
                     });
    out << "FakeTestSet: protocol version " << version << " listening on " << testSet.url()
        << Qt::endl;
    return QCoreApplication::exec();
}
