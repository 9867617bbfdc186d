#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QMetaType>
#include <QPointer>

#include <memory>

#include <qwt_plot.h>

class QAction;

namespace Widgets {
// The form's class; its namespace is the translation context of the form's texts.
class Ui_PlotScreenShotWidget;
} // namespace Widgets
namespace Utilities {
class AttributeWrapper;
}

namespace Widgets {

// Takes a picture of the plot, or of its canvas alone, into the clipboard or into a PNG, JPEG
// or SVG file. The drop-down menu of the button picks the destination, a click takes the
// picture. The plot is only touched while it lives.
class PlotScreenShotWidget : public Shared::Localization::TranslatableWidget,
                             public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    enum ExportType : int { NoExportType = 0, ClipboardExport = 1, FileExport = 2 };

    PlotScreenShotWidget(const QString &identification,
                         const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const QPointer<QwtPlot> &plot, QWidget *parent);
    ~PlotScreenShotWidget() override;

private Q_SLOTS:
    void on_btnCreateScreenShot_clicked();
    void onActionTriggered(QAction *action);

private:
    void retranslate();
    void createExportMenu();
    void saveToFile(const QPixmap &pixmap);
    // Each writes the file at once or leaves an existing one as it was, and reports a failure.
    void writeSvg(const QString &path);
    void writeImage(const QString &path, const QPixmap &pixmap);
    void reportFailure(const QString &path, const QString &reason);
    // The plot with its axes when they are included, else its canvas; null without plot.
    QWidget *sourceWidget() const;

    std::unique_ptr<Ui_PlotScreenShotWidget> m_ui;
    QPointer<QwtPlot> m_plot;
    ExportType m_exportType = NoExportType;
    std::shared_ptr<Utilities::AttributeWrapper> m_exportFolder;
};

} // namespace Widgets

Q_DECLARE_METATYPE(Widgets::PlotScreenShotWidget::ExportType)
