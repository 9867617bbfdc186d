#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QList>

#include <memory>

namespace Ui {
class CableCoreNameSelection;
}

namespace Analysis {
class DacAnalysisContextVisitor;
}

namespace Utilities {
class AttributeWrapper;
class BindingNotificationWrapper;
} // namespace Utilities

namespace LayoutElements {

// The core of the cable under test that the operator picks, kept as its name in the attribute
// "cable_core_name". The device variant follows the catalogue's current cable of a test set; the
// analysis variant ("CableCoreNameSelectionAnalysis") lists the cores of the opened test's cable
// and offers "All" (the empty name) for a cable of several or no cores.
class CableCoreNameSelection : public Shared::Layout::LayoutElementWidget,
                               public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    using CoreList = QList<CommonDRELM::Entries::Cable::CableCoreV1>;

    CableCoreNameSelection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const Shared::Layout::Orientation &orientation);
    ~CableCoreNameSelection() override;

    static CoreList GetCableCoreListFromCable(const CommonDRELM::Entries::Cable::CableV1 &cable);
    // The cores of the catalogue cable with the uuid; none for a uuid the catalogue does not hold.
    static CoreList GetCableCoreListFromCableMonitor(const QString &cableUuid);

public Q_SLOTS:
    // Enables the selection, when it has more than one entry, only while enable is true.
    void onCableCoreNameSelectionEnabled(bool enable);

protected Q_SLOTS:
    void initializeUi() override;
    void on_cbCoreNames_currentIndexChanged(int index);

protected:
    void retranslateUi() override;

private:
    // Holds the wrapper of the core-name attribute and follows its changes.
    void bindCoreName(const QString &path);
    void initializeDevice();
    void initializeAnalysis();
    // Lists the cores of the cable and writes the first.
    void onCurrentCableChanged(const QString &cableUuid, const CoreList &cores);
    // The cores of the opened test's cable; false when the test has no cable (or no test).
    bool analysisCores(CoreList &cores) const;
    void fillCoreNames(const CoreList &cores, const bool &chooseFirst);
    void selectCoreName(const QString &coreName);
    void updateEnabled();
    QString currentCablePath() const;

    std::unique_ptr<::Ui::CableCoreNameSelection> ui;
    const bool m_analysis;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    std::shared_ptr<Utilities::AttributeWrapper> m_coreName;
    bool m_selectionEnabled = true;
    // Device variant: the uuid of the cable whose cores are listed, and their names.
    QString m_currentCable;
    QStringList m_currentCoreNames;
    std::shared_ptr<::Analysis::DacAnalysisContextVisitor> m_analysisVisitor;
};

} // namespace LayoutElements
