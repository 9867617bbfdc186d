#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <QPointer>

class QTextEdit;
class QToolButton;

namespace Widgets {

// An icon button that opens a floating editor for the comment of the device's current test;
// saving writes the text into <device>/test_comment, which the running test takes up.
class DacInsertComment : public Shared::Localization::TranslatableWidget,
                         public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacInsertComment(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const QString &deviceIdentification, QWidget *parent = nullptr);
    ~DacInsertComment() override;

    // The editor of the last press while it exists.
    QTextEdit *getCommentEditor() const;

public Q_SLOTS:
    void onEnableInsertButton(bool enabled);
    void on_btnInsertComment_clicked();

private:
    QString readCurrentComment();
    void saveComment();
    void retranslateUi();

    QToolButton *m_btnInsertComment = nullptr;
    QPointer<QTextEdit> m_commentEditor;
};

} // namespace Widgets
