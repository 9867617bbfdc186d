#pragma once

#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <QObject>

#include <list>
#include <type_traits>

namespace Measurement::StepTypes::utils {

// A new instance of T for the measurement logic. QObject step types are released with
// deleteLater(): their timers and notification objects live in the executing thread.
template<typename T>
std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeInterface> CreateStepType()
{
    if constexpr (std::is_base_of_v<QObject, T>) {
        return std::shared_ptr<T>(new T(), [](T *object) { object->deleteLater(); });
    } else {
        return std::make_shared<T>();
    }
}

// One static object per step type of the module: registers T under its identifiers while the
// module loads and removes them again when it unloads. The first registration of an identifier
// wins; only what this object registered is removed.
template<typename T> class FixedStepTypeSelfRegistration
{
public:
    FixedStepTypeSelfRegistration(
        const std::list<QString> &identifiers,
        Utilities::MeasurementLogic::StepTypeRegistrationInstance *instance)
    {
        if (!instance)
            return;
        for (const QString &identifier : identifiers) {
            if (instance->registerModuleProduct(QString::fromLatin1(MODULE_NAME), identifier,
                                                &CreateStepType<T>))
                m_identifiers.push_back(identifier);
        }
    }
    virtual ~FixedStepTypeSelfRegistration()
    {
        auto *instance = Shared::Singleton<
            Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance();
        for (const QString &identifier : m_identifiers)
            instance->unregisterModuleProduct(QString::fromLatin1(MODULE_NAME), identifier);
    }

    FixedStepTypeSelfRegistration(const FixedStepTypeSelfRegistration &) = delete;
    FixedStepTypeSelfRegistration &operator=(const FixedStepTypeSelfRegistration &) = delete;

private:
    std::list<QString> m_identifiers;
};

// Registers T as "Pellwick.<short name>" and under the short name as alias.
template<typename T>
class PellwickStepTypeSelfRegistration : public FixedStepTypeSelfRegistration<T>
{
public:
    PellwickStepTypeSelfRegistration(
        const QString &shortName,
        Utilities::MeasurementLogic::StepTypeRegistrationInstance *instance)
        : FixedStepTypeSelfRegistration<T>(
              {QStringLiteral("%1.%2").arg(QStringLiteral("Pellwick"), shortName), shortName},
              instance)
    {}
};

inline Utilities::MeasurementLogic::StepTypeRegistrationInstance *RegistrationInstance()
{
    return Shared::Singleton<
        Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance();
}

} // namespace Measurement::StepTypes::utils
