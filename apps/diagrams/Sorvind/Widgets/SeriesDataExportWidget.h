#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QPointer>

#include <memory>

#include <qwt_plot.h>

class QwtPlotCurve;

namespace Ui {
class SeriesDataExportWidget;
}
namespace Utilities {
class AttributeWrapper;
}

namespace Widgets {

// Exports all samples of a curve's source, or those it shows, into "<title> <time>.csv" in a
// folder the user chooses. The curve is only touched while it is still on its plot.
class SeriesDataExportWidget : public Shared::Localization::TranslatableWidget,
                               public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    SeriesDataExportWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           QwtPlotCurve *curve, QWidget *parent);
    ~SeriesDataExportWidget() override;

    void updateInformation();

private Q_SLOTS:
    void onExportClicked();

private:
    bool curveAlive() const;
    // Writes the rows and replaces the file at once; false when it failed or stopped.
    bool exportSamples(const QString &path, bool all);
    void reportFailure(const QString &path, const QString &reason);

    std::unique_ptr<Ui::SeriesDataExportWidget> m_ui;
    QwtPlotCurve *m_curve;
    QPointer<QwtPlot> m_plot;
    std::shared_ptr<Utilities::AttributeWrapper> m_exportFolder;
};

} // namespace Widgets
