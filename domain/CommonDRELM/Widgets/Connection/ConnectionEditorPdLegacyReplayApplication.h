#pragma once

#include <CommonDRELM/Widgets/Connection/FileConnectionEditor.h>

#include <memory>

namespace Ui {
class ConnectionEditorPdLegacyReplayApplication;
}

namespace CommonDRELM::Widgets::Connection {

// The editor that opens legacy recordings (*.rud) as connections.
class ConnectionEditorPdLegacyReplayApplication : public FileConnectionEditor
{
    Q_OBJECT

public:
    ConnectionEditorPdLegacyReplayApplication(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const QString &classIdentification, const QString &seriesIdentification, QWidget *parent);
    ~ConnectionEditorPdLegacyReplayApplication() override;

private Q_SLOTS:
    void on_btnConnect_clicked();
    void on_btnOpenFile_clicked();
    void on_edtFileNamePath_textChanged(const QString &filePath);

private:
    void retranslateUi() override;

    std::unique_ptr<Ui::ConnectionEditorPdLegacyReplayApplication> m_form;
};

} // namespace CommonDRELM::Widgets::Connection
