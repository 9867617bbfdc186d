#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QString>

// Configuration paths that several parts of the main program use.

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

// The program's status below the main context ("gui.status").
inline QString GuiStatusPath(const Utilities::GuiContextVisitor &visitor)
{
    return visitor.getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("status"));
}

// The navigation's mode and style and the identification of the active application.
inline QString NavigationModePath(const Utilities::GuiContextVisitor &visitor)
{
    return visitor.getAttributePath(Shared::GuiContexts::Navigation, QStringLiteral("mode"));
}

inline QString NavigationStylePath(const Utilities::GuiContextVisitor &visitor)
{
    return visitor.getAttributePath(Shared::GuiContexts::Navigation, QStringLiteral("style"));
}

inline QString NavigationActivePath(const Utilities::GuiContextVisitor &visitor)
{
    return visitor.getAttributePath(Shared::GuiContexts::Navigation, QStringLiteral("active"));
}

// The page of the main program's own main area, and whether the program may be closed.
inline QString MainSelectionPath(const Utilities::GuiContextVisitor &visitor)
{
    return visitor.getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("main"),
                                    QStringLiteral("current_selection"));
}

inline QString MainCanClosePath(const Utilities::GuiContextVisitor &visitor)
{
    return visitor.getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("main"),
                                    QStringLiteral("can_close"));
}

// The digest of the advanced-settings password last entered.
inline QString AdvancedSettingsPasswordPath(const Utilities::GuiContextVisitor &visitor)
{
    return visitor.getAttributePath(Shared::GuiContexts::Settings,
                                    QStringLiteral("advanced_settings_password"));
}
