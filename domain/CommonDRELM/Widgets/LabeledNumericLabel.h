#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <QMap>
#include <QVariant>

#include <functional>
#include <memory>

class QLabel;

namespace Utilities::Widgets {
class NumericLabel;
}

namespace CommonDRELM::Widgets {

// The form, named for its translation context "CommonDRELM::Widgets::LabeledNumericLabel". Held by
// its base class: the generated namespace CommonDRELM::Widgets::Ui would hide ::Ui, where the other
// forms of this namespace live.
class Ui_LabeledNumericLabel;

// A bold caption from the owner's function, followed by a value shown through a named unit
// converter. The caption follows language changes.
class TRASTOR_EXPORT LabeledNumericLabel : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    explicit LabeledNumericLabel(QWidget *parent = nullptr);
    ~LabeledNumericLabel() override;

    // The value label's set-up result.
    bool initialize(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const QString &converterName, std::function<QString()> captionProvider,
                    const QMap<QString, QVariant> &options);
    // Text the converter cannot read shows 0.
    void setValue(const QString &text);
    QLabel *getCaptionLabel() const;
    Utilities::Widgets::NumericLabel *getValueLabel() const;

private:
    void retranslateUi();

    std::unique_ptr<Ui_LabeledNumericLabel> m_form;
    std::function<QString()> m_captionProvider;
};

} // namespace CommonDRELM::Widgets
