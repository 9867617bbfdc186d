#pragma once

#include "ToolsProvider/ToolProvider.h"

#include <Shared/Diagrams/Specification/SeriesDataExportSpecification.h>

class QwtPlotCurve;

namespace ToolsProvider {

// The provider of the tool key "series_data_export": one export widget per curve whose title a
// pattern of the tool matches (case-sensitive wildcards over the whole title).
class SeriesDataExportProvider : public ToolProvider
{
public:
    explicit SeriesDataExportProvider(const QString &identification);
    ~SeriesDataExportProvider() override;

    QIcon getIcon() override;
    bool isValid() override;
    QString getName() override;
    bool hasEditWidgets() override;
    // Only for matched curves that are still on the plot.
    QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) override;
    QStringList mergeToolContainer(const ContainerConstPtr &container) override;
    QStringList subtractToolContainer(const ContainerConstPtr &container) override;
    // The enabled state changes nothing this tool offers.
    void onEnableStateChange(const QString &toolId, bool value) override;

private:
    std::shared_ptr<const Shared::Diagrams::Specification::SeriesDataExportSpecification>
        m_specification;
    // Not owned; a curve matched by two patterns is listed twice.
    QList<QwtPlotCurve *> m_curves;
};

} // namespace ToolsProvider
