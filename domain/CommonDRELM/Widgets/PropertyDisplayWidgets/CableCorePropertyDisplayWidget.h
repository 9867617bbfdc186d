#pragma once

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedMultiListPropertyDisplayWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QMap>

class QLayout;
class QPushButton;

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace Ui {
class CableCorePropertyDisplayWidget;
}

// The cores of a cable and the joints on each: the topology decides the cores (L1, or L1 to
// L3), each phase has a joints table, optionally shared by all phases. Joint offsets must lie
// inside the cable.
class CableCorePropertyDisplayWidget : public DataEntryPropertyDisplayWidget,
                                       public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    CableCorePropertyDisplayWidget(const DataEntryProperty &property,
                                   const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                   const bool &readOnly, QWidget *parent);
    ~CableCorePropertyDisplayWidget() override;

    // Whether the joints of every required phase are valid.
    bool hasValidValue() const override;
    void retranslateUi() override;

public Q_SLOTS:
    // Takes the cable's "Length" and "Topology".
    void handlePropertyInContextChanged(const QString &propertyName,
                                        const QVariant &newValue) override;

private Q_SLOTS:
    void onButtonClicked();
    void onValueChange();
    void onJointConfigurationChanged(
        CommonDRELM::Widgets::PropertyDisplayWidgets::FormattedMultiListPropertyDisplayWidget
            *sender,
        const QString &phaseName, const QVariant &value);
    void on_chkSynchronizeAllPhases_clicked(bool checked);

private:
    using Columns = QList<FormattedMultiListPropertyDisplayWidget::MultiListPropertyContainer>;

    bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &state) override;
    // The cores the topology requires: kept by name, missing ones added empty; unchanged when
    // the count already fits.
    QList<Entries::Cable::CableCoreV1>
    checkForRequiredCableCores(const QList<Entries::Cable::CableCoreV1> &cores) const;
    bool initializePhase(QPushButton *button, QLayout *layout, const QString &name,
                         Columns columns);
    // With adjustCores the value takes the cores the topology requires.
    void refreshUiForTopologyType(bool adjustCores = true);
    // For three phases: the phase buttons, shown while read-only or unsynchronised; cores with
    // different joints are never synchronised.
    void showPhaseSelection();
    void showPhaseSelection(bool readOnly);
    QList<Entries::Cable::CableCoreV1> currentCores() const;
    void showPropertyText();

    Ui::CableCorePropertyDisplayWidget *m_ui;
    int m_topology = 2;
    double m_length = 0.0;
    QMap<QString, FormattedMultiListPropertyDisplayWidget *> m_phaseLists;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
