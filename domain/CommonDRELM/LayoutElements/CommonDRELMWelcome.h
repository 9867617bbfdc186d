#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QJsonObject>

#include <memory>

namespace Ui {
class CommonDRELMWelcome;
}

namespace CommonDRELM::LayoutElements {

// A one-line caption above a group of elements. One class serves ten identifiers: the layout's
// own welcome text by language, fixed headings of the connection and device screens, and
// per-channel headings with the channel's configured name.
class CommonDRELMWelcome : public Shared::Layout::LayoutElementWidget,
                           public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    CommonDRELMWelcome(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const Shared::Layout::Orientation &orientation);
    ~CommonDRELMWelcome() override;

protected:
    void retranslateUi() override;

private:
    void retranslateContext();
    QString channelText(const QString &serialNumber) const;

    std::unique_ptr<Ui::CommonDRELMWelcome> m_form;
    QJsonObject m_welcomeTexts;
};

} // namespace CommonDRELM::LayoutElements
