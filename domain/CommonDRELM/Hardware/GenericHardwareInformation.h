#pragma once

#include <CommonDRELM/Hardware/Hardware.h>

#include <Shared/Synchronization/SharedLockable.h>

#include <QMap>
#include <QString>

#include <memory>

namespace CommonDRELM::Hardware {

class GenericHardwareInformationInterface
{
public:
    virtual bool hasHardwareOption(const HardwareOption &option) const = 0;
    virtual QString getHardwareOptionDetails(const HardwareOption &option) const = 0;
    virtual int getNumberOfHardwareOptionDetails(const HardwareOption &option) const = 0;
    virtual QMap<HardwareOption, QString> getAvailableHardwareOptions() const = 0;
    virtual ~GenericHardwareInformationInterface() = default;
};

// The hardware options of a device with their details texts; one object may be shared between
// threads, every operation holds the object's lock.
class GenericHardwareInformation
    : public Shared::Synchronization::SharedLockable<GenericHardwareInformation>,
      public GenericHardwareInformationInterface
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<GenericHardwareInformation>;

    GenericHardwareInformation();
    explicit GenericHardwareInformation(const QMap<HardwareOption, QString> &options);
    ~GenericHardwareInformation() override;

    bool hasHardwareOption(const HardwareOption &option) const override;
    QString getHardwareOptionDetails(const HardwareOption &option) const override;
    // For a list option the number of non-empty items separated by ";", else -1.
    int getNumberOfHardwareOptionDetails(const HardwareOption &option) const override;
    QMap<HardwareOption, QString> getAvailableHardwareOptions() const override;

    bool setHardwareOption(const HardwareOption &option, const QString &details);
    bool setHardwareOptions(const QMap<HardwareOption, QString> &options);

public Q_SLOTS:
    QString getId() const override;

private:
    QMap<HardwareOption, QString> m_options;
};

} // namespace CommonDRELM::Hardware
