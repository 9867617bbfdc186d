#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QUrl>

namespace SoftwareUpdateTests {

// An https server on 127.0.0.1 that answers GET requests from a table of paths, with the
// test's certificate. The clients of the process trust that certificate while it lives.
class TlsTestServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Request
    {
        QString path;
        QByteArray userAgent;
    };

    TlsTestServer();
    ~TlsTestServer() override;

    // False when the key or certificate cannot be read or no port is free.
    bool start();
    QUrl url(const QString &path) const;
    // Paths without an answer get 404.
    void answer(const QString &path, const QByteArray &body, int status = 200);

    QList<Request> requests;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    struct Answer
    {
        int status;
        QByteArray body;
    };

    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, Answer> m_answers;
};

} // namespace SoftwareUpdateTests
