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

class QProgressBar;
class QPushButton;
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
    ~AnalysisOverview() override;

Q_SIGNALS:
    void analysisFinished(QStringList analysisResponseUuids);

protected:
    // The widgets of an overview's form that the shared behaviour drives; both forms name them
    // alike.
    struct FormParts
    {
        QWidget *wDisplayButtons = nullptr;
        QWidget *wAvailableShots = nullptr;
        QStackedWidget *overviewPages = nullptr;
        QWidget *pendingPage = nullptr;
        QWidget *overviewPage = nullptr;
        QStackedWidget *swReflections = nullptr;
        QWidget *pageWaitForReflectionResults = nullptr;
        QWidget *pageReflectionResults = nullptr;
        QProgressBar *pbCurrentProgress = nullptr;
        QLayout *gridLayoutReport = nullptr;
    };
    template<typename Form> static FormParts PartsOf(const Form &form)
    {
        return {form.wDisplayButtons,
                form.wAvailableShots,
                form.overviewPages,
                form.pendingPage,
                form.overviewPage,
                form.swReflections,
                form.pageWaitForReflectionResults,
                form.pageReflectionResults,
                form.pbCurrentProgress,
                form.gridLayoutReport};
    }
    // A navigation button of the form and the page it shows.
    struct NavigationButton
    {
        QPushButton *button;
        DisplayButtonData data;
    };
    // The buttons both forms hold, in their order; each overview inserts its own.
    template<typename Form> static QList<NavigationButton> SharedNavigationOf(const Form &form)
    {
        return {{form.btnOverview, {QStringLiteral("overview"), form.overviewPage, false}},
                {form.btnShots, {QStringLiteral("shots"), form.shotsPage, true}},
                {form.btnTdrCalibrations,
                 {QStringLiteral("tdrcalibration"), form.tdrCalibrationPage, false}},
                {form.btnPattern, {QStringLiteral("pattern"), form.patternPage, true}},
                {form.btnPulses, {QStringLiteral("pulses"), form.pulsePage, true}},
                {form.btnReflections, {QStringLiteral("reflection"), form.reflectionPage, true}},
                {form.btnReportGeneration, {QStringLiteral("report"), form.reportPage, false}}};
    }

    AnalysisOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation);

    // Called by each overview once it has built its form.
    void setupForm(const FormParts &parts, const QList<NavigationButton> &navigation);

    void initializeUi() override;

    // Creates the children and registers their report providers.
    virtual void createChildren(const LayoutElementCreator &creator,
                                ReportGeneration::ReportInformationSource &source) = 0;

private Q_SLOTS:
    void onButtonClicked();
    void onBindingsChanged(QVariant boundValue, QString fullPath, QVariant newValue);
    void onProgressChanged(QString uuid, bool update);

private:
    void updateDisplay(const QString &displayName);

    FormParts form;
    QList<NavigationButton> navigation;
    std::shared_ptr<Utilities::BindingWrapper> bindings;
    std::shared_ptr<Utilities::DataEntryMonitor> progressMonitor;
    ReportGeneration::Generators::ReportGenerator reportGenerator;
};

} // namespace LayoutElements::Analysis
