/*
 * Collects up to three recording options in fields that the caller shows or hides, and keeps them
 * for the getters. Each edit of a visible limit field runs checkDurationSize(), which colours the
 * field and gives the validator's verdict. Apply runs the same check again, stays open on an
 * invalid limit and otherwise converts the text to JSON, while cancel empties the results. Both
 * then leave through end(), which emits finished() before closing, so the getters can be read in a
 * directly connected handler.
 */
#include "CommonDRELM/Widgets/PDRecordingOptionsPopup.h"

#include "ui_PDRecordingOptionsPopup.h"

#include <CommonDRELM/Conversion/DurationOrFileSize.h>
#include <CommonDRELM/Widgets/SizeDurationValidator.h>

namespace CommonDRELM::Widgets {

namespace {

// Indexed by whether the limit text is acceptable.
const char *const PDRecordingOptionsStyles[] = {"QLineEdit { background-color: #e5c6c6; }", ""};

} // namespace

// The validator is held with a deleter that calls deleteLater(), so it is destroyed from the event
// loop and not in the middle of an event that may still be using it.
PDRecordingOptionsPopup::PDRecordingOptionsPopup(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const bool &showFileNamePart,
    const bool &showDurationSize, const bool &showComment, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslateUi(); })
    , GuiContextVisitor(context)
    , m_form(new ::Ui::PDRecordingOptionsPopup)
    , m_validator(new SizeDurationValidator(context),
                  [](SizeDurationValidator *validator) { validator->deleteLater(); })
{
    m_form->setupUi(this);
    retranslateUi();
    const QString noStyle = tr("noStyle");
    for (QToolButton *button : {m_form->tbFileNamePartToolTip, m_form->tbCancel,
                                m_form->tbDurationSizeToolTip, m_form->tbApply})
        button->setProperty("subStyle", noStyle);

    // Each option consists of an edit field, its label and, for the first two, a help button; they
    // are switched together so that no label is left without its field.
    m_form->edtFileNamePart->setVisible(showFileNamePart);
    m_form->labelFileNamePart->setVisible(showFileNamePart);
    m_form->tbFileNamePartToolTip->setVisible(showFileNamePart);
    m_form->edtDurationSize->setVisible(showDurationSize);
    m_form->labelDurationSize->setVisible(showDurationSize);
    m_form->tbDurationSizeToolTip->setVisible(showDurationSize);
    m_form->edtComment->setVisible(showComment);
    m_form->labelComment->setVisible(showComment);

    QWidget *focus = m_form->tbApply;
    for (QWidget *edit : {static_cast<QWidget *>(m_form->edtFileNamePart),
                          static_cast<QWidget *>(m_form->edtDurationSize),
                          static_cast<QWidget *>(m_form->edtComment)}) {
        if (edit->isVisible()) {
            focus = edit;
            break;
        }
    }
    focus->setFocus(Qt::OtherFocusReason);
    m_form->edtDurationSize->setValidator(m_validator.get());
}

PDRecordingOptionsPopup::~PDRecordingOptionsPopup()
{
    // Frees only the struct of pointers made by the form; the widgets are children of this popup
    // and go with it.
    delete m_form;
}

// The texts belong to this class's translation context.
void PDRecordingOptionsPopup::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_form->labelFileNamePart->setText(tr("File name part (%USER_DEFINED%)"));
    m_form->labelDurationSize->setText(tr("Duration or size"));
    m_form->labelComment->setText(tr("Comment"));
    m_form->tbFileNamePartToolTip->setToolTip(
        tr("<html><head/><body><p>The entered text is replaced with the %USER_DEFINED% part of "
           "the file name templte. Only characters acceptable for file paths are used for the "
           "replacement. For further information please refer to the user "
           "manual.</p></body></html>"));
    m_form->tbDurationSizeToolTip->setToolTip(
        tr("<html><head/><body><p>The desired recording duration or file size can be entered "
           "here. For further information please refer to the user manual.</p></body></html>"));
}

QString PDRecordingOptionsPopup::getFileNamePart() const
{
    return m_form->edtFileNamePart->text();
}

QString PDRecordingOptionsPopup::getComment() const
{
    return m_form->edtComment->text();
}

QJsonObject PDRecordingOptionsPopup::getDurationOrSize() const
{
    return m_durationOrSize;
}

bool PDRecordingOptionsPopup::isAccepted() const
{
    return m_accepted;
}

// The validator takes its text and position by reference and may change them, so it works on local
// copies and the field keeps what was typed. Only Acceptable clears the colour: Intermediate text
// is tinted too, although the callers reject nothing but Invalid.
QValidator::State PDRecordingOptionsPopup::checkDurationSize()
{
    QString text = m_form->edtDurationSize->text();
    int position = 0;
    const QValidator::State state = m_validator->validate(text, position);
    m_form->edtDurationSize->setStyleSheet(
        QString::fromLatin1(PDRecordingOptionsStyles[state == QValidator::Acceptable ? 1 : 0]));
    return state;
}

void PDRecordingOptionsPopup::on_edtDurationSize_textChanged(const QString &text)
{
    Q_UNUSED(text)
    if (!m_form->edtDurationSize->isVisible())
        return;
    m_accepted = checkDurationSize() != QValidator::Invalid;
}

void PDRecordingOptionsPopup::on_tbApply_clicked()
{
    // Emptied first, so that a rejected limit does not leave the result of an earlier apply
    // behind.
    m_durationOrSize = QJsonObject();
    m_accepted =
        !m_form->edtDurationSize->isVisible() || checkDurationSize() != QValidator::Invalid;
    if (!m_accepted)
        return;
    // The text is read even when the limit field is hidden, since hiding a field does not clear
    // it.
    m_durationOrSize = Conversion::TryToConvertStringIntoDurationOrFileSize(
        getContext(), m_form->edtDurationSize->text(), 0.0, 0.0);
    end();
}

void PDRecordingOptionsPopup::on_tbCancel_clicked()
{
    m_accepted = false;
    m_form->edtComment->clear();
    m_form->edtFileNamePart->clear();
    m_durationOrSize = QJsonObject();
    end();
}

void PDRecordingOptionsPopup::end()
{
    Q_EMIT finished();
    // The line edit does not own its validator, so it is detached here while both still exist.
    m_form->edtDurationSize->setValidator(nullptr);
    close();
}

} // namespace CommonDRELM::Widgets
