#pragma once

#include <Utilities/DataEntryMonitor.h>

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace CommonDRELM::Importer {

// Follows one entry of a replay storage and reads the device and channel from its name.
class PdReplayEntryLoader : public QObject
{
    Q_OBJECT
public:
    enum Type : int { DeviceSpecific = 0, ChannelSpecific = 1, FileSpecific = 2 };

    PdReplayEntryLoader(const QString &uuid, const QString &classification,
                        const QString &entryName, const Type &type, QObject *parent = nullptr);
    ~PdReplayEntryLoader() override;

    // Starts following the entry; false when already started.
    bool load();

    Utilities::DataEntryMonitor::EntryPtr getEntry();
    Utilities::DataEntryMonitor::ConstEntryPtr getEntry() const;

    QString getUuid() const;
    QString getClassification() const;
    QString getEntryName() const;
    QString getName() const;
    int getChannelIndex() const;
    Type getType() const;

    bool isValid() const;
    bool isDeviceSpecific() const;
    bool isChannelSpecific() const;

Q_SIGNALS:
    void loaded(bool success);

private Q_SLOTS:
    void onLoadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &status);

private:
    void parseInformationByType();

    const QString m_uuid;
    const QString m_classification;
    const QString m_entryName;
    const Type m_type;
    QString m_name;
    int m_channelIndex = -1;
    bool m_reported = false;
    bool m_loadingSeen = false;
    std::shared_ptr<Utilities::DataEntryMonitor> m_entryMonitor;
};

// The entries of a replay storage that get a loader, by classification, with how their names
// are read.
const QHash<QString, PdReplayEntryLoader::Type> &cReplayEntryTypes();

} // namespace CommonDRELM::Importer
