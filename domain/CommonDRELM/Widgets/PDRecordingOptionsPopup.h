#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QJsonObject>
#include <QValidator>

#include <memory>

namespace Ui {
class PDRecordingOptionsPopup;
}

namespace CommonDRELM::Widgets {

class SizeDurationValidator;

// Asks before a recording for the %USER_DEFINED% part of the file name, a duration or size
// limit and a comment. finished() follows apply with acceptable input and cancel; the values
// count only when isAccepted().
class PDRecordingOptionsPopup : public Shared::Localization::TranslatableWidget,
                                public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    PDRecordingOptionsPopup(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const bool &showFileNamePart, const bool &showDurationSize,
                            const bool &showComment, QWidget *parent = nullptr);
    ~PDRecordingOptionsPopup() override;

    QString getFileNamePart() const;
    QString getComment() const;
    QJsonObject getDurationOrSize() const;
    bool isAccepted() const;

Q_SIGNALS:
    void finished();

private Q_SLOTS:
    void on_tbApply_clicked();
    void on_tbCancel_clicked();
    void on_edtDurationSize_textChanged(const QString &text);

private:
    void retranslateUi();
    // Validates and colours the limit field; the validator's state.
    QValidator::State checkDurationSize();
    void end();

    ::Ui::PDRecordingOptionsPopup *m_form;
    bool m_accepted = false;
    QJsonObject m_durationOrSize;
    std::shared_ptr<SizeDurationValidator> m_validator;
};

} // namespace CommonDRELM::Widgets
