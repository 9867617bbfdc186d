#include "LabeledNumericLabel.h"

#include "ui_LabeledNumericLabel.h"

namespace CommonDRELM::Widgets {

LabeledNumericLabel::LabeledNumericLabel(QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , m_form(std::make_unique<Ui_LabeledNumericLabel>())
{
    m_form->setupUi(this);
}

LabeledNumericLabel::~LabeledNumericLabel() = default;

bool LabeledNumericLabel::initialize(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const QString &converterName,
                                     std::function<QString()> captionProvider,
                                     const QMap<QString, QVariant> &options)
{
    m_captionProvider = std::move(captionProvider);
    if (m_captionProvider)
        m_form->lblCaption->setText(m_captionProvider());
    return m_form->wValueLabel->setup(context, converterName, options);
}

void LabeledNumericLabel::setValue(const QString &text)
{
    Utilities::Widgets::NumericLabel *label = m_form->wValueLabel;
    label->setValue(label->getConverter().parseString(text, 0.0, nullptr));
}

QLabel *LabeledNumericLabel::getCaptionLabel() const
{
    return m_form->lblCaption;
}

Utilities::Widgets::NumericLabel *LabeledNumericLabel::getValueLabel() const
{
    return m_form->wValueLabel;
}

void LabeledNumericLabel::retranslateUi()
{
    m_form->retranslateUi(this);
    if (m_captionProvider)
        m_form->lblCaption->setText(m_captionProvider());
}

} // namespace CommonDRELM::Widgets
