#include "AttributeUpdateTask.h"

#include <Bramlet/AppConfig/Validation/AttributeValidationInterface.h>

#include <Shared/Localization/LocalizationInterface.h>
#include <Shared/Logging/Log.h>

#include <QDebug>

namespace Bramlet::AppConfig::Attributes {

AttributeUpdateTask::AttributeUpdateTask(
    const Notification::UpdateExaminerRegistration::Ptr &registration, const NodeWeakPtr &node,
    const QVariant &value, const Notification::UpdatePoint &waitPoint)
    : UpdateTask(node, value)
    , m_registration(registration)
    , m_observer(Notification::MakeTaskObserver<Notification::UpdateObserver>(
          waitPoint, [this](const Notification::UpdateObserver::ResultType &pair) {
              handleUpdateNotification(pair, m_registration);
          }))
{}

AttributeUpdateTask::~AttributeUpdateTask() = default;

Notification::UpdateObserver::Ptr AttributeUpdateTask::getObserver()
{
    return m_observer;
}

Notification::UpdateResult
AttributeUpdateTask::resultFor(const AttributeReference &reference,
                               const Notification::UpdateResult &result) const
{
    return reference.isExpired() ? Notification::UpdateNotProcessed : result;
}

bool AttributeUpdateTask::preCheck(AttributeReference &reference)
{
    const std::shared_ptr<Shared::Localization::LocalizationInterface> localization;
    // Walked as a const list: a non-const walk detaches it, which allocates even an empty one.
    const auto validations = reference.getValidations();
    for (const auto &validation : validations) {
        QVariant value = getValue();
        const Validation::ValidationResult result = validation->validate(localization, value);
        setValue(value);
        switch (result) {
        case Validation::Valid:
            continue;
        case Validation::Adjusted: {
            QString text;
            QDebug(&text).nospace() << value;
            MODULE_LOG().warning()
                << "AttributeUpdateTask::runUpdate() pre check: adjusted update value to: " << text;
            continue;
        }
        case Validation::Failed:
            MODULE_LOG().warning()
                << "AttributeUpdateTask::runUpdate() pre check: failed validation";
            break;
        case Validation::Incompatible:
            MODULE_LOG().warning()
                << "AttributeUpdateTask::runUpdate() pre check: incompatible update value received";
            break;
        default:
            MODULE_LOG().warning()
                << "AttributeUpdateTask::runUpdate() unknown validation result received: "
                << int(result);
            break;
        }
        MODULE_LOG().warning() << "AttributeUpdateTask::runUpdate() update failed for attribute: "
                               << reference.getPath() << " pre check " << validation->getName()
                               << " failed";
        return false;
    }
    return true;
}

Notification::UpdateObserver::ResultType AttributeUpdateTask::runUpdate()
{
    // The reference holds weak pointers only: the task never keeps the attribute alive.
    AttributeReference reference(
        Attribute::WeakPtr(std::dynamic_pointer_cast<Attribute>(getNode().lock())),
        AttributeReference::LocalizationWeakPtr());
    if (reference.isExpired()) {
        m_observer->notify({Notification::PreCheck, Notification::UpdateNotProcessed});
        return m_observer->getLastValue();
    }
    reference.readValue(m_oldValue, 0);
    if (!preCheck(reference)) {
        m_observer->notify({Notification::PreCheck, Notification::UpdateRejected});
        return m_observer->getLastValue();
    }
    m_observer->notify({Notification::PreCheck, Notification::UpdateSucceeded});
    m_observer->notify(
        {Notification::PreUpdate, resultFor(reference, Notification::UpdateSucceeded)});
    // Read back under the same hold of the lock, so that the reported value is the one this
    // write stored; a failed read-back (no read access) keeps the requested value.
    QVariant written = getValue();
    if (reference.writeStampedValue(getValue(), written, m_serial)) {
        if (written != getValue())
            setValue(written);
        m_observer->notify(
            {Notification::PostUpdate, resultFor(reference, Notification::UpdateSucceeded)});
        return m_observer->getLastValue();
    }
    m_observer->notify(
        {Notification::UpdateFailed, resultFor(reference, Notification::UpdateError)});
    m_observer->notify({Notification::PostUpdate, resultFor(reference, Notification::UpdateError)});
    return m_observer->getLastValue();
}

void AttributeUpdateTask::handleUpdateNotification(
    const Notification::UpdateObserver::ResultType &pair,
    const Notification::UpdateExaminerRegistration::Ptr &registration)
{
    UpdateTask::handleUpdateNotification(pair, registration, m_oldValue, m_serial);
}

} // namespace Bramlet::AppConfig::Attributes
