/*
 * Declares a page whose content comes from its generated form.
 */
#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

namespace Ui {
class NolleryMain;
}

// The notification viewer's page: one notification pane.
class NolleryMain : public Utilities::ApplicationWidgets::ApplicationMainWidget
{
    Q_OBJECT

public:
    explicit NolleryMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~NolleryMain() override;

private:
    // The type is incomplete here, so the destructor has to be defined in the source file.
    std::unique_ptr<Ui::NolleryMain> m_ui;
};
