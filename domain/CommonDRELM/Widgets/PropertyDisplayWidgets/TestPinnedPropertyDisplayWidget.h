#pragma once

#include <CommonDRELM/Export.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/BooleanPropertyDisplayWidget.h>

#include <Utilities/GuiContextVisitor.h>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

// Whether a test is pinned: the check box shows and changes the list of pinned tests in the
// configuration, not the entry. It is never read-only.
class TRASTOR_EXPORT TestPinnedPropertyDisplayWidget : public BooleanPropertyDisplayWidget
{
    Q_OBJECT

public:
    TestPinnedPropertyDisplayWidget(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext,
        const QString &testIdentification, const DataEntryProperty &property, const bool &readOnly,
        QWidget *parent);
    ~TestPinnedPropertyDisplayWidget() override;

    // Whether the pinned list holds the test.
    QVariant getPropertyValue() const override;
    // Shows the list's state again; the value is not used.
    void setPropertyValue(const QVariant &value) override;

private Q_SLOTS:
    void onValueChange(const QVariant &value);

private:
    bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &state) override;

    Utilities::GuiContextVisitor m_visitor;
    QString m_testIdentification;
    QString m_attributePath;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
