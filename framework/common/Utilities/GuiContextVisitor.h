#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/FrameworkVisitor.h>

#include <QObject>
#include <QString>
#include <QStringList>

namespace Utilities {

// A framework visitor that also knows its module's GUI context: where in the configuration
// tree each kind of thing of the module lives.
class QUENBY_EXPORT GuiContextVisitor : public FrameworkVisitor
{
public:
    explicit GuiContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    GuiContextVisitor(const GuiContextVisitor &other) = default;
    GuiContextVisitor &operator=(const GuiContextVisitor &other) = default;
    ~GuiContextVisitor() override;

    Shared::GuiContexts::ReaderInterface::ConstPtr getContext() const;
    // The configuration path of the context type; "" without configuration repository.
    QString getContext(const Shared::GuiContexts::Type &type) const;

    // The path of the context type followed by the given elements.
    template<typename... Elements>
    QString getAttributePath(const Shared::GuiContexts::Type &type,
                             const Elements &...elements) const
    {
        static_assert(sizeof...(Elements) >= 1 && sizeof...(Elements) <= 3,
                      "one to three path elements");
        return getAttributePath(type, QStringList{QString(elements)...});
    }
    // The path of the context type followed by any number of elements.
    QString getAttributePath(const Shared::GuiContexts::Type &type,
                             const QStringList &elements) const;

private:
    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
};

} // namespace Utilities

Q_DECLARE_INTERFACE(Utilities::GuiContextVisitor, "Utilities::GuiContextVisitor")
