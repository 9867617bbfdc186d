#pragma once

#include <Shared/Export.h>
#include <Shared/Factory.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/Orientation.h>

#include <QMetaType>
#include <QObject>

#include <functional>
#include <memory>

namespace Shared::Layout {

// Creates one element; a null pointer when it creates nothing.
using CreateLayoutElementFunction = std::function<QWidgetPtr(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &, const Orientation &)>;

} // namespace Shared::Layout

namespace Shared {
extern template class QUENBY_EXPORT
    Factory<Shared::Layout::QWidgetPtr, QString, Shared::Layout::QWidgetPtr,
            Shared::Layout::CreateLayoutElementFunction>;
} // namespace Shared

namespace Shared::Layout {

// The creators of layout elements by registered name. Registering and removing through this
// class announce the change; the plain registry operations of the base do not. No lock: names
// are registered while modules load and looked up while pages are built, never both at once.
class QUENBY_EXPORT LayoutElementsFactory
    : public QObject,
      public Shared::Factory<QWidgetPtr, QString, QWidgetPtr, CreateLayoutElementFunction>
{
    Q_OBJECT

public:
    LayoutElementsFactory();
    // A factory without parent holding the other's names and creators.
    LayoutElementsFactory(const LayoutElementsFactory &other);
    // Shares the other's registry; connections and parent stay.
    LayoutElementsFactory &operator=(const LayoutElementsFactory &other);
    ~LayoutElementsFactory() override;

    bool registerLayoutElement(const QString &name, const CreateLayoutElementFunction &creator);
    bool unregisterLayoutElement(const QString &name);

    // The element made by the name's creator; null when the name is not registered.
    QWidgetPtr
    createProduct(const QString &name,
                  const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                  const Orientation &orientation) const;

Q_SIGNALS:
    void newLayoutElementRegistered(const QString &strElementId);
    void existingLayoutElementUnRegistered(const QString &strElementId);
};

using LayoutElementsFactoryPtr = std::shared_ptr<LayoutElementsFactory>;

} // namespace Shared::Layout

Q_DECLARE_METATYPE(Shared::Layout::LayoutElementsFactoryPtr)
