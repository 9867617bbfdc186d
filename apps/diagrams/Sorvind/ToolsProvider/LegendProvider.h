#pragma once

#include "ToolsProvider/ToolProvider.h"

#include <Shared/Diagrams/Specification/LegendSpecification.h>

namespace ToolsProvider {

// The provider of the tool key "legend": at most one legend per diagram, shown at its side of
// the plot while legend/enabled is true. The plot owns the legend widget.
class LegendProvider : public ToolProvider
{
public:
    explicit LegendProvider(const QString &identification);
    ~LegendProvider() override;

    QIcon getIcon() override;
    // Also needs a held valid legend and a live plot.
    bool isValid() override;
    QString getName() override;
    bool hasEditWidgets() override;
    QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) override;
    QStringList mergeToolContainer(const ContainerConstPtr &container) override;
    QStringList subtractToolContainer(const ContainerConstPtr &container) override;
    void onEnableStateChange(const QString &toolId, bool value) override;
    // Inserts a new legend for true, removes it for false; an external legend never shows.
    void onPropertyChange(const QStringList &id, const QVariant &value) override;

private:
    void insertLegend(QwtPlot *plot) const;

    std::shared_ptr<const Shared::Diagrams::Specification::LegendSpecification> m_legend;
};

} // namespace ToolsProvider
