#pragma once

#include "ToolsProvider/ToolProvider.h"

#include <Shared/Diagrams/Specification/PlotScreenShotSpecification.h>

namespace ToolsProvider {

// The provider of the tool key "plot_screen_shot": at most one screenshot tool per diagram, whose
// edit widget takes pictures of the plot. "include_axis_enabled" below the tool's id starts with
// the tool's include-axis value.
class PlotScreenShotProvider : public ToolProvider
{
public:
    explicit PlotScreenShotProvider(const QString &identification);
    ~PlotScreenShotProvider() override;

    QIcon getIcon() override;
    // Also needs a held valid specification and a live plot.
    bool isValid() override;
    QString getName() override;
    bool hasEditWidgets() override;
    QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) override;
    QStringList mergeToolContainer(const ContainerConstPtr &container) override;
    QStringList subtractToolContainer(const ContainerConstPtr &container) override;
    // The enabled state changes nothing this tool offers.
    void onEnableStateChange(const QString &toolId, bool value) override;

private:
    std::shared_ptr<const Shared::Diagrams::Specification::PlotScreenShotSpecification>
        m_specification;
};

} // namespace ToolsProvider
