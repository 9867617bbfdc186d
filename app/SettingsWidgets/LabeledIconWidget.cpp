#include "LabeledIconWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace SettingsWidgets {

struct LabeledIconWidget::Form
{
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelIcon = nullptr;
    QLabel *labelText = nullptr;

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("LabeledIconWidget"));
        widget->resize(27, 20);
        widget->setMinimumSize(0, 20);
        widget->setWindowTitle(QCoreApplication::translate("LabeledIconWidget", "Form"));

        horizontalLayout = new QHBoxLayout(widget);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setContentsMargins(0, 0, 0, 0);

        labelIcon = new QLabel(widget);
        labelIcon->setObjectName(QStringLiteral("labelIcon"));
        labelIcon->setMinimumSize(16, 16);
        labelIcon->setMaximumSize(16, 16);
        horizontalLayout->addWidget(labelIcon);

        labelText = new QLabel(widget);
        labelText->setObjectName(QStringLiteral("labelText"));
        horizontalLayout->addWidget(labelText);
        horizontalLayout->setStretch(1, 1);
    }
};

LabeledIconWidget::LabeledIconWidget(const QIcon &icon,
                                     const std::function<QString()> &textProvider, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , m_form(std::make_shared<Form>())
    , m_textProvider(textProvider)
    , m_destroying(false)
{
    m_form->setupUi(this);
    m_form->labelIcon->setPixmap(icon.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off));
    if (m_textProvider)
        m_form->labelText->setText(m_textProvider());
}

LabeledIconWidget::~LabeledIconWidget()
{
    // A language change during the destruction finds nothing to do.
    m_destroying = true;
    m_textProvider = nullptr;
    m_form.reset();
}

void LabeledIconWidget::retranslate()
{
    if (m_destroying || !m_form || !m_textProvider)
        return;
    m_form->labelText->setText(m_textProvider());
}

} // namespace SettingsWidgets
