#pragma once

#include <Bramlet/AppConfig/Validation/AttributeValidationInterface.h>

namespace Bramlet::AppConfig::Validation {

// Keeps values of type T between a minimum and a maximum, refusing or (with clipping) clipping
// the others. The limits come from the child attributes "Minimum", "Maximum" and "Clipping"
// when they are added; "Type" is accepted as well, any other child is refused. Values are
// compared as numbers, never wrapped into T's range: a text that is no number is incompatible,
// a value beyond T's range lies beyond the limits, and limits beyond T's range saturate.
template<typename T> class LimitsValidation : public AttributeValidationInterface
{
public:
    explicit LimitsValidation(const QString &name);

    // A new validation owned the way the tree owns its nodes.
    static AttributeValidationInterface::Ptr create(const QString &name);

    QString getName() const override;
    ValidationResult
    validate(const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
             QVariant &value) const override;
    bool addChild(const Shared::Hierarchy::HierarchyNode::Ptr &child, quint64 *index) override;

protected:
    ~LimitsValidation() override;

    // Creates the limit children still missing before the node is attached.
    bool setParent(const Shared::Hierarchy::HierarchyNode::WeakPtr &parent,
                   const bool &silent) override;

private:
    T m_minimum;
    T m_maximum;
    bool m_clipping = false;
};

extern template class LimitsValidation<double>;
extern template class LimitsValidation<float>;
extern template class LimitsValidation<signed char>;
extern template class LimitsValidation<short>;
extern template class LimitsValidation<int>;
extern template class LimitsValidation<qlonglong>;

} // namespace Bramlet::AppConfig::Validation
