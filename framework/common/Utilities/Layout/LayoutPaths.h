#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QString>
#include <QStringList>

namespace Utilities::Layout {

// Where a layout application publishes its attributes, as path elements below the modules
// context; <application> is the application's identification:
//   layouts.factory                                 the host's factory of layout elements
//   layouts.<application>.current_entry             the entry shown
//   layouts.<application>.default_entry             the entry shown first
//   layouts.<application>.layout.logo_instance      the application's logo
//   layouts.<application>.layout.icon_instance      the application's icon
//   layouts.<application>.layout.entries            the entry root, below which are
//     instances                                     the entry list (LayoutInstanceList)
//     instances.<entry>, json.<entry>               each entry, as object and as JSON text
//     add, remove                                   the attributes that add and remove entries
// The elements of a page get the client's applications context followed by "instances" and the
// application's identification (LayoutElementContext).

// The key of the entry list below the entry root and of the elements below the applications
// context.
inline QString LayoutInstancesKey()
{
    return QStringLiteral("instances");
}

inline QStringList LayoutFactoryElements()
{
    return {QStringLiteral("layouts"), QStringLiteral("factory")};
}

inline QStringList LayoutApplicationElements(const QString &application,
                                             const QStringList &below = {})
{
    return QStringList{QStringLiteral("layouts"), application} + below;
}

inline QStringList LayoutCurrentEntryElements(const QString &application)
{
    return LayoutApplicationElements(application, {QStringLiteral("current_entry")});
}

inline QStringList LayoutDefaultEntryElements(const QString &application)
{
    return LayoutApplicationElements(application, {QStringLiteral("default_entry")});
}

inline QStringList LayoutLogoElements(const QString &application)
{
    return LayoutApplicationElements(application,
                                     {QStringLiteral("layout"), QStringLiteral("logo_instance")});
}

inline QStringList LayoutIconElements(const QString &application)
{
    return LayoutApplicationElements(application,
                                     {QStringLiteral("layout"), QStringLiteral("icon_instance")});
}

inline QStringList LayoutEntriesElements(const QString &application, const QStringList &below = {})
{
    return LayoutApplicationElements(application,
                                     {QStringLiteral("layout"), QStringLiteral("entries")}) +
           below;
}

inline QStringList LayoutInstancesElements(const QString &application,
                                           const QStringList &below = {})
{
    return LayoutEntriesElements(application, {LayoutInstancesKey()}) + below;
}

// The path of the elements below the visitor's modules context; empty without a configuration
// repository.
inline QString LayoutPath(const Utilities::GuiContextVisitor &visitor, const QStringList &elements)
{
    return visitor.getAttributePath(Shared::GuiContexts::Modules, elements);
}

} // namespace Utilities::Layout
