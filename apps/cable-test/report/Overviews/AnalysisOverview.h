#pragma once

#include "DisplayButtonData.h"

#include <Analysis/DacAnalysisContextVisitor.h>
#include <ReportGeneration/Generators/ReportGenerator.h>

#include <Shared/Layout/LayoutElementWidget.h>
#include <Shared/Layout/Orientation.h>

#include <QLayout>
#include <QList>
#include <QStringList>

#include <memory>

class QLabel;
class QProgressBar;
class QStackedWidget;

namespace Utilities {
class BindingWrapper;
class DataEntryMonitor;
} // namespace Utilities

namespace LayoutElements::Analysis {

// Builds child layout elements by class, each with a copy of the overview's orientation that
// carries the child's own identifier.
struct LayoutElementCreator : public Utilities::GuiContextVisitor
{
    LayoutElementCreator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const Shared::Layout::Orientation &orientation)
        : Utilities::GuiContextVisitor(reader), orientation(orientation)
    {}
    ~LayoutElementCreator() override = default;

    template<typename T> T *create(QLayout *layout, const QString &identifier) const
    {
        if (!layout)
            return nullptr;
        Shared::Layout::Orientation copy = orientation;
        copy.elementName = identifier;
        auto *element = new T(getContext(), copy);
        layout->addWidget(element);
        return element;
    }

    Shared::Layout::Orientation orientation;
};

// What the single-side and the VLF overview share: the navigation buttons and pages driven by
// "current_analysis_display", the shot-list panel, the reflection progress and the report page.
class AnalysisOverview : public Shared::Layout::LayoutElementWidget,
                         public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    // A navigation button: object name, text, icon, display name, page and shot-list visibility.
    struct Button
    {
        const char *objectName;
        const char *text;
        const char *icon;
        const char *name;
        const char *page;
        bool showAvailableShots;
    };
    // A page of "overviewPages" after the pending page, with the layout of its content.
    enum class PageKind { Grid, VBox, Reflection, VlfPattern };
    struct Page
    {
        const char *objectName;
        const char *layoutName;
        PageKind kind;
        QMargins margins;
    };
    struct Description
    {
        const char *context;
        const char *outerLayoutName;
        QList<Button> buttons;
        QList<Page> pages;
    };

    ~AnalysisOverview() override;

Q_SIGNALS:
    void analysisFinished(QStringList analysisResponseUuids);

protected:
    AnalysisOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation,
                     const Description &description);

    void initializeUi() override;
    void retranslateUi() override;

    // Creates the children and registers their report providers.
    virtual void createChildren(const LayoutElementCreator &creator,
                                ReportGeneration::ReportInformationSource &source) = 0;

    QLayout *namedLayout(const char *name) const;

private Q_SLOTS:
    void onButtonClicked();
    void onBindingsChanged(QVariant boundValue, QString fullPath, QVariant newValue);
    void onProgressChanged(QString uuid, bool update);

private:
    struct Form;

    void updateDisplay(const QString &displayName);

    std::unique_ptr<Form> ui;
    const Description description;
    std::shared_ptr<Utilities::BindingWrapper> bindings;
    std::shared_ptr<Utilities::DataEntryMonitor> progressMonitor;
    ReportGeneration::Generators::ReportGenerator reportGenerator;
};

} // namespace LayoutElements::Analysis
