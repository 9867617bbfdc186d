#pragma once

#include <Utilities/FrameworkVisitor.h>

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class KeptPathInterface;
}

namespace Utilities {
class BindingNotificationWrapper;
class DataEntryMonitor;
} // namespace Utilities

// Whether each catalogue category has a valid current element (the uuid in its attribute names
// an element of the category's data entry) and whether all required categories have one. Every
// change of a watched attribute is reported as a signal.
class DacConfigurationProgressMonitor : public QObject
{
    Q_OBJECT

public:
    // One watched category.
    struct ProgressElement : public Utilities::FrameworkVisitor
    {
        ProgressElement(const QString &id, const QString &path, const QString &classification,
                        const QString &name, const bool &required);
        ~ProgressElement() override;

        // Looks the uuid up in the entry (the attribute's value when the uuid is empty); the
        // new status. False, unchanged, without id or entry monitor.
        bool updateStatus(const QString &elementUuid);

        QString id;
        QString path;
        // The selection is read at every refresh (the test-configuration loop's passes): through
        // a kept path where the repository keeps paths, by path otherwise.
        std::shared_ptr<Bramlet::AppConfig::Interfaces::KeptPathInterface> keptPath;
        QString classification;
        QString name;
        bool required = false;
        std::shared_ptr<Utilities::DataEntryMonitor> entryMonitor;
        bool configured = false;
    };

    explicit DacConfigurationProgressMonitor(QObject *parent = nullptr);
    ~DacConfigurationProgressMonitor() override;

    // False, with no effect, for an empty id or path; an element of the same id is replaced.
    // Reports the element's first status at once.
    bool addProgressElement(const QString &id, const QString &path, const QString &classification,
                            const QString &name, const bool &required);
    // Whether every required element is configured; with refresh their attributes are read anew.
    // Reports the result every time.
    bool isConfigurationComplete(const bool &refresh);

Q_SIGNALS:
    void progressCompletionStatusChanged(const bool &complete);
    void progressElementStatusChanged(const QString &id, const bool &status);

private Q_SLOTS:
    void onProgressElementChanged(const QString &id, const QString &elementUuid);

private:
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    QHash<QString, std::shared_ptr<ProgressElement>> m_elements;
    bool m_complete = false;
};
