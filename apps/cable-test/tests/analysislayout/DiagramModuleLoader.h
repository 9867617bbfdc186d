#pragma once

// The diagram module loaded as the main program loads it, for the analysis screen cases.
#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <Testing/Helpers.h>

#include <QLibrary>

#include <memory>

namespace AnalysisScreenTests {

using ApplicationPtr = std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;
using LoadApplicationFunction = bool (*)(const Shared::GuiContexts::ReaderInterface::ConstPtr &,
                                         const QString &, ApplicationPtr *);

// The diagram module's loader, resolved once; it stays loaded for the process.
inline LoadApplicationFunction DiagramModuleLoader()
{
    static const LoadApplicationFunction loader = [] {
        auto *library =
            new QLibrary(Testing::BuildPath(QStringLiteral("lib/plugins/libSorvind.so")));
        return library->load() ? reinterpret_cast<LoadApplicationFunction>(
                                     library->resolve("loadApplicationByIdentification"))
                               : nullptr;
    }();
    return loader;
}

} // namespace AnalysisScreenTests
