#pragma once

#include <Shared/Communication/Connections/Connection.h>

#include <QFile>
#include <QString>

namespace CommonDRELM::PD {

// The "connection" to a replay file: connected while the file can be read. Its URL is
// "rud:///" followed by the file's path in native separators, whatever the file's kind.
class ReplayFileConnection : public Shared::Communication::Connections::Connection
{
    Q_OBJECT

public:
    // Null for data that is no "rud:///" URL.
    static Shared::Communication::Connections::ConnectionPtr Create(const QVariant &connectData);
    // The file path of a "rud:///" URL; empty for anything else.
    static QString FilePath(const QVariant &connectData);

    explicit ReplayFileConnection(const QString &filePath);
    ~ReplayFileConnection() override;

    QString filePath() const;
    bool isConnected() const override;
    std::weak_ptr<QIODevice> getRawDevice() const override;

protected:
    bool internalOpenReqest() override;
    bool internalConnect(bool &connected) override;

private:
    QString m_filePath;
    std::shared_ptr<QFile> m_file;
};

} // namespace CommonDRELM::PD
