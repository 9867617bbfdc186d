#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QSet>
#include <QString>

#include <array>
#include <memory>

namespace CommonDRELM::Widgets {
class LabeledNumericLabel;
}

namespace LayoutElements::Analysis {

namespace Ui {
class DacAnalysisResultsWidget;
}

// The main results of the selected DAC shot and the attenuation it was recorded with. A result
// that the analysis computes after the shot was selected is shown when it arrives.
class DacAnalysisResultsWidget : public Shared::Layout::LayoutElementWidget,
                                 public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacAnalysisResultsWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation);
    ~DacAnalysisResultsWidget() override;

protected Q_SLOTS:
    void initializeUi() override;
    void onNewShotSelected(QString shotUuid);
    void onResultAdded(QString shotUuid, QString resultUuid);

protected:
    void retranslateUi() override;

private:
    // Maximum charge, noise level, voltage, frequency, capacitance.
    std::array<CommonDRELM::Widgets::LabeledNumericLabel *, 5> values() const;
    void showResultForShot(const QString &shotUuid);
    void displayResult(const CommonDRELM::Entries::Test::DacResultV1Ptr &result);
    // Says so below the values when the capacitance rests on a default inductance.
    void showInductanceWarning(const CommonDRELM::Entries::Test::ShotV1 &shot);
    void clearValues();

    std::unique_ptr<Ui::DacAnalysisResultsWidget> ui;
    QString pendingShotUuid;
    // Logged once each.
    QSet<QString> warnedSerials;
};

} // namespace LayoutElements::Analysis
