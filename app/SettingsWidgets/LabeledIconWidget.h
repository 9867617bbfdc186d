#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class LabeledIconWidget;
}

namespace SettingsWidgets {

// A settings row: a 16 x 16 icon followed by a text that a function supplies anew on every
// language change.
class LabeledIconWidget : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    LabeledIconWidget(const QIcon &icon, const std::function<QString()> &textProvider,
                      QWidget *parent);
    ~LabeledIconWidget() override;

private:
    void retranslate();

    std::shared_ptr<Ui::LabeledIconWidget> m_ui;
    std::function<QString()> m_textProvider;
    bool m_destroying = false;
};

} // namespace SettingsWidgets
