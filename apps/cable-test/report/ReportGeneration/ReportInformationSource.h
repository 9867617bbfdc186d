#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace Analysis {
class DacAnalysisContextVisitor;
}

namespace Shared::Diagrams::Interfaces {
class DiagramInterface;
}

namespace ReportGeneration {

// What a report is made of: the analysed test, and the diagrams and widgets of the analysis
// screens, asked again from their providers before every generation. Copies share the
// analysed test.
class ReportInformationSource : public Utilities::GuiContextVisitor
{
public:
    using DiagramPtr = std::shared_ptr<Shared::Diagrams::Interfaces::DiagramInterface>;
    using Diagrams = QHash<QString, DiagramPtr>;
    using Widgets = QHash<QString, QWidget *>;
    using DiagramProvider = std::function<Diagrams()>;
    using WidgetProvider = std::function<Widgets()>;

    ReportInformationSource(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                            const QString &analysisReference);
    ReportInformationSource(const ReportInformationSource &other) = default;
    ReportInformationSource &operator=(const ReportInformationSource &other) = default;
    ~ReportInformationSource() override;

    void addDiagramProvider(const DiagramProvider &provider);
    void addWidgetProvider(const WidgetProvider &provider);

    std::shared_ptr<Analysis::DacAnalysisContextVisitor> getAnalysisVisitor() const;
    // Null when no provider returned the identifier.
    DiagramPtr getDiagram(const QString &identifier) const;

    // Asks every provider in registration order; a later provider's entry replaces an earlier
    // one, and entries a provider no longer returns keep their last value.
    void updateDiagramsAndWidgets();

private:
    std::shared_ptr<Analysis::DacAnalysisContextVisitor> analysisVisitor;
    QList<DiagramProvider> diagramProviders;
    QList<WidgetProvider> widgetProviders;
    Diagrams diagrams;
    Widgets widgets;
};

} // namespace ReportGeneration
