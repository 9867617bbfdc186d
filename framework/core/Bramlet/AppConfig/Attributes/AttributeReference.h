#pragma once

#include <Bramlet/AppConfig/Attributes/Attribute.h>

namespace Bramlet::AppConfig::Attributes {

// A handle on an attribute whose lifetime the holder does not control: it forwards to the
// attribute while it lives and answers fixed values once it is gone. A read-only reference
// never writes or deletes.
class AttributeReference : public Interfaces::AttributeInterface,
                           public Validation::utils::ValidationContainerInterface
{
public:
    using Ptr = std::shared_ptr<AttributeReference>;
    using LocalizationWeakPtr = std::weak_ptr<Shared::Localization::LocalizationInterface>;

    // A full reference.
    AttributeReference(const Attribute::WeakPtr &attribute,
                       const LocalizationWeakPtr &localization);
    // A read-only reference.
    AttributeReference(const Attribute::ConstWeakPtr &attribute,
                       const LocalizationWeakPtr &localization);
    ~AttributeReference() override;

    bool isDeleteFlagSet() const override;
    bool isLocked() const override;
    bool isValid() const override;
    // Localized through the reference's localization when that is the core's.
    bool readValue(QVariant &value, const int &userType) const override;
    bool readLocalizedValue(QVariant &value,
                            const std::shared_ptr<Core::CoreLocalizationInterface> &localization,
                            const int &userType) const override;
    QString getName() override;
    QString getPath() override;
    int getAccessMode() const override;
    virtual bool markDeleted();

    QList<std::shared_ptr<Validation::AttributeValidationInterface>> getValidations() override;
    QStringList getValidationNames() override;
    bool addValidation(
        const std::shared_ptr<Validation::AttributeValidationInterface> &validation) override;
    bool hasValidation(const QString &name) override;
    bool removeValidation(const QString &name) override;

    bool isExpired() const;
    bool writeValue(const QVariant &value);
    // As Attribute::writeStampedValue; false once the attribute is gone.
    bool writeStampedValue(const QVariant &value, QVariant &stored, quint64 &serial);

private:
    // The reading side, writable for the validation container only.
    Attribute::Ptr containerSide() const;

    Attribute::WeakPtr m_writable;
    Attribute::ConstWeakPtr m_readable;
    LocalizationWeakPtr m_localization;
};

// Converts a value read to the user type (0: as it is) as a reference with that localization
// does: a text in the locales of the localization when it is the core's. Nothing to convert
// needs no localization.
bool ConvertReadValue(QVariant &value, const AttributeReference::LocalizationWeakPtr &localization,
                      const int &userType);

} // namespace Bramlet::AppConfig::Attributes
