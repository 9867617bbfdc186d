/*
 * Renders the plot or its canvas into a pixmap on a click and passes it to the clipboard or to a
 * file. The drop-down menu only sets m_exportType and the look of the button; the click handler
 * reads that type later. For a file, saveToFile asks for the name and chooses between writeSvg,
 * which renders the widget again, and writeImage, which stores the pixmap already taken. Failures
 * of both writers end in reportFailure, which logs them and shows them in the status label.
 */
#include "Widgets/PlotScreenShotWidget.h"

#include "Widgets/DiagramSettingsWidget.h"
#include "utils/ExportFolder.h"

#include "ui_PlotScreenShotWidget.h"

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <qwt_plot_canvas.h>
#include <qwt_text.h>

namespace Widgets {
namespace {

// Shared by the pixmap and the SVG rendering, so that both draw the same parts of the widget.
const QWidget::RenderFlags PlotScreenShotRenderFlags =
    QWidget::DrawWindowBackground | QWidget::DrawChildren;

} // namespace

PlotScreenShotWidget::PlotScreenShotWidget(
    const QString &identification, const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QPointer<QwtPlot> &plot, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui_PlotScreenShotWidget>())
    , m_plot(plot)
    , m_exportFolder(std::make_shared<Utilities::AttributeWrapper>(
          Utilities::GetAppConfigRepositoryInterface(),
          ::utils::ExportDirectoryPathElements(context), Bramlet::Notification::AnyUpdatePoint))
{
    m_ui->setupUi(this);
    m_ui->lblStatus->hide();
    retranslate();
    new Utilities::CheckBoxToAttributeMapper(
        m_ui->chkIncludeAxis, Utilities::GetAppConfigRepositoryInterface(), m_ui->chkIncludeAxis,
        getAttributePath(Shared::GuiContexts::Modules, identification),
        QStringLiteral("include_axis_enabled"), false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    // An empty folder attribute is filled with the default once, so that the save dialog has a
    // folder to start from.
    if (m_exportFolder->getValue<QString>().isEmpty()) {
        const QString folder = ::utils::GetDefaultExportDirectory();
        MODULE_LOG().debug() << "PlotScreenShotWidget::PlotScreenShotWidget() directory=" << folder
                             << " path=" << m_exportFolder->getAttributePath();
        m_exportFolder->setValue(folder);
    }
}

PlotScreenShotWidget::~PlotScreenShotWidget() = default;

void PlotScreenShotWidget::retranslate()
{
    m_ui->retranslateUi(this);
    createExportMenu();
}

// Builds the menu anew each time the texts are set, because the action texts are translated when
// the actions are created.
void PlotScreenShotWidget::createExportMenu()
{
    auto *menu = new QMenu(this);
    const QIcon icon(QStringLiteral(":/Sorvind/Resources/screen_shot.png"));
    auto *clipboard = new QAction(icon, tr("Save to Clipboard"), this);
    clipboard->setData(QVariant::fromValue(ClipboardExport));
    auto *file = new QAction(icon, tr("Save to File"), this);
    file->setData(QVariant::fromValue(FileExport));
    menu->addAction(file);
    menu->addAction(clipboard);
    // The button does not own its menu, so the old one is detached and deleted here. deleteLater
    // leaves the deletion to the event loop.
    if (QMenu *previous = m_ui->btnCreateScreenShot->menu()) {
        m_ui->btnCreateScreenShot->setMenu(nullptr);
        previous->deleteLater();
    }
    m_ui->btnCreateScreenShot->setMenu(menu);
    // Makes the file export the current choice, which gives the button its text, icon and export
    // type before the user has opened the menu.
    onActionTriggered(file);
    connect(menu, &QMenu::triggered, this, &PlotScreenShotWidget::onActionTriggered);
}

void PlotScreenShotWidget::onActionTriggered(QAction *action)
{
    if (!action)
        return;
    m_ui->btnCreateScreenShot->setToolTip(action->text());
    m_ui->btnCreateScreenShot->setText(action->text());
    m_ui->btnCreateScreenShot->setIcon(action->icon());
    const QVariant data = action->data();
    // An action without a usable export type results in NoExportType, and the click handler then
    // takes no picture.
    m_exportType = data.canConvert<ExportType>() ? data.value<ExportType>() : NoExportType;
}

// Evaluates the check box on each call, so the answer can change between the click and a later SVG
// rendering.
QWidget *PlotScreenShotWidget::sourceWidget() const
{
    if (!m_plot)
        return nullptr;
    return m_ui->chkIncludeAxis->isChecked() ? static_cast<QWidget *>(m_plot.data())
                                             : m_plot->canvas();
}

void PlotScreenShotWidget::on_btnCreateScreenShot_clicked()
{
    if (!m_plot || m_exportType == NoExportType) {
        MODULE_LOG().debug() << "PlotScreenShotWidget::on_btnCreateScreenShot_clicked() can not "
                                "create a screen shot, plot is not available, or no valid action "
                                "is selected";
        return;
    }
    QWidget *source = sourceWidget();
    if (!source) {
        MODULE_LOG().debug() << "PlotScreenShotWidget::on_btnCreateScreenShot_clicked() no widget "
                                "available used for the screen shot";
        return;
    }
    // A new pixmap has undefined content, so it is filled with white before the widget is drawn
    // over it.
    QPixmap pixmap(source->size());
    pixmap.fill(Qt::white);
    source->render(&pixmap, QPoint(0, 0), QRegion(), PlotScreenShotRenderFlags);
    // Removes the message of an earlier failure; a new failure below shows it again.
    m_ui->lblStatus->hide();
    if (m_exportType == ClipboardExport)
        QGuiApplication::clipboard()->setPixmap(pixmap, QClipboard::Clipboard);
    else
        saveToFile(pixmap);
}

void PlotScreenShotWidget::saveToFile(const QPixmap &pixmap)
{
    // The panel stays open while the dialog has the focus.
    QPointer<QWidget> panel;
    // Walks up the parents to the nearest settings panel and leaves the pointer null if there is
    // none. The QPointer also turns null if the panel is deleted while the dialog is open.
    for (QWidget *ancestor = parentWidget(); ancestor && !panel;
         ancestor = ancestor->parentWidget())
        panel = qobject_cast<DiagramSettingsWidget *>(ancestor);
    DiagramSettingsWidget::setForceShow(panel, true);
    const QPointer<PlotScreenShotWidget> self(this);
    const QString chosen = ::utils::ChooseSaveFileName(
        this, tr("Save as"), m_exportFolder->getValue<QString>(),
        tr("PNG (*.png );; JPEG (*.jpg);; Scalable Vector Graphics (*.svg)"),
        QStringLiteral("png"));
    // The dialog ran events: this widget, the panel or the plot may have gone meanwhile.
    if (!self)
        return;
    DiagramSettingsWidget::setForceShow(panel, false);
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    // SVG needs the drawing commands and not the pixels, so the widget is rendered again. That
    // file therefore shows the plot as it is after the dialog, while the other formats show it as
    // it was at the click.
    if (file.suffix() == QLatin1String("svg")) {
        writeSvg(file.absoluteFilePath());
    } else {
        // A name without a suffix gets ".png": "plot" and "plot." both become "plot.png", while
        // "plot.jpg" is kept.
        const QString name = file.suffix().isEmpty()
                                 ? file.completeBaseName() + QStringLiteral(".png")
                                 : file.fileName();
        writeImage(file.absoluteDir().absoluteFilePath(name), pixmap);
    }
    // The next dialog opens where this one ended.
    m_exportFolder->setValue(file.absolutePath());
}

void PlotScreenShotWidget::writeSvg(const QString &path)
{
    // Asked again because the plot may have been closed during the dialog. A non-null result also
    // means that m_plot can be used for the title below.
    QWidget *source = sourceWidget();
    if (!source) {
        reportFailure(path, tr("the diagram was closed"));
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportFailure(path, file.errorString());
        return;
    }
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(source->size());
    generator.setViewBox(QRect(QPoint(0, 0), source->size()));
    generator.setTitle(m_plot->title().text());
    QPainter painter;
    if (!painter.begin(&generator)) {
        file.cancelWriting();
        reportFailure(path, tr("the picture could not be drawn"));
        return;
    }
    source->render(&painter, QPoint(0, 0), QRegion(), PlotScreenShotRenderFlags);
    // The generator completes the document when painting ends, so this must come before the
    // commit, or the file would lack its content.
    painter.end();
    if (!file.commit())
        reportFailure(path, file.errorString());
}

void PlotScreenShotWidget::writeImage(const QString &path, const QPixmap &pixmap)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportFailure(path, file.errorString());
        return;
    }
    // The format is taken from the suffix, which saveToFile has made sure is not empty.
    QImageWriter writer(&file, QFileInfo(path).suffix().toLatin1());
    if (!writer.write(pixmap.toImage())) {
        file.cancelWriting();
        reportFailure(path, writer.errorString());
        return;
    }
    if (!file.commit())
        reportFailure(path, file.errorString());
}

// The log gets the path and the reason, the user only the reason. The label stays visible until
// the next picture is taken.
void PlotScreenShotWidget::reportFailure(const QString &path, const QString &reason)
{
    MODULE_LOG().warning() << "PlotScreenShotWidget::on_btnCreateScreenShot_clicked() could not "
                              "save to"
                           << path << ":" << reason;
    m_ui->lblStatus->setText(tr("Saving failed: %1").arg(reason));
    m_ui->lblStatus->show();
}

} // namespace Widgets
