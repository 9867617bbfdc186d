/*
 * Builds the shared setup for the debug element cases: conversions loaded once, message attributes
 * written without a device answering, received frames filtered by code, and a whole page of
 * elements made from a layout file. MessagePath gives the attribute that StoreResponse writes, so
 * a case can put its own answer where an element looks for it. PayloadsSince works against a frame
 * count taken before an action, which separates the frames of that action from earlier ones. The
 * helpers that return a value report problems through EXPECT and carry on, so a caller can get a
 * page with elements absent.
 */
#include "DebugSetupSupport.h"

#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Shared/Layout/Layout.h>
#include <Shared/Layout/LayoutApplicationEntryConverter.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/Conversion/SpecificationLoader.h>

#include <Testing/Screenshot.h>

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QJsonDocument>
#include <QLocale>

namespace PellwickDebugSetupTests {

void LoadConversions()
{
    // The initializer of a function-local static runs on the first call only, so the directories
    // are read once per process however many cases call this.
    static const bool loaded = [] {
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            ElementContext(), {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        return true;
    }();
    Q_UNUSED(loaded)
    // Every call: another case may have set the language back since the first one.
    qApp->setProperty("current_language", QLocale::c());
}

QString MessagePath(const ConnectedDevice &device, const QString &message)
{
    // The first path element is the value stored under the device's "connection" attribute, so
    // that attribute must be written before this is called.
    return AppConfig()->getPathFromPathElements(
        {Read(device.path({"connection"})).toString(), QStringLiteral("protocol"), message});
}

bool StoreResponse(const QString &messagePath, const QJsonObject &response)
{
    // The response type wraps the JSON as text, so the object is serialized first.
    const CommonDRELM::Protocols::ProtocolMessageResponse stored{
        QString::fromUtf8(QJsonDocument(response).toJson(QJsonDocument::Compact))};
    return Write(messagePath, QVariant::fromValue(stored));
}

QList<QByteArray> PayloadsSince(const Testing::FakeTestSet &set, int from, quint8 code)
{
    QList<QByteArray> payloads;
    const auto frames = set.receivedFrames();
    // `from` is a count used as an index: with 5 earlier frames the scan starts at index 5, the
    // sixth frame. A count at or above the current size gives an empty list.
    for (int index = from; index < frames.size(); ++index) {
        if (frames.at(index).functionCode == code)
            payloads << frames.at(index).payload;
    }
    return payloads;
}

std::unique_ptr<QWidget> DebugSetupPage(const QString &serial, const QSize &size)
{
    QFile file(QStringLiteral(PELLWICK_DEBUG_SETUP_LAYOUT));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const auto entry = Shared::Layout::LayoutApplicationEntryConverter::
        ConvertJsonToLayoutApplicationEntryInstance(QStringLiteral("DebugSetup"),
                                                    QJsonDocument::fromJson(file.readAll()));
    const auto layout = entry->getLayout();
    EXPECT_TRUE(layout && layout->isValidLayout());
    auto page = std::make_unique<QWidget>();
    page->resize(size);
    // EXPECT does not leave the function, so without this return an absent layout would be
    // dereferenced below. The caller gets an empty page that is not shown.
    if (!layout)
        return page;
    auto *grid = new QGridLayout(page.get());
    const auto specification = layout->getLayoutSpecification();
    const auto rows = specification.getRowStretchFactors();
    for (int row = 0; row < rows.size(); ++row)
        grid->setRowStretch(row, rows.at(row));
    const auto positions = specification.getElements();
    const auto instances = layout->getLayoutInstance().getElements();
    for (auto position = positions.constBegin(); position != positions.constEnd(); ++position) {
        const auto instance = instances.value(position.key());
        QJsonObject options = instance.getOptions();
        // Inserting replaces a serial number already in the file's options, so each element on the
        // page belongs to the device asked for.
        options.insert(QStringLiteral("serial_number"), serial);
        const Shared::Layout::Orientation orientation(
            QStringLiteral("dac_app"), page.get(), position.key(), instance.getName(),
            position.value(),
            Shared::Layout::LayoutInstanceElement(instance.getName(), instance.getShortCut(),
                                                  options),
            QString());
        const QPointer<QWidget> element =
            Shared::Layout::GetModuleLayoutElementsFactory().createProduct(
                instance.getName(), ElementContext(), orientation);
        EXPECT_TRUE(element) << instance.getName().toStdString();
        // A failed element is reported and skipped, and the remaining positions are still filled.
        if (!element)
            continue;
        const QRect cell = position.value().getRectangle();
        // The rectangle counts in grid cells, and addWidget takes row before column: x 2, y 0,
        // width 1, height 3 covers rows 0 to 2 of column 2.
        grid->addWidget(element, cell.y(), cell.x(), cell.height(), cell.width());
    }
    page->show();
    return page;
}

void Screenshot(QWidget &widget, const QString &name)
{
    EXPECT_TRUE(Testing::SaveScreenshot(widget, QStringLiteral("PellwickDebugSetupTests"), name));
}

} // namespace PellwickDebugSetupTests
