#pragma once

#include "ToolsProvider/ToolProvider.h"

#include <Shared/Diagrams/Specification/MarkerSpecification.h>

#include <QMap>
#include <QObject>
#include <QPointer>

#include <qwt_plot_marker.h>

namespace ToolsProvider {

// A marker line or point whose coordinates may follow configuration attributes (read at every
// refresh of the diagram) or move to a double-clicked point.
class Marker : public QObject, public QwtPlotMarker
{
    Q_OBJECT

public:
    Marker(const std::shared_ptr<const Shared::Diagrams::Specification::MarkerSpecification>
               &specification,
           QwtPlot *plot);
    ~Marker() override;

    void applySpecification();
    // A bound coordinate takes its attribute's value; no replot.
    void updatePosition();
    // The label in the current language, else the "default" text.
    void updateLabel();
    // A left double-click on the canvas moves the unbound coordinates; the event always goes on.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<const Shared::Diagrams::Specification::MarkerSpecification> m_specification;
    QPointer<QwtPlot> m_plot;
};

// The provider of the tool key "marker": one Marker per marker specification taken over.
class MarkerProvider : public ToolProvider
{
public:
    explicit MarkerProvider(const QString &identification);
    ~MarkerProvider() override;

    QIcon getIcon() override;
    bool isValid() override;
    QString getName() override;
    bool hasEditWidgets() override;
    QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) override;
    void prepareReplot() override;
    QStringList mergeToolContainer(const ContainerConstPtr &container) override;
    QStringList subtractToolContainer(const ContainerConstPtr &container) override;
    void onEnableStateChange(const QString &toolId, bool value) override;

private:
    QMap<QString, QPointer<Marker>> m_markers;
};

} // namespace ToolsProvider
