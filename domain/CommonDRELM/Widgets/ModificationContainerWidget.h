#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

namespace CommonDRELM::Widgets {

// The form, named for its translation context "CommonDRELM::Widgets::ModificationContainerWidget".
// Held by its base class: the generated namespace CommonDRELM::Widgets::Ui would hide ::Ui, where
// the other forms of this namespace live.
class Ui_ModificationContainerWidget;

// A window around editor widgets with a flat "Save" button. Saving closes it; closing it
// without a save says so once per close.
class TRASTOR_EXPORT ModificationContainerWidget : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    explicit ModificationContainerWidget(QWidget *parent = nullptr);
    ~ModificationContainerWidget() override;

    // Appends the widget below the ones added before; false for null.
    bool addWidgetToContainer(QWidget *widget);

Q_SIGNALS:
    void saveButtonClicked() const;
    void closedWithoutSave() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void on_btnSave_clicked();

private:
    void retranslateUi();

    std::unique_ptr<Ui_ModificationContainerWidget> m_form;
    bool m_saved = false;
};

} // namespace CommonDRELM::Widgets
