#include "ConnectionEditorPdReplayApplication.h"

#include "ui_ConnectionEditorPdReplayApplication.h"

namespace CommonDRELM::Widgets::Connection {

ConnectionEditorPdReplayApplication::ConnectionEditorPdReplayApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const QString &seriesIdentification, QWidget *parent)
    : FileConnectionEditor(context, classIdentification, seriesIdentification, parent)
    , m_form(std::make_unique<Ui::ConnectionEditorPdReplayApplication>())
{
    m_form->setupUi(this);
    initializeEditor(
        m_form->edtFileNamePath, m_form->btnConnect,
        {QT_TR_NOOP("Open PD Replay File"),
         QT_TR_NOOP("PD Replay files (*.pdr);;Other files (*.*)"),
         "ConnectionEditorPdReplayApplication::on_btnConnect_clicked() could not open file="});
}

ConnectionEditorPdReplayApplication::~ConnectionEditorPdReplayApplication() = default;

void ConnectionEditorPdReplayApplication::on_btnConnect_clicked()
{
    connectClicked();
}

void ConnectionEditorPdReplayApplication::on_btnOpenFile_clicked()
{
    openFileClicked();
}

void ConnectionEditorPdReplayApplication::on_edtFileNamePath_textChanged(const QString &)
{
    refreshConnectButton();
}

void ConnectionEditorPdReplayApplication::retranslateUi()
{
    m_form->retranslateUi(this);
}

} // namespace CommonDRELM::Widgets::Connection
