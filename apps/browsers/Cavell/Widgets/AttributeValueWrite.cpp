#include "Widgets/AttributeValueWrite.h"

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Widgets {

void WriteEditedAttributeValue(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
    const QString &path, const QVariant &initialValue, const QVariant &newValue, bool converted)
{
    if (!converted || !newValue.isValid()) {
        MODULE_LOG().warning() << "Cannot Convert Attribute Value to Variant Type "
                               << initialValue.typeName();
        return;
    }
    if (!repository)
        return;
    const auto result = repository->getAttributesManipulationInterface()->writeAttributeValue(
        path, newValue, Bramlet::Notification::PostUpdate);
    if (result != Bramlet::Notification::UpdateSucceeded)
        MODULE_LOG().warning() << "Write To Attribute " << path << " Failed";
}

} // namespace Widgets
