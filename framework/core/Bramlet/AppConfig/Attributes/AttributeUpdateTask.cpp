/*
 * Runs one attribute write as a task and decides beforehand whether the attribute's validations
 * accept the value. runUpdate() hands the task's own value, old value and serial to
 * RunAttributeUpdate(), which calls PreCheckAttributeUpdate() before it writes. Each step is
 * reported through the observer, whose callback leads to handleUpdateNotification() and on to the
 * base class. The fields are filled while the steps run, so a report sees the state reached at
 * that moment.
 */
#include "AttributeUpdateTask.h"

#include <Bramlet/AppConfig/Validation/AttributeValidationInterface.h>

#include <Shared/Localization/LocalizationInterface.h>
#include <Shared/Logging/Log.h>

#include <QDebug>

namespace Bramlet::AppConfig::Attributes {

// The observer's callback reads m_registration, which is declared ahead of m_observer and so is
// initialised before it. Keep that order in the class.
AttributeUpdateTask::AttributeUpdateTask(
    const Notification::UpdateExaminerRegistration::Ptr &registration, const NodeWeakPtr &node,
    const QVariant &value, const Notification::UpdatePoint &waitPoint)
    : UpdateTask(node, value)
    , m_registration(registration)
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::UpdateObserver>(
          this, [this](const Notification::UpdateObserver::ResultType &pair) {
              handleUpdateNotification(pair, m_registration);
          }))
{}

AttributeUpdateTask::~AttributeUpdateTask() = default;

Notification::UpdateObserver::Ptr AttributeUpdateTask::getObserver()
{
    return m_observer;
}

bool PreCheckAttributeUpdate(AttributeReference &reference, QVariant &value)
{
    // The validations get a null localization here, since a task has no user locale to offer.
    const std::shared_ptr<Shared::Localization::LocalizationInterface> localization;
    // Walked as a const list: a non-const walk detaches it, which allocates even an empty one.
    const auto validations = reference.getValidations();
    for (const auto &validation : validations) {
        // The validations share one value: what one adjusts is what the next one checks.
        const Validation::ValidationResult result = validation->validate(localization, value);
        switch (result) {
        case Validation::Valid:
            // Continue goes on with the next validation, whereas the break of the refusing cases
            // only leaves the switch and falls into the common failure exit below it. An unknown
            // result also counts as a refusal.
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
    // Value, old value and serial go by reference, so that the callback finds them already updated
    // when a point is reported. A node that is gone or is no Attribute gave an empty weak pointer
    // above.
    RunAttributeUpdate(
        reference, value(), m_oldValue, m_serial,
        [this](const Notification::UpdateObserver::ResultType &pair) { m_observer->notify(pair); });
    return m_observer->getLastValue();
}

void AttributeUpdateTask::handleUpdateNotification(
    const Notification::UpdateObserver::ResultType &pair,
    const Notification::UpdateExaminerRegistration::Ptr &registration)
{
    // A rejected pre-check arrives here with the old value already read and the serial still 0.
    UpdateTask::handleUpdateNotification(pair, registration, m_oldValue, m_serial);
}

} // namespace Bramlet::AppConfig::Attributes
