#pragma once

#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>
#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Validation/utils/ValidationContainer.h>
#include <Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.h>

#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/PropertyContainer.h>

namespace Shared::Localization {
class LocalizationInterface;
}

namespace Bramlet::AppConfig::Attributes {

// A node of the configuration tree that carries a value. Reads and writes check the access
// mode and run under the attribute's own lock, read and write functions included.
class Attribute : public Shared::Hierarchy::HierarchyNodeInstance,
                  public Interfaces::AttributeInterface,
                  public Validation::utils::ValidationContainer,
                  public Shared::PropertyContainer<AttributeCreateData::AttributeCreateDataDetails>,
                  public utils::AppConfigRepositoryEventThreadUser
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<Attribute>;
    using ConstPtr = std::shared_ptr<const Attribute>;
    using WeakPtr = std::weak_ptr<Attribute>;
    using ConstWeakPtr = std::weak_ptr<const Attribute>;
    using Details = AttributeCreateData::AttributeCreateDataDetails;

    // Without value, readable and writable.
    explicit Attribute(const QString &name);
    Attribute(const QString &name, const QVariant &value);
    Attribute(const QString &name, const Details &details);

    bool isLocked() const override;
    bool isDeleteFlagSet() const override;
    bool isValid() const override;
    bool readValue(QVariant &value, const int &userType) const override;
    bool readLocalizedValue(QVariant &value,
                            const std::shared_ptr<Core::CoreLocalizationInterface> &localization,
                            const int &userType) const override;
    QString getName() override;
    QString getPath() override;
    int getAccessMode() const override;

    // Sets the delete flag as setDeleteFlag does.
    virtual bool markDeleted();
    // Stores the value, or hands it to the write function; false without write access.
    virtual bool writeValue(const QVariant &value);

    // Every value stored (at the construction, by a write, by setDetails) takes a serial larger
    // than every serial taken before in the process: reports of one write can be told from
    // reports of another write of an equal value.
    // The value as readValue reads it with type 0, and its serial, read together.
    bool readStampedValue(QVariant &value, quint64 &serial) const;
    // writeValue, then, under the same hold of the lock, the stored value read back (left as it
    // is when it cannot be read) and its serial.
    bool writeStampedValue(const QVariant &value, QVariant &stored, quint64 &serial);

    // A copy of the details, and their replacement (used by the create task), under the lock;
    // the replaced details end after it.
    Details getDetails() const;
    void setDetails(const Details &details);

protected:
    ~Attribute() override;

private:
    bool read(QVariant &value) const;
    void takeSerial();

    quint64 m_serial = 0;
};

// Converts the value to the type; a text is read as a number in the localization's default
// locale and then in each registered locale, a text with a locale's group separator never in
// that locale.
bool ConvertLocalizedValue(
    QVariant &value,
    const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
    const int &type);

} // namespace Bramlet::AppConfig::Attributes
