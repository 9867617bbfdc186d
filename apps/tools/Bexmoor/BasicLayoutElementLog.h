#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/Orientation.h>
#include <Shared/Logging/LogLevel.h>

#include <Utilities/GuiContextVisitor.h>

#include <QWidget>

#include <memory>

namespace Ui {
class BasicLayoutElementLog;
}

// The process's log messages as they arrive, and the text written to the custom attribute
// "logging" of the modules context, at most the installation's number of lines.
class BasicLayoutElementLog : public QWidget, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    BasicLayoutElementLog(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const Shared::Layout::Orientation &orientation);
    ~BasicLayoutElementLog() override;

private Q_SLOTS:
    void onMessageReceived(const Shared::Logging::LogLevel &level, const QString &strMessage);

private:
    std::unique_ptr<Ui::BasicLayoutElementLog> m_ui;
};
