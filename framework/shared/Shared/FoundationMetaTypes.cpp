#include "Shared/FoundationMetaTypes.h"

#include "Shared/Conversion/UnitConversion/SiPrefix.h"
#include "Shared/Hierarchy/HierarchyStringPathLink.h"
#include "Shared/Logging/LogLevel.h"
#include "Shared/Logging/LogMessageContext.h"
#include "Shared/VersionInformation/VersionInformation.h"

namespace Shared {
namespace {

[[maybe_unused]] const bool FoundationMetaTypesRegisteredAtLoad =
    (RegisterFoundationMetaTypes(), true);

} // namespace

void RegisterFoundationMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<Conversion::UnitConversion::SiPrefix>(
            "Shared::Conversion::UnitConversion::SiPrefix");
        qRegisterMetaType<Logging::LogLevel>("Shared::Logging::LogLevel");
        qRegisterMetaType<Logging::LogMessageContext>("Shared::Logging::LogMessageContext");
        Logging::LogMessageContext::FlagsMetaTypeId();
        qRegisterMetaType<VersionInformation::VersionInformation>(
            "Shared::VersionInformation::VersionInformation");
        if (!QMetaType::hasRegisteredConverterFunction<Hierarchy::HierarchyStringPathLink,
                                                       QString>()) {
            QMetaType::registerConverter<Hierarchy::HierarchyStringPathLink, QString>(
                &Hierarchy::HierarchyStringPathLink::operator QString);
        }
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace Shared
