/*
 * Prepares one process-wide context and gives the cases elements, plots and data entries that work
 * on it. LiveViewContext runs the preparation once in a fixed order: conversions and the vector
 * parser, the settings path with the specification directory, the diagram module, and last the
 * curve providers, which need the repository found after loading. LiveViewCase and
 * MakeElementWidget both go through it, so a case gets a usable context or a recorded failure.
 * Test data goes in through entries or below DevicePath, and the plot helpers read back what the
 * elements drew. Where an effect may come later, the helpers poll for it.
 */
#include "OverTimeTestSupport.h"

#include <DacUtils/SeriesDataProviderRegistration.h>
#include <DoubleVectorParser.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>

#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/Layout/Orientation.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

#include <Testing/Helpers.h>
#include <Testing/Modules.h>
#include <Testing/Screenshot.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLayout>
#include <QLocale>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace PellwickOverTimeTests {

namespace {

bool LiveViewsSetUp()
{
    // The lambda runs on the first call only and its result is kept, so the module is not loaded
    // twice. A failed preparation is remembered too and is not tried again in this process.
    static const bool ready = [] {
        if (!Device())
            return false;
        PellwickStepTypeTests::UseApplicationConversions();
        // The vector elements of the FFT entry, as the module registers them.
        RegisterDoubleVectorParser(Utilities::GetAppDataRepositoryInterface());
        const auto context = Device()->context;
        // The path of the directories below is built from this setting, so it has to be in place
        // first. Its unique name keeps the values of this run apart from others.
        context->setGuiContextByType(Shared::GuiContexts::Settings,
                                     {QStringLiteral("pellwick_live_view_tests"),
                                      Testing::UniqueName(QStringLiteral("settings"))});
        const auto appConfig = PellwickStepTypeTests::AppConfig();
        const QString directories = appConfig->getPathFromPathElements(
            context->getGuiContextByType(Shared::GuiContexts::Settings) +
            QStringList{QStringLiteral("diagram-specification-directories")});
        const auto load = Testing::ModuleLoader(QStringLiteral("Sorvind"));
        // Static, so the module handle outlives this lambda and stays available to the elements
        // that later cases create.
        static Testing::ModulePtr application;
        // The condition is evaluated from left to right: the directory is written before the
        // module is loaded, and the loader is called only if it was found.
        if (!Write(directories, QStringLiteral(":/Diagrams/Pellwick")) || !load ||
            !load(context, QStringLiteral("Sorvind"), &application))
            return false;
        // The module's curve providers, as the module registers them when it loads.
        const auto providers =
            Read(appConfig->getPathFromPathElements(
                     context->getGuiContextByType(Shared::GuiContexts::Type(0)) +
                     QStringList{QStringLiteral("diagrams"),
                                 QStringLiteral("data_provider_repository")}))
                .value<Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr>();
        // The provider repository is looked up after loading the module; without it the curves
        // could not be given their data, so the preparation counts as failed.
        if (!providers)
            return false;
        DacUtils::RegisterSeriesDataProviders(providers, DacUtils::GetModuleSeriesDataProviders());
        return true;
    }();
    return ready;
}

} // namespace

Shared::GuiContexts::ReaderInterface::ConstPtr LiveViewContext()
{
    // The remembered result is checked again on each call, so every case that needs the context
    // reports the failure and not just the first one.
    const bool ready = LiveViewsSetUp();
    EXPECT_TRUE(ready) << "the device, the unit specifications or the diagram module are missing";
    // Every call: another case may have set the language back since the first one.
    qApp->setProperty("current_language", QLocale::c());
    return ready ? Device()->context : nullptr;
}

void LiveViewCase::SetUp()
{
    StepTypeCase::SetUp();
    // Returns early because a fatal failure in the base class does not end this function by
    // itself.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(LiveViewContext());
    serial = Testing::UniqueName(QLatin1String(m_prefix));
}

QString DevicePath(const QString &serial, const QStringList &elements)
{
    // The serial is a path element of its own, so devices with different serials never share
    // values.
    return PellwickStepTypeTests::AppConfig()->getPathFromPathElements(
        Device()->context->getGuiContextByType(Shared::GuiContexts::Modules) +
        QStringList{QStringLiteral("dac"), QStringLiteral("devices"), serial} + elements);
}

std::unique_ptr<QWidget> MakeElementWidget(const QString &id, const QJsonObject &options,
                                           const QSize &size)
{
    const auto context = LiveViewContext();
    if (!context)
        return nullptr;
    // The options travel in the instance element of the orientation; this is how a test passes
    // serial numbers and diagram ids to the element.
    const Shared::Layout::Orientation orientation(
        QStringLiteral("dac_app"), nullptr, QString(), id,
        Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement(QStringLiteral("element"), QString(), options),
        QString());
    // The factory hands out a raw pointer, which is owned from here on, so the early return below
    // leaks nothing.
    std::unique_ptr<QWidget> element(
        Shared::Layout::GetModuleLayoutElementsFactory().createProduct(id, context, orientation));
    if (!element)
        return nullptr;
    element->resize(size);
    element->show();
    auto *layoutElement = qobject_cast<Shared::Layout::LayoutElementWidget *>(element.get());
    // An element of another type, or one not initialised in time, records a failure but is still
    // returned. Callers that get a non-null widget may therefore run with a failure already noted.
    EXPECT_TRUE(layoutElement &&
                Testing::WaitUntil([&] { return layoutElement->isUiInitialized(); }))
        << id.toStdString();
    return element;
}

QList<QwtPlot *> PlotsIn(const QWidget &widget, const QString &layoutName)
{
    QList<QwtPlot *> plots;
    // An unknown layout name gives null, which ends the loop at once; the result is then empty,
    // just as for a layout without plots.
    const auto *layout = widget.findChild<QLayout *>(layoutName);
    for (int index = 0; layout && index < layout->count(); ++index) {
        // Spacers and nested layouts have no widget and are skipped. The plot is searched for
        // below the item's widget, since a diagram wraps its plot, and each item adds at most one.
        QWidget *item = layout->itemAt(index)->widget();
        if (auto *plot = item ? item->findChild<QwtPlot *>() : nullptr)
            plots.append(plot);
    }
    return plots;
}

QList<QwtPlotCurve *> CurvesOf(const QwtPlot &plot)
{
    QList<QwtPlotCurve *> curves;
    // The diagram module's curves have a type id of their own.
    for (QwtPlotItem *item : plot.itemList()) {
        if (auto *curve = dynamic_cast<QwtPlotCurve *>(item))
            curves.append(curve);
    }
    return curves;
}

QVector<double> YValues(const QwtPlotCurve &curve)
{
    QVector<double> values;
    for (size_t index = 0; index < curve.dataSize(); ++index)
        values.append(curve.sample(int(index)).y());
    return values;
}

EntryPtr EntryNamed(const QString &classification, const QString &detail, const QString &name)
{
    // The template in the header calls this with the category as classification and
    // "category_version" as detail, so different versions of a class have separate entries.
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        classification, Bramlet::AppData::Custom, detail, name, QString(),
        Bramlet::AppData::Volatile, 0);
}

QString AppendValue(const EntryPtr &entry, const QVariant &value)
{
    // The current time in milliseconds becomes the element's timestamp. A null entry gives an
    // empty uuid, which callers use to detect a failed append.
    return entry ? entry->getManipulationInterface()->appendDataElement(
                       quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                       value, Bramlet::Notification::PostCreate)
                 : QString();
}

QVariant NewestValue(const EntryPtr &entry)
{
    if (!entry)
        return QVariant();
    // Asks for all elements without a filter and takes the last one. A null entry, an empty one
    // and an element without parsed data all give an invalid variant.
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
    if (elements.isEmpty())
        return QVariant();
    const auto data = elements.last()->getQueryInterface()->getParsedData();
    return data ? *data : QVariant();
}

bool DeletedLater(const QPointer<QObject> &object)
{
    // Each poll delivers the pending deferred deletions of all objects and then looks again. A
    // caller must pass a live object or the data() of its own QPointer: null counts as deleted,
    // but a dangling address must not be wrapped anew.
    return Testing::WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !object;
    });
}

void LiveViewScreenshot(QWidget &widget, const QString &name)
{
    // A screenshot that cannot be saved fails the case but does not stop it.
    EXPECT_TRUE(Testing::SaveScreenshot(widget, QStringLiteral("PellwickOverTimeTests"), name));
}

} // namespace PellwickOverTimeTests
