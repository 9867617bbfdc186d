#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QString>

// Where the applications live below the applications context ("gui.applications"):
// "<context>.instances" lists the identifications of every loaded application,
// "<context>.instances.<kind>" those of one kind, and "<context>.instances.<identification>"
// holds the entries of one application.

// The path element below the applications context that holds the lists and the applications.
inline QString ApplicationInstancesElement()
{
    return QStringLiteral("instances");
}

// The kinds of application lists.
inline QString DefaultApplicationList()
{
    return QStringLiteral("default");
}

inline QString ServiceApplicationList()
{
    return QStringLiteral("service");
}

inline QString BackgroundApplicationList()
{
    return QStringLiteral("background");
}

// The entries of one application: the application itself and its enable flag.
inline QString ApplicationObjectEntry()
{
    return QStringLiteral("application");
}

inline QString ApplicationActiveEntry()
{
    return QStringLiteral("active");
}

inline QString ApplicationInstancesPath(const Utilities::GuiContextVisitor &visitor)
{
    return visitor.getAttributePath(Shared::GuiContexts::Applications,
                                    ApplicationInstancesElement());
}

inline QString ApplicationListPath(const Utilities::GuiContextVisitor &visitor, const QString &kind)
{
    return visitor.getAttributePath(Shared::GuiContexts::Applications,
                                    ApplicationInstancesElement(), kind);
}

inline QString ApplicationInstancePath(const Utilities::GuiContextVisitor &visitor,
                                       const QString &identification)
{
    return visitor.getAttributePath(Shared::GuiContexts::Applications,
                                    ApplicationInstancesElement(), identification);
}

inline QString ApplicationInstancePath(const Utilities::GuiContextVisitor &visitor,
                                       const QString &identification, const QString &entry)
{
    return visitor.getAttributePath(Shared::GuiContexts::Applications,
                                    ApplicationInstancesElement(), identification, entry);
}
