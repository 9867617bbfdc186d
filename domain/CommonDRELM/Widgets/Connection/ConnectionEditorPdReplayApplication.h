#pragma once

#include <CommonDRELM/Widgets/Connection/FileConnectionEditor.h>

#include <memory>

namespace Ui {
class ConnectionEditorPdReplayApplication;
}

namespace CommonDRELM::Widgets::Connection {

// The editor that opens PD replay files (*.pdr) as connections.
class ConnectionEditorPdReplayApplication : public FileConnectionEditor
{
    Q_OBJECT

public:
    ConnectionEditorPdReplayApplication(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const QString &classIdentification, const QString &seriesIdentification, QWidget *parent);
    ~ConnectionEditorPdReplayApplication() override;

private Q_SLOTS:
    void on_btnConnect_clicked();
    void on_btnOpenFile_clicked();
    void on_edtFileNamePath_textChanged(const QString &filePath);

private:
    void retranslateUi() override;

    std::unique_ptr<Ui::ConnectionEditorPdReplayApplication> m_form;
};

} // namespace CommonDRELM::Widgets::Connection
