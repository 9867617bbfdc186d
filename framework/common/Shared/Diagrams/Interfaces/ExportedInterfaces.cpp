// The special members of the diagram interfaces that Quenby exports. They only set the object
// up; the destructors are pure but have a body, as every implementation's destructor calls it.
#include "DiagramRepositoryInterface.h"
#include "DiagramSpecificationLoaderInterface.h"
#include "SeriesDataProviderInterface.h"
#include "SeriesInterface.h"
#include "ToolContainerSpecificationInterface.h"
#include "ToolConverterInterface.h"
#include "ToolProviderInterface.h"
#include "ToolSpecificationInterface.h"

// Interface has to be the bare class name, because it is also pasted in as the constructor and
// destructor name; the macro is therefore expanded inside the namespace of the classes. The copy
// constructor and the assignment ignore their argument, which loses nothing while an interface has
// no data members. An interface that gains a field needs hand-written copy members instead, or
// copies would silently drop it.
#define SHARED_DIAGRAMS_EXPORTED_INTERFACE(Interface)                                              \
    Interface::Interface()                                                                         \
    {}                                                                                             \
    Interface::Interface(const Interface &)                                                        \
    {}                                                                                             \
    Interface &Interface::operator=(const Interface &)                                             \
    {                                                                                              \
        return *this;                                                                              \
    }                                                                                              \
    Interface::~Interface()                                                                        \
    {}

namespace Shared::Diagrams::Interfaces {

// Each class listed must declare all four members without a body in its header. Interfaces that
// define them inline, such as DiagramInterface, must stay out, as a second definition does not
// compile. The destructor body serves SeriesInterface too, whose destructor is virtual but not
// pure.
SHARED_DIAGRAMS_EXPORTED_INTERFACE(ToolSpecificationInterface)
SHARED_DIAGRAMS_EXPORTED_INTERFACE(ToolContainerSpecificationInterface)
SHARED_DIAGRAMS_EXPORTED_INTERFACE(SeriesDataProviderInterface)
SHARED_DIAGRAMS_EXPORTED_INTERFACE(SeriesInterface)
SHARED_DIAGRAMS_EXPORTED_INTERFACE(ToolProviderInterface)
SHARED_DIAGRAMS_EXPORTED_INTERFACE(DiagramRepositoryInterface)
SHARED_DIAGRAMS_EXPORTED_INTERFACE(DiagramSpecificationLoaderInterface)
SHARED_DIAGRAMS_EXPORTED_INTERFACE(ToolConverterInterface)

} // namespace Shared::Diagrams::Interfaces

#undef SHARED_DIAGRAMS_EXPORTED_INTERFACE
