/*
 * Gathers the device identifiers found in stored test entries into the choices of an enumeration
 * search. The first pass is queued by the constructor, walks the entry's elements by index and
 * hands each uuid to handleNewElement(). That slot reads the parsed test, adds the devices not
 * listed yet and then publishes.
 */
#include "CommonDRELM/Widgets/QueryWidgets/UsedDevicesPropertySearchWidget.h"

#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QTimer>

namespace CommonDRELM::Widgets::QueryWidgets {

UsedDevicesPropertySearchWidget::UsedDevicesPropertySearchWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext, const QString &classification,
    const QString &entryName, const QStringList &propertyPath, QWidget *parent)
    : EnumerationPropertySearchWidget(guiContext, classification, entryName, propertyPath, parent)
{
    // The zero delay runs initialize() from the event loop, after construction has finished; with
    // this widget as context the call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, &UsedDevicesPropertySearchWidget::initialize);
}

UsedDevicesPropertySearchWidget::~UsedDevicesPropertySearchWidget() = default;

void UsedDevicesPropertySearchWidget::initialize()
{
    startInitialization();
    const EntryPtr entry = getEntry();
    const auto elements = entry ? entry->getQueryInterface() : nullptr;
    // Without an entry or query interface the count is 0, so the loop is skipped and
    // startInitialization() still gets its endInitialization().
    const quint64 count =
        elements ? elements->getNumberOfDataElements(Bramlet::AppData::AllElements) : 0;
    for (quint64 index = 0; index < count; ++index) {
        if (const auto element = elements->getDataElementByIndex(index))
            handleNewElement(element->getUuid());
    }
    endInitialization();
}

void UsedDevicesPropertySearchWidget::handleNewElement(const QString &testUuid)
{
    const auto element = getMonitor()->getElement(testUuid);
    const auto query = element ? element->getQueryInterface() : nullptr;
    const std::shared_ptr<QVariant> parsed = query ? query->getParsedData() : nullptr;
    if (!parsed)
        return;
    const auto test = parsed->value<Entries::Test::TestV1Ptr>();
    if (!test)
        return;
    for (const QString &device : test->usedDevices()) {
        // Tests share devices: one with A and B followed by one with B and C leaves A, B and C
        // listed once.
        if (hasEnumeration(device))
            continue;
        insertEnumeration(
            device, [device] { return QObject::tr("Device #%1").arg(device); }, QIcon());
    }
    publish();
}

} // namespace CommonDRELM::Widgets::QueryWidgets
