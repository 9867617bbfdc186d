/*
 * Builds the surroundings that a diagram needs in a test: a GUI context below a unique prefix, a
 * temporary HOME and repositories published as configuration attributes. PublishedTestRepositories
 * registers a shared table provider and factories for the tools, then publishes the repositories
 * at paths below its context. After that, create() loads a specification and makes a diagram from
 * it, and WidgetOf() gives access to the widget. The refresh counter is shared between the fixture
 * and the marker providers its factory makes, so a test can read it at any time.
 */
#pragma once

#include "SeriesTestSupport.h"

#include "Testing/Attributes.h"
#include "Testing/Helpers.h"
#include "Testing/Repositories.h"

#include <DiagramRepositoryProvider.h>
#include <SeriesDataProvider/SeriesDataProviderRepository.h>
#include <ToolsProvider/GridProvider.h>
#include <ToolsProvider/LegendProvider.h>
#include <ToolsProvider/MarkerProvider.h>
#include <ToolsProvider/PickerProvider.h>
#include <ToolsProvider/PlotScreenShotProvider.h>
#include <ToolsProvider/RangeBandProvider.h>
#include <ToolsProvider/RulerProvider.h>
#include <ToolsProvider/SeriesDataExportProvider.h>
#include <ToolsProvider/SquareRangeBandProvider.h>
#include <ToolsProvider/ToolProviderRepository.h>
#include <Widgets/DiagramWidget.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <memory>

namespace SorvindTesting {

using ContextPtr = Shared::GuiContexts::ReaderInterface::ConstPtr;

// A GUI context of its own below a unique prefix.
inline ContextPtr NewContext()
{
    // Tests share the configuration behind Testing::AppConfig(); the unique prefix keeps their
    // attributes apart.
    return std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{Testing::UniqueName(QStringLiteral("sorvind_tests"))});
}

// Puts the elements after the context's own path for the given type. The number is cast to the
// enumeration unchecked, so the caller has to pass a valid one.
inline QString PathOf(const ContextPtr &context, int type, const QStringList &elements)
{
    return Testing::AppConfig()->getPathFromPathElements(
        context->getGuiContextByType(Shared::GuiContexts::Type(type)) + elements);
}

// Points HOME at a temporary folder while it lives, so that the export folders made below the
// user's documents land there.
class TemporaryHome
{
public:
    // The old value is taken in the initialiser list, before the body overwrites HOME.
    TemporaryHome() : m_previous(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }
    // Widgets released before run their pending events and go while the folder is still home.
    ~TemporaryHome()
    {
        // The order matters. Pending events run first; then the DeferredDelete events are sent
        // explicitly, because processEvents() called without a running event loop does not deliver
        // them. The null receiver covers every object of the thread, so objects given to
        // deleteLater() are destroyed before HOME changes back.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("HOME", m_previous);
    }
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    QString path() const { return m_home.path(); }

private:
    // Removes the folder in its own destructor, which runs after the body of ~TemporaryHome() and
    // so after HOME has been restored.
    QTemporaryDir m_home;
    QByteArray m_previous;
};

// A marker provider that counts the refreshes of its diagram.
class CountingMarkerProvider : public ToolsProvider::MarkerProvider
{
public:
    // Shared ownership lets the count outlive the provider, which the diagram may release before
    // the test reads it.
    CountingMarkerProvider(const QString &name, std::shared_ptr<QAtomicInt> refreshes)
        : MarkerProvider(name), m_refreshes(std::move(refreshes))
    {}
    // Adds one for each call and then hands over to the base class, so the marker still does its
    // normal work.
    void prepareReplot() override
    {
        m_refreshes->fetchAndAddOrdered(1);
        MarkerProvider::prepareReplot();
    }

private:
    std::shared_ptr<QAtomicInt> m_refreshes;
};

// Factory for a provider class that can be constructed from a name alone. Releasing the last
// reference only schedules the deletion, so code still running in the provider can finish. The
// object goes when its DeferredDelete event is delivered, which ~TemporaryHome() forces if no
// event loop does it earlier.
template<typename Provider>
std::shared_ptr<Shared::Diagrams::Interfaces::ToolProviderInterface>
NewToolProvider(const QString &name)
{
    // The custom deleter stays with the pointer when it is converted to the interface type on
    // return.
    return std::shared_ptr<Provider>(new Provider(name),
                                     [](Provider *provider) { provider->deleteLater(); });
}

// The repositories a diagram of the context finds: data provider "table" (the given provider),
// tool provider "marker", whose providers count the refreshes, the ruler and band tools, grids,
// the legend, the pickers with their custom picker classes, the series export and the
// screenshot.
struct PublishedTestRepositories
{
    // Has to stay ahead of diagrams, whose initialiser uses the context.
    ContextPtr context = NewContext();
    std::shared_ptr<TableProvider> table = std::make_shared<TableProvider>();
    std::shared_ptr<QAtomicInt> refreshes = std::make_shared<QAtomicInt>(0);
    std::shared_ptr<DiagramRepositoryProvider> diagrams =
        std::make_shared<DiagramRepositoryProvider>(context);

    // The members, diagrams included, already exist when this body runs; the attributes follow and
    // are in place before the first create().
    PublishedTestRepositories()
    {
        auto data = std::make_shared<SeriesDataProvider::SeriesDataProviderRepository>(context);
        // The lambda captures this local copy and not the fixture, so the creator remains valid
        // without it. It ignores the requested name and hands out the same table each time.
        const auto provider = table;
        data->registerCreator({QStringLiteral("table")},
                              [provider](const QString &) { return provider; });
        auto tools = std::make_shared<ToolsProvider::ToolProviderRepository>(context);
        const auto counter = refreshes;
        // NewToolProvider passes on a name only, so the marker needs a lambda of its own that adds
        // the counter. The deletion is deferred in the same way.
        tools->registerToolProvider({QStringLiteral("marker")}, [counter](const QString &name) {
            return std::shared_ptr<ToolsProvider::MarkerProvider>(
                new CountingMarkerProvider(name, counter),
                [](ToolsProvider::MarkerProvider *object) { object->deleteLater(); });
        });
        tools->registerToolProvider({QStringLiteral("ruler")},
                                    NewToolProvider<ToolsProvider::RulerProvider>);
        tools->registerToolProvider({QStringLiteral("rangeband")},
                                    NewToolProvider<ToolsProvider::RangeBandProvider>);
        tools->registerToolProvider({QStringLiteral("squarerangeband")},
                                    NewToolProvider<ToolsProvider::SquareRangeBandProvider>);
        tools->registerToolProvider({QStringLiteral("grid")},
                                    NewToolProvider<ToolsProvider::GridProvider>);
        tools->registerToolProvider({QStringLiteral("legend")},
                                    NewToolProvider<ToolsProvider::LegendProvider>);
        tools->registerToolProvider({QStringLiteral("series_data_export")},
                                    NewToolProvider<ToolsProvider::SeriesDataExportProvider>);
        tools->registerToolProvider({QStringLiteral("picker")},
                                    NewToolProvider<ToolsProvider::PickerProvider>);
        tools->registerToolProvider({QStringLiteral("plot_screen_shot")},
                                    NewToolProvider<ToolsProvider::PlotScreenShotProvider>);
        auto pickers = std::make_shared<ToolsProvider::CustomPickerClassRepository>(context);
        ToolsProvider::RegisterCustomPickerClasses(*pickers);
        // The conversion decides which type the QVariant records: the interface pointer, not a
        // pointer to the concrete repository class. The two attributes below do the same.
        Testing::CreateAttribute(
            Testing::AppConfig(), PathOf(context, 0, {"diagrams", "data_provider_repository"}),
            QVariant::fromValue(
                Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr(data)));
        Testing::CreateAttribute(
            Testing::AppConfig(), PathOf(context, 0, {"diagrams", "tool_provider_repository"}),
            QVariant::fromValue(
                Shared::Diagrams::Interfaces::ToolProviderRepositoryInterfacePtr(tools)));
        Testing::CreateAttribute(
            Testing::AppConfig(), PathOf(context, 0, {"diagrams", "custom_picker_repository"}),
            QVariant::fromValue(
                Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterfacePtr(pickers)));
    }

    // A diagram of the specification (one diagram object) under the instance id.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr
    create(const QString &id, const QJsonObject &diagram, const QString &instance = "i")
    {
        // The loader gets a document with a single entry whose key is the id. This must happen
        // before createDiagram(), which asks for that same id.
        diagrams->getSpecificationLoader()->loadSpecificationsFromData(
            QJsonDocument(QJsonObject{{id, diagram}}).toJson());
        return diagrams->createDiagram(nullptr, id, instance, {});
    }

    // The id and instance must be those given to create(); both methods default to instance "i".
    // For id "d" and the element "x", the path continues after the context's prefix with diagrams,
    // instances, d, i, x.
    QString instancePath(const QString &id, const QStringList &elements,
                         const QString &instance = "i") const
    {
        return PathOf(context, 4, QStringList{"diagrams", "instances", id, instance} + elements);
    }
};

// Gives null for an empty diagram pointer as well as for a widget of another class, so the result
// needs a check before use.
inline Widgets::DiagramWidget *WidgetOf(const Shared::Diagrams::Interfaces::DiagramInterfacePtr &d)
{
    return d ? qobject_cast<Widgets::DiagramWidget *>(d->getWidget()) : nullptr;
}

} // namespace SorvindTesting
