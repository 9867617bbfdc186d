#pragma once

#include <Shared/Layout/LayoutElementsFactory.h>

// The layout elements of the library, as the main program's launcher adds them to its factory
// and takes them out again. The host gets one forwarding creator per identifier; they look the
// identifier up in the library's own factory when called. 0 for a null host factory.
extern "C" {

// The number of identifiers the host accepted; one it already holds keeps its creator.
Q_DECL_EXPORT int registerLayoutElements(const Shared::Layout::LayoutElementsFactoryPtr &factory);
// The number of the library's identifiers the host held and removed, whoever registered them.
Q_DECL_EXPORT int unregisterLayoutElements(const Shared::Layout::LayoutElementsFactoryPtr &factory);
}
