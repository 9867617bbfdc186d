#pragma once

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ResultValueNames.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QPointer>
#include <QVector>

#include <memory>

namespace Utilities {
class DataEntryMonitor;
class NotificationWrapper;
} // namespace Utilities
namespace LayoutElements::Analysis::Widgets {
class DacTestStatisticsPropertyWidget;
}

namespace LayoutElements::Measurement {

namespace Ui {
class DacLiveTestStatisticsWidget;
}

// The values of the device's newest shot result, one row per value of the measure mode of the
// device's current test; "No results available!" until a result arrives. A capacitance computed
// with a default inductance is marked below the rows.
class DacLiveTestStatisticsWidget : public Shared::Layout::LayoutElementWidget,
                                    public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacLiveTestStatisticsWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                const Shared::Layout::Orientation &orientation);
    ~DacLiveTestStatisticsWidget() override;

    // The result values of the mode in row order; none for a mode without rows.
    static QVector<CommonDRELM::Entries::Test::ResultValueKey>
    LiveStatisticsValues(const CommonDRELM::DAC::DacDeviceMode &mode);

public Q_SLOTS:
    void onNewDacResult(const QString &resultUuid);
    void onTestUuidChanged(const QString &testUuid);

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    // A shot written into the shot entry: the shown result's one decides the warning again.
    void onShotElementChanged(const QString &shotUuid);

private:
    CommonDRELM::Entries::Test::TestV1 loadTest(const QString &uuid) const;
    void rebuildPropertyWidgets();
    void showResult(const CommonDRELM::Entries::Test::DacResultV1 &shown);
    bool isNoResult(const CommonDRELM::Entries::Test::DacResultV1 &shown) const;
    void setRowTexts(const bool &noResult);
    // Below the rows when the shown capacitance rests on a default inductance; decided again
    // when the shown result's shot is written later than the result.
    void showInductanceWarning(const bool &noResult);
    // Follows the shot entry with that uuid, so that its shots written later are reported.
    void followShotEntry(const QString &entryUuid);

    std::unique_ptr<Ui::DacLiveTestStatisticsWidget> ui;
    std::shared_ptr<Utilities::DataEntryMonitor> resultMonitor;
    std::shared_ptr<Utilities::NotificationWrapper> testUuidWrapper;
    std::shared_ptr<Utilities::DataEntryMonitor> shotMonitor;
    QString shotEntryUuid;
    struct PropertyRow
    {
        CommonDRELM::Entries::Test::ResultValueKey value;
        QPointer<LayoutElements::Analysis::Widgets::DacTestStatisticsPropertyWidget> widget;
    };
    QVector<PropertyRow> propertyWidgets;
    CommonDRELM::Entries::Test::DacResultV1 result;
    const CommonDRELM::Entries::Test::DacResultV1 emptyResult;
    QString testUuid;
    CommonDRELM::DAC::DacDeviceMode measureMode = CommonDRELM::DAC::DacDeviceMode(0);
};

} // namespace LayoutElements::Measurement
