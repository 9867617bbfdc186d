/*
 * Prepares what the debug view cases need around an element: a diagram module loaded once per
 * process, a page built from a layout file for one serial number, and a comparison of a label's
 * picture with a resource. The page is built by putting the serial number into the file's text,
 * converting that text to a layout and asking the factory for one element per position. Each
 * element sits in a cell widget of its own, so a failed element leaves its place in the grid
 * empty. The diagram directory has to be written before the module is loaded.
 */
#include "DebugViewSupport.h"

#include <Shared/Layout/LayoutApplicationEntryConverter.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementsFactory.h>

#include <Testing/Modules.h>
#include <Testing/Screenshot.h>

#include <QFile>
#include <QGridLayout>
#include <QLabel>

namespace PellwickDebugViewTests {

namespace {} // namespace

void DebugScreenshot(QWidget &widget, const QString &name)
{
    EXPECT_TRUE(Testing::SaveScreenshot(widget, QStringLiteral("PellwickDebugViewTests"), name));
}

bool DiagramModuleLoaded()
{
    // The result of the first call is kept, a failure included, so later calls neither retry nor
    // load a second time.
    static const bool loaded = [] {
        if (!AppConfig())
            return false;
        const auto load = Testing::ModuleLoader(QStringLiteral("Sorvind"));
        const QString directories = AppConfig()->getPathFromPathElements(
            ElementContext()->getGuiContextByType(Shared::GuiContexts::Settings) +
            QStringList{QStringLiteral("diagram-specification-directories")});
        if (!load || !Write(directories, QStringLiteral(":/Diagrams/Pellwick")))
            return false;
        // Static, so the module pointer outlives this initializer and lasts until the process
        // ends.
        static Testing::ModulePtr application;
        return load(ElementContext(), QStringLiteral("Sorvind"), &application) == 1;
    }();
    return loaded;
}

std::unique_ptr<QWidget> DebugLayoutPage(const QString &serial)
{
    QFile file(QStringLiteral(DEBUG_VIEW_LAYOUT_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << DEBUG_VIEW_LAYOUT_FILE;
    // The placeholder is replaced in the raw text before parsing, at every place it occurs. The
    // serial number is inserted without JSON escaping, so it must not contain quotes or
    // backslashes.
    const QByteArray text = file.readAll().replace("%SERIAL%", serial.toUtf8());
    const auto entry = Shared::Layout::LayoutApplicationEntryConverter::
        ConvertJsonToLayoutApplicationEntryInstance(QStringLiteral("DebugView"), QVariant(text));
    const auto layout = entry->getLayout();
    EXPECT_TRUE(layout && layout->isValidLayout());
    auto page = std::make_unique<QWidget>();
    if (!layout)
        return page;
    auto *grid = new QGridLayout(page.get());
    const auto specification = layout->getLayoutSpecification();
    const QList<int> rows = specification.getRowStretchFactors();
    for (int row = 0; row < rows.size(); ++row)
        grid->setRowStretch(row, rows.at(row));
    const QList<int> columns = specification.getColumnStretchFactors();
    for (int column = 0; column < columns.size(); ++column)
        grid->setColumnStretch(column, columns.at(column));
    const auto instances = layout->getLayoutInstance().getElements();
    const auto positions = specification.getElements();
    auto &factory = Shared::Layout::GetModuleLayoutElementsFactory();
    for (auto position = positions.cbegin(); position != positions.cend(); ++position) {
        // The cell, not the page, is handed to the orientation as parent, and it is already in the
        // grid when the element is made.
        auto *cell = new QWidget(page.get());
        auto *cellLayout = new QGridLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        const QRect rectangle = position.value().getRectangle();
        // Rows come from top and height, columns from left and width: left 1, top 2, width 3,
        // height 1 fills row 2, columns 1 to 3.
        grid->addWidget(cell, rectangle.top(), rectangle.left(), rectangle.height(),
                        rectangle.width());
        const auto instance = instances.value(position.key());
        const Shared::Layout::Orientation orientation(
            QStringLiteral("dac_app"), cell, position.key(), instance.getName(), position.value(),
            instance, QStringLiteral("DebugView"));
        const auto element =
            factory.createProduct(instance.getName(), ElementContext(), orientation);
        EXPECT_TRUE(element) << instance.getName().toStdString();
        if (element)
            cellLayout->addWidget(element);
    }
    // The page is returned without being shown or sized, so the caller does both where visibility
    // matters.
    return page;
}

bool ShowsIcon(const QLabel &label, const QString &resource)
{
    // The pictures are compared pixel by pixel as images, because QPixmap has no comparison of
    // contents. A label without a picture gives false, even if the resource cannot be loaded
    // either.
    const QPixmap shown = label.pixmap(Qt::ReturnByValue);
    return !shown.isNull() && shown.toImage() == QPixmap(resource).toImage();
}

} // namespace PellwickDebugViewTests
