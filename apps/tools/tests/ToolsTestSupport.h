#pragma once

#include "Testing/Attributes.h"
#include "Testing/Helpers.h"
#include "Testing/Repositories.h"

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/CoreLibrary.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace ToolsTests {

using ContextPtr = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;
using ApplicationPtr = std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;

// A tool module loaded through its exports; it stays loaded for the process.
struct ToolModule
{
    QLibrary *library = nullptr;

    template<typename Function> Function resolve(const char *name) const
    {
        return library ? reinterpret_cast<Function>(library->resolve(name)) : nullptr;
    }
    bool isLoaded() const { return library && library->isLoaded(); }
    // The module's exports; 0 when the module lacks the export.
    int loadIdentifier(const ContextPtr &context, QStringList *identifications) const
    {
        using Function = int (*)(const ContextPtr &, QStringList *);
        const auto function = resolve<Function>("loadApplicationIdentifier");
        return function ? function(context, identifications) : 0;
    }
    int loadApplication(const ContextPtr &context, const QString &identification,
                        ApplicationPtr *application) const
    {
        using Function = int (*)(const ContextPtr &, const QString &, ApplicationPtr *);
        const auto function = resolve<Function>("loadApplicationByIdentification");
        return function ? function(context, identification, application) : 0;
    }
    int unloadApplication(const ContextPtr &context, const QString &identification) const
    {
        using Function = int (*)(const ContextPtr &, const QString &);
        const auto function = resolve<Function>("unloadApplicationByIdentification");
        return function ? function(context, identification) : 0;
    }
};

// The module's library from the folder below the build tree ("lib/plugins" for the modules the
// core may load at its start).
inline const ToolModule &Module(const QString &name,
                                const QString &folder = QStringLiteral("lib/plugins"))
{
    static QMap<QString, ToolModule> modules;
    if (!modules.contains(name)) {
        ToolModule module;
        module.library =
            new QLibrary(Testing::BuildPath(QStringLiteral("%1/lib%2.so").arg(folder, name)));
        module.library->load();
        modules.insert(name, module);
    }
    return modules[name];
}

// A GUI context of its own below a unique prefix.
inline std::shared_ptr<Shared::GuiContexts::PrefixedGuiContexts> NewContext()
{
    return std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{Testing::UniqueName(QStringLiteral("tools_tests"))});
}

// The path of the context type followed by the elements.
inline QString ContextPath(const ContextPtr &context, const Shared::GuiContexts::Type &type,
                           const QStringList &elements)
{
    return Testing::AppConfig()->getPathFromPathElements(context->getGuiContextByType(type) +
                                                         elements);
}

inline QStringList Paragraphs(const QTextEdit *edit)
{
    return edit ? edit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}
inline QStringList Paragraphs(const QPlainTextEdit *edit)
{
    return edit ? edit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

using Testing::TestInstallation;

} // namespace ToolsTests
