#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutInstanceElement.h>
#include <Shared/Layout/LayoutSpecificationElement.h>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace Shared::Layout {

// Null once the widget is destroyed.
using QWidgetPtr = QPointer<QWidget>;

// Where a layout element stands on its page and the options it is placed with.
struct QUENBY_EXPORT Orientation
{
    Orientation(const QString &applicationIdentification, const QWidgetPtr &container,
                const QString &positionName, const QString &elementName,
                const LayoutSpecificationElement &specificationElement,
                const LayoutInstanceElement &instanceElement, const QString &entryIdentification);
    Orientation(const Orientation &other);
    Orientation(Orientation &&other);
    Orientation &operator=(const Orientation &other);
    Orientation &operator=(Orientation &&other);
    ~Orientation();

    QString applicationIdentification;
    // The grid cell that holds the element; its default parent.
    QWidgetPtr container;
    QString positionName;
    QString elementName;
    LayoutSpecificationElement specificationElement;
    LayoutInstanceElement instanceElement;
    // The entry's identifier, followed by "#" and its tag when it has one.
    QString entryIdentification;
};

} // namespace Shared::Layout
