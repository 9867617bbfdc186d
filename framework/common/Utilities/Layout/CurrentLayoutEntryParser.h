#pragma once

#include <Shared/Export.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

namespace Utilities::Layout {

// Behind a layout client's "current_entry" attribute: reading gives the current entry of the
// controller, writing selects an entry through it. The stored value stays as it is.
class QUENBY_EXPORT CurrentLayoutEntryParser
    : public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
public:
    explicit CurrentLayoutEntryParser(
        const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller);
    CurrentLayoutEntryParser(const CurrentLayoutEntryParser &other);
    CurrentLayoutEntryParser &operator=(const CurrentLayoutEntryParser &other);
    ~CurrentLayoutEntryParser() override;

    bool read(const QVariant &stored, QVariant &value) const override;
    bool write(QVariant &stored, const QVariant &value) const override;

    void setApplicationPluginController(
        const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller);

private:
    Utilities::ApplicationPlugins::ApplicationPluginControllerPtr m_controller;
};

} // namespace Utilities::Layout
