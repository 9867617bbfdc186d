/*
 * Sets the icon once in the constructor, while the text comes from a stored provider that the
 * constructor and retranslate() both call. The destructor disarms retranslate() before it releases
 * the form.
 */
#include "LabeledIconWidget.h"

#include "ui_LabeledIconWidget.h"

namespace SettingsWidgets {

LabeledIconWidget::LabeledIconWidget(const QIcon &icon,
                                     const std::function<QString()> &textProvider, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , m_ui(std::make_shared<Ui::LabeledIconWidget>())
    , m_textProvider(textProvider)
    , m_destroying(false)
{
    m_ui->setupUi(this);
    m_ui->labelIcon->setPixmap(icon.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off));
    // Calling an empty std::function throws, so a row without a provider keeps the text of its
    // form.
    if (m_textProvider)
        m_ui->labelText->setText(m_textProvider());
}

LabeledIconWidget::~LabeledIconWidget()
{
    // A language change during the destruction finds nothing to do.
    m_destroying = true;
    m_textProvider = nullptr;
    m_ui.reset();
}

void LabeledIconWidget::retranslate()
{
    if (m_destroying || !m_ui || !m_textProvider)
        return;
    m_ui->labelText->setText(m_textProvider());
}

} // namespace SettingsWidgets
