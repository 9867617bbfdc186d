/*
 * Makes the module's own types known to Qt's meta-type system by name. A constant at namespace
 * scope calls the registration function during static initialisation, and a static inside that
 * function keeps the work to a single run, however often it is called.
 */
#include "SorvindMetaTypes.h"

#include "ToolsProvider/RangeBandProvider.h"
#include "ToolsProvider/RulerProvider.h"
#include "ToolsProvider/SquareRangeBandProvider.h"
#include "ToolsProvider/utils/Ruler/Ruler.h"
#include "Widgets/PlotScreenShotWidget.h"
#include "Widgets/SquareRangeBandEditWidget.h"
#include "utils/DiagramComponentAttributesMapper.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Interfaces/ToolProviderInterface.h>

namespace {

// The comma expression runs the function and yields true, because a void result cannot initialise
// a constant.
[[maybe_unused]] const bool SorvindMetaTypesRegisteredAtLoad = (RegisterSorvindMetaTypes(), true);

} // namespace

void RegisterSorvindMetaTypes()
{
    // The language initialises a local static once, even when several threads arrive together;
    // later calls skip the lambda.
    static const bool registered = [] {
        qRegisterMetaType<ToolsProvider::RangeBandProvider::RangeBandPropertyChange>(
            "ToolsProvider::RangeBandProvider::RangeBandPropertyChange");
        qRegisterMetaType<ToolsProvider::RulerProvider::RulerPropertyChange>(
            "ToolsProvider::RulerProvider::RulerPropertyChange");
        qRegisterMetaType<ToolsProvider::SquareRangeBandProvider::SquareRangeBandPropertyChange>(
            "ToolsProvider::SquareRangeBandProvider::SquareRangeBandPropertyChange");
        qRegisterMetaType<ToolsProvider::utils::Ruler::Ruler *>(
            "ToolsProvider::utils::Ruler::Ruler*");
        qRegisterMetaType<Widgets::PlotScreenShotWidget::ExportType>(
            "Widgets::PlotScreenShotWidget::ExportType");
        // Qt finds these types by the spelling used in a signal or property, so the short names
        // without a namespace must stay as they are.
        qRegisterMetaType<utils::EnabledTag>("EnabledTag");
        qRegisterMetaType<utils::UuidTag>("UuidTag");
        qRegisterMetaType<Widgets::SquareRangeBandEditWidget::TargetRole>("TargetRole");
        qRegisterMetaType<Shared::Diagrams::RangeBandRulerMode>(
            "Shared::Diagrams::RangeBandRulerMode");
        qRegisterMetaType<Shared::Diagrams::Interfaces::ToolProviderInterfaceConstPtr>(
            "Shared::Diagrams::Interfaces::ToolProviderInterfaceConstPtr");
        return true;
    }();
    Q_UNUSED(registered)
}
