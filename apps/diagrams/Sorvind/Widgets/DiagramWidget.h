#pragma once

#include "utils/DiagramComponentAttributesMapper.h"

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Diagrams/Interfaces/SeriesCurveDataProviderInterface.h>
#include <Shared/Diagrams/Interfaces/SeriesRasterDataProviderInterface.h>
#include <Shared/Diagrams/Interfaces/ToolProviderInterface.h>
#include <Shared/Diagrams/Specification/AxisSpecification.h>
#include <Shared/Diagrams/Specification/SeriesSpecification.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QAtomicInt>
#include <QColor>
#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QMargins>

#include <qwt_plot.h>

#include <memory>

class QToolButton;

namespace Ui {
class DiagramWidget;
}
class QwtSymbol;
class QwtColumnSymbol;

namespace ToolsProvider {
class AxisProvider;
}
namespace utils {
class AddElementAttribute;
class RemoveElementAttribute;
} // namespace utils

namespace Widgets {

// The plot of a diagram.
class DiagramPlot : public QwtPlot
{
public:
    explicit DiagramPlot(QWidget *parent);
};

// One shown diagram: its plot, series, axis providers and tool providers. It mirrors the canvas
// colour ("background_color"), frame ("shape") and the series' identification, title and colour
// below its modules path, and takes tool requests through its "add" and "remove" attributes.
// GUI thread only.
class DiagramWidget : public Shared::Localization::TranslatableWidget,
                      public Utilities::GuiContextVisitor,
                      public Shared::Diagrams::Interfaces::DiagramInterface
{
    Q_OBJECT

public:
    DiagramWidget(QWidget *parent, const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const QMap<QString, QString> &titleTranslations, const int &frameStyle,
                  const QColor &background);
    ~DiagramWidget() override;

    Shared::Diagrams::Interfaces::SeriesInterfacePtr
    getSeriesByPlotItem(const QwtPlotItem *item) override;
    QString getTitle() override;
    const QWidget *getWidget() const override;
    QWidget *getWidget() override;
    void setSingleShotPlot(const bool &singleShot) override;
    QwtPlot *getPlot() override;
    QList<Shared::Diagrams::Interfaces::SeriesInterfacePtr>
    getSeriesByAxis(const int &axis) override;
    QRectF getSeriesBoundingRect() override;
    QwtInterval getSeriesInterval(const QwtPlot::Axis &axis) override;
    // True when every tool provider agrees (all are asked).
    bool queryToolProviders(const int &change, const QVariant &axisId) override;
    bool handleElementRequest(const int &requestType, const QVariant &request) override;
    // Runs at most once per painted frame (the refresh gate).
    void replot() override;
    // Readies the plot to be painted once, shown or not, at the print size given in the plot's
    // own pixels (a report): the series take their providers' newest data and load it in the
    // calling thread, the automatic axes fit it at once, each axis takes as many labels as fit it
    // in print, and the tools are readied; the caller replots the plot (past the refresh gate)
    // and paints it. False when a load on the thread pool
    // did not end within the milliseconds given; the plot then shows what was loaded before. The
    // next refresh on the screen gives the axes their own labels again.
    Q_INVOKABLE bool settle(int milliseconds, const QSizeF &printSize);

    // Building, in this order (the diagram repository's order).
    bool addAxis(const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis);
    bool setAxisMargins(const QMargins &margins);
    void setCanvasMargins(const QMargins &margins);
    bool addSeriesToDiagram(
        const std::shared_ptr<const Shared::Diagrams::Specification::SeriesSpecification>
            &specification);
    QStringList addToolContainer(
        const QString &id,
        const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr &container);
    void setOptions(const QMap<QString, QVariant> &options);

    // Requests: a JSON object like the "tools" member of a diagram file, or uuids.
    bool addTool(const QVariant &request);
    bool removeTools(const QVariant &request);

    // Collapsed: the collapse button's hints; shown: the plot's.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void singleShotPlotted();
    void addElementReceived(QString obj);
    void removeElementReceived(QString obj);

protected:
    void paintEvent(QPaintEvent *event) override;
    // A paint of the canvas reopens the gate too: the plot may cover the whole widget.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    // Opens a new settings panel in a floating window beside the settings button.
    void on_btnToolSettings_clicked();
    void onHandlePropertyChange(QStringList id, QVariant value);
    void onSeriesChanged(Shared::Diagrams::Interfaces::SeriesInterface *series);
    // Folds the diagram down to its collapse button, or unfolds it.
    void toggleCollapse();
    void onAddElementRequest(QVariant element);
    void onRemoveElementRequest(QVariant uuid);

private:
    // After a paint: the next replot may run, and one asked for meanwhile does.
    void openRefreshGate();
    struct SeriesEntry
    {
        Shared::Diagrams::Interfaces::SeriesInterfacePtr series;
        std::shared_ptr<const Shared::Diagrams::Specification::SeriesSpecification> specification;
    };
    // A series attached to the plot with its provider; no series when the provider is missing.
    struct MadeSeries
    {
        std::shared_ptr<Shared::Diagrams::Interfaces::SeriesDataProviderInterface> provider;
        Shared::Diagrams::Interfaces::SeriesInterfacePtr series;
        QColor colour;
    };

    void retranslate();
    void updateTitle();
    void setUpButtons();
    void retranslateButtons();
    void setButtonPositions(const QMap<QString, QVariant> &options);
    // Places both buttons in their corners (0 hides one).
    void updateButtonPositions();
    void updateCollapseButtonText();
    void updateMinimumSize();
    // The stages of addSeriesToDiagram: the series of the plot type, then what every kind takes.
    MadeSeries makeCurveSeries(const Shared::Diagrams::Specification::SeriesSpecification &spec,
                               const QString &title, const QString &providerName);
    MadeSeries makeRasterSeries(const Shared::Diagrams::Specification::SeriesSpecification &spec,
                                const QString &title, const QString &providerName);
    MadeSeries makeBarSeries(const Shared::Diagrams::Specification::SeriesSpecification &spec,
                             const QString &title, const QString &providerName);
    void
    completeSeries(const std::shared_ptr<const Shared::Diagrams::Specification::SeriesSpecification>
                       &specification,
                   const QString &title, const MadeSeries &made);
    void refreshAllSeries(bool guarded);
    bool settleAllSeries(const QDeadlineTimer &deadline, bool recompute);
    QwtInterval axisIntervalOf(int axis) const;
    // The data provider of that name from the published repository, of the kind of the series.
    static std::shared_ptr<Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface>
    createCurveDataProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const QString &name);
    static std::shared_ptr<Shared::Diagrams::Interfaces::SeriesRasterDataProviderInterface>
    createRasterDataProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const QString &name);
    std::shared_ptr<Shared::Diagrams::Interfaces::ToolProviderInterface>
    findToolProvider(const QString &name) const;
    std::shared_ptr<Shared::Diagrams::Interfaces::ToolProviderInterface>
    createToolProviderByName(const QString &name);
    Shared::GuiContexts::ReaderInterface::ConstPtr suffixedContext(const QStringList &suffix) const;
    static QwtSymbol *
    createSymbol(const Shared::Diagrams::Specification::SeriesSymbolSpecification &symbol);
    static QwtColumnSymbol *
    createColumnSymbol(const Shared::Diagrams::Specification::SeriesSymbolSpecification &symbol);

    std::unique_ptr<::Ui::DiagramWidget> m_ui;
    QToolButton *m_collapseButton = nullptr;
    int m_optionsButtonPosition = 3;
    int m_collapseButtonPosition = 0;
    bool m_collapsed = false;
    QMap<QString, QString> m_titleTranslations;
    QList<SeriesEntry> m_series;
    QList<std::shared_ptr<Shared::Diagrams::Interfaces::ToolProviderInterface>> m_toolProviders;
    QList<std::shared_ptr<ToolsProvider::AxisProvider>> m_axisProviders;
    QMap<QString, QVariant> m_options;
    QAtomicInt m_refreshGate{0};
    // A replot asked for while the gate waited for a paint: run once that paint has come, so that
    // a diagram shown after its data stopped still fits its axes to them.
    QAtomicInt m_replotSkipped{0};
    utils::DiagramComponentAttributesMapper m_attributeMapper;
    QAtomicInt m_seriesRefreshGuard{0};
};

} // namespace Widgets
