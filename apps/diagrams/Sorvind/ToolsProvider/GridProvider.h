#pragma once

#include "ToolsProvider/ToolProvider.h"

#include <Shared/Diagrams/Specification/GridSpecification.h>

#include <QMap>
#include <QObject>
#include <QPointer>

#include <qwt_plot_grid.h>

namespace ToolsProvider {

// The major and minor grid lines of one axis. The plot owns it once attached.
class Grid : public QObject, public QwtPlotGrid
{
    Q_OBJECT

public:
    explicit Grid(const std::shared_ptr<const Shared::Diagrams::Specification::GridSpecification>
                      &specification);
    ~Grid() override;

    const std::shared_ptr<const Shared::Diagrams::Specification::GridSpecification> &
    getSpecification() const;
    // Switches the lines of one kind along the grid's axis.
    void enableLines(Shared::Diagrams::GridIdentification kind, bool enabled);

private:
    std::shared_ptr<const Shared::Diagrams::Specification::GridSpecification> m_specification;
};

// The provider of the tool key "grid": one Grid per axis named in its containers. Does not own
// the grids.
class GridProvider : public ToolProvider
{
public:
    explicit GridProvider(const QString &identification);
    ~GridProvider() override;

    QIcon getIcon() override;
    bool isValid() override;
    QString getName() override;
    bool hasEditWidgets() override;
    QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) override;
    QStringList mergeToolContainer(const ContainerConstPtr &container) override;
    QStringList subtractToolContainer(const ContainerConstPtr &container) override;
    void onEnableStateChange(const QString &toolId, bool value) override;
    // Applies <axis>/major_enabled and <axis>/minor_enabled (key in any case).
    void onPropertyChange(const QStringList &id, const QVariant &value) override;

private:
    QMap<QString, QPointer<Grid>> m_grids;
};

} // namespace ToolsProvider
