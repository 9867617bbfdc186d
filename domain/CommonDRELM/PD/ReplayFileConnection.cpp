/*
 * Lets a local file be used as a connection. A URL is turned into a path, the open request makes
 * the file object, and connecting opens it for reading. The open request must come first, since
 * connecting uses the file object without a null test.
 */
#include "CommonDRELM/PD/ReplayFileConnection.h"

#include <QDir>
#include <QUrl>

namespace CommonDRELM::PD {
namespace {

const QString ReplayFileConnectionPrefix = QStringLiteral("rud:///");

} // namespace

Shared::Communication::Connections::ConnectionPtr
ReplayFileConnection::Create(const QVariant &connectData)
{
    const QString path = FilePath(connectData);
    if (path.isEmpty())
        return nullptr;
    return std::make_shared<ReplayFileConnection>(path);
}

// "%25" is decoded last, so a file name that really contains "%23", written "%2523" in the URL,
// comes back as "%23" and not as "#".
QString ReplayFileConnection::FilePath(const QVariant &connectData)
{
    const QString text = connectData.userType() == QMetaType::QUrl ? connectData.toUrl().toString()
                                                                   : connectData.toString();
    if (!text.startsWith(ReplayFileConnectionPrefix))
        return QString();
    // The path follows the three slashes as it was chosen; a Unix path keeps its own slash.
    // The opener percent-encodes "%", "#" and "?" of the path.
    QString path = text.mid(ReplayFileConnectionPrefix.size())
                       .replace(QStringLiteral("%23"), QStringLiteral("#"))
                       .replace(QStringLiteral("%3F"), QStringLiteral("?"))
                       .replace(QStringLiteral("%25"), QStringLiteral("%"));
    if (!path.isEmpty() && !QDir::isAbsolutePath(path))
        path.prepend(QLatin1Char('/'));
    return QDir::fromNativeSeparators(path);
}

ReplayFileConnection::ReplayFileConnection(const QString &filePath) : m_filePath(filePath)
{}

ReplayFileConnection::~ReplayFileConnection() = default;

QString ReplayFileConnection::filePath() const
{
    return m_filePath;
}

bool ReplayFileConnection::isConnected() const
{
    // The cast holds because getRawDevice() gives out nothing but a QFile. Before the first open
    // request there is no file, which counts as not connected.
    const auto file = std::static_pointer_cast<QFile>(lockedDevice());
    return file && file->isOpen();
}

std::weak_ptr<QIODevice> ReplayFileConnection::getRawDevice() const
{
    return m_file;
}

bool ReplayFileConnection::internalOpenReqest()
{
    // A repeated request keeps the same object, so weak pointers already given out stay valid.
    if (!m_file)
        m_file = std::make_shared<QFile>(m_filePath);
    return true;
}

bool ReplayFileConnection::internalConnect(bool &connected)
{
    connected = m_file->open(QIODevice::ReadOnly);
    return connected;
}

} // namespace CommonDRELM::PD
