#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QPixmap>

#include <memory>

namespace Ui {
class BasicLayoutElementLogo;
}

// The logo of the layout application whose page holds the element, scaled to the label from the
// stored pixmap whenever either changes.
class BasicLayoutElementLogo : public Shared::Layout::LayoutElementWidget,
                               public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    BasicLayoutElementLogo(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const Shared::Layout::Orientation &orientation);
    ~BasicLayoutElementLogo() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showLogo(const QPixmap &logo);
    void scaleLogo();

    std::unique_ptr<Ui::BasicLayoutElementLogo> m_ui;
    QPixmap m_logo;
    Utilities::NotificationWrapper::Ptr m_wrapper;
};
