/*
 * Keeps a status for each registered category and derives the overall completion from them.
 * addProgressElement creates the record, takes a first status and binds the attribute; later
 * changes arrive through that binding in onProgressElementChanged. Both end in
 * isConfigurationComplete(false), which combines the stored configured flags without reading
 * attributes. Those flags are set in updateStatus, so it has to run before completion is computed.
 */
#include "DacConfigurationProgressMonitor.h"

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QPointer>

DacConfigurationProgressMonitor::ProgressElement::ProgressElement(const QString &id,
                                                                  const QString &path,
                                                                  const QString &classification,
                                                                  const QString &name,
                                                                  const bool &required)
    : id(id), path(path), classification(classification), name(name), required(required)
{
    // Without an id no entry monitor is made, and updateStatus then answers false.
    if (id.isEmpty())
        return;
    // keptPath may stay null; updateStatus then looks the attribute up by its path on each read.
    if (const auto appConfig = getAppConfig(); appConfig && !path.isEmpty())
        keptPath = appConfig->getAttributesManipulationInterface()->keepPath(path);
    // deleteLater leaves the deletion to the event loop, so dropping the last reference inside one
    // of the monitor's own callbacks does not destroy it in mid-call.
    entryMonitor = std::shared_ptr<Utilities::DataEntryMonitor>(
        new Utilities::DataEntryMonitor(
            QStringLiteral("DacConfigurationProgress%1Monitor").arg(id)),
        [](Utilities::DataEntryMonitor *monitor) { monitor->deleteLater(); });
    entryMonitor->initializeEntryMonitor(classification, name, nullptr);
}

DacConfigurationProgressMonitor::ProgressElement::~ProgressElement() = default;

bool DacConfigurationProgressMonitor::ProgressElement::updateStatus(const QString &elementUuid)
{
    if (id.isEmpty() || !entryMonitor)
        return false;
    QString uuid = elementUuid;
    // A cleared attribute is reported with an empty uuid and so is read once more; if it is still
    // empty, the status becomes false.
    if (uuid.isEmpty()) {
        QVariant value;
        bool read = false;
        if (keptPath) {
            read = keptPath->readValue(value, QMetaType::QString);
        } else if (const auto appConfig = getAppConfig()) {
            const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(path);
            read = attribute && attribute->readValue(value, QMetaType::QString);
        }
        if (read)
            uuid = value.toString();
    }
    // A uuid alone is not enough: one that names an element no longer in the entry gives false.
    configured = !uuid.isEmpty() && entryMonitor->getElement(uuid) != nullptr;
    return configured;
}

DacConfigurationProgressMonitor::DacConfigurationProgressMonitor(QObject *parent)
    : QObject(parent)
    , m_bindings(new Utilities::BindingNotificationWrapper(),
                 [](Utilities::BindingNotificationWrapper *wrapper) { wrapper->deleteLater(); })
{}

DacConfigurationProgressMonitor::~DacConfigurationProgressMonitor() = default;

bool DacConfigurationProgressMonitor::addProgressElement(const QString &id, const QString &path,
                                                         const QString &classification,
                                                         const QString &name, const bool &required)
{
    if (id.isEmpty() || path.isEmpty())
        return false;
    const auto element =
        std::make_shared<ProgressElement>(id, path, classification, name, required);
    const bool status = element->updateStatus(QString());
    // The element already has its status and is in the hash before the binding exists, so a report
    // arriving while the binding is made finds it.
    m_elements.insert(id, element);
    m_bindings->addIdentifiedBinding<QString>(
        id,
        // The wrapper goes later than the monitor; a late report finds no monitor.
        [monitor = QPointer<DacConfigurationProgressMonitor>(this)](const QString &changed,
                                                                    const QString &uuid) {
            if (monitor)
                monitor->onProgressElementChanged(changed, uuid);
        },
        path);
    Q_EMIT progressElementStatusChanged(id, status);
    isConfigurationComplete(false);
    return true;
}

void DacConfigurationProgressMonitor::onProgressElementChanged(const QString &id,
                                                               const QString &elementUuid)
{
    const auto element = m_elements.value(id);
    // An id without an element yields a null pointer from the hash and is ignored.
    if (id.isEmpty() || !element)
        return;
    Q_EMIT progressElementStatusChanged(id, element->updateStatus(elementUuid));
    isConfigurationComplete(false);
}

bool DacConfigurationProgressMonitor::isConfigurationComplete(const bool &refresh)
{
    bool result = true;
    for (const auto &element : qAsConst(m_elements)) {
        // Optional elements do not count, so with no required element the result is true.
        if (!element->required)
            continue;
        // updateStatus stands left of the && so that a refresh reaches every required element,
        // even after one has failed. Swapped, the first false would leave the later ones with old
        // flags.
        result = (refresh ? element->updateStatus(QString()) : element->configured) && result;
        if (!result && !refresh)
            break;
    }
    m_complete = result;
    Q_EMIT progressCompletionStatusChanged(result);
    return result;
}
