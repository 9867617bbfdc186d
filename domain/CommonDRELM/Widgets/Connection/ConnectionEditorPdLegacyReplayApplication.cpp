#include "ConnectionEditorPdLegacyReplayApplication.h"

#include "ui_ConnectionEditorPdLegacyReplayApplication.h"

namespace CommonDRELM::Widgets::Connection {

ConnectionEditorPdLegacyReplayApplication::ConnectionEditorPdLegacyReplayApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const QString &seriesIdentification, QWidget *parent)
    : FileConnectionEditor(context, classIdentification, seriesIdentification, parent)
    , m_form(std::make_unique<Ui::ConnectionEditorPdLegacyReplayApplication>())
{
    m_form->setupUi(this);
    initializeEditor(m_form->edtFileNamePath, m_form->btnConnect,
                     {QT_TR_NOOP("Open Replay File"),
                      QT_TR_NOOP("Legacy Replay files (*.rud);;Other files (*.*)"),
                      "ConnectionEditorPdLegacyReplayApplication::on_btnConnect_clicked() could "
                      "not open file="});
}

ConnectionEditorPdLegacyReplayApplication::~ConnectionEditorPdLegacyReplayApplication() = default;

void ConnectionEditorPdLegacyReplayApplication::on_btnConnect_clicked()
{
    connectClicked();
}

void ConnectionEditorPdLegacyReplayApplication::on_btnOpenFile_clicked()
{
    openFileClicked();
}

void ConnectionEditorPdLegacyReplayApplication::on_edtFileNamePath_textChanged(const QString &)
{
    refreshConnectButton();
}

void ConnectionEditorPdLegacyReplayApplication::retranslateUi()
{
    m_form->retranslateUi(this);
}

} // namespace CommonDRELM::Widgets::Connection
