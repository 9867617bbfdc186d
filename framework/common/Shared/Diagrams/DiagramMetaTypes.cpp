// The types that travel between modules in QVariants and queued calls are known by their names
// as soon as Quenby is loaded: a module that only looks a name up finds it.
#include <Shared/Diagrams/Interfaces/CustomPickerClassRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/ToolProviderInterface.h>
#include <Shared/Diagrams/Interfaces/ToolProviderRepositoryInterface.h>
#include <Shared/Diagrams/QwtRegion.h>
#include <Shared/Diagrams/Specification/AutomaticToleranceRangeOption.h>
#include <Shared/Diagrams/Specification/AxisOptionsSpecification.h>
#include <Shared/Diagrams/Specification/SeriesSpecification.h>

namespace {

void RegisterDiagramMetaTypes()
{
    using namespace Shared::Diagrams;
    qMetaTypeId<QwtRegion>();
    qMetaTypeId<Interfaces::DiagramRepositoryInterfaceConstPtr>();
    qMetaTypeId<Interfaces::SeriesDataProviderRepositoryInterfacePtr>();
    qMetaTypeId<Interfaces::ToolProviderRepositoryInterfacePtr>();
    qMetaTypeId<Interfaces::CustomPickerClassRepositoryInterfacePtr>();
    qMetaTypeId<Interfaces::ToolProviderInterfaceConstPtr>();
    qMetaTypeId<Specification::RangeOption>();
    qMetaTypeId<Specification::SymmetryOption>();
    qMetaTypeId<Specification::AutomaticToleranceRangeOption>();
    qMetaTypeId<Specification::SeriesSpecificationConstPtr>();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(RegisterDiagramMetaTypes)
