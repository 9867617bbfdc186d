#include "Orientation.h"

namespace Shared::Layout {

Orientation::Orientation(const QString &applicationIdentification, const QWidgetPtr &container,
                         const QString &positionName, const QString &elementName,
                         const LayoutSpecificationElement &specificationElement,
                         const LayoutInstanceElement &instanceElement,
                         const QString &entryIdentification)
    : applicationIdentification(applicationIdentification)
    , container(container)
    , positionName(positionName)
    , elementName(elementName)
    , specificationElement(specificationElement)
    , instanceElement(instanceElement)
    , entryIdentification(entryIdentification)
{}

Orientation::Orientation(const Orientation &other) = default;

Orientation::Orientation(Orientation &&other) = default;

Orientation &Orientation::operator=(const Orientation &other) = default;

Orientation &Orientation::operator=(Orientation &&other) = default;

Orientation::~Orientation() = default;

} // namespace Shared::Layout
