/*
 * Carries text between a property and a line edit. Typed text leaves through valueChanged; update
 * requests, resizing and flag changes all end in displayText(), which reads the property again.
 * The edit's own read-only state decides there whether the text is shown whole or shortened.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h"

#include "ui_StringPropertyDisplayWidget.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/PropertyWidgetStyle.h>

#include <QFontMetrics>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

StringPropertyDisplayWidget::StringPropertyDisplayWidget(const DataEntryProperty &property,
                                                         const bool &readOnly, QWidget *parent,
                                                         const bool &usePlaceHolderText)
    : DataEntryPropertyDisplayWidget(property, readOnly, parent, usePlaceHolderText)
    , m_ui(new Ui::StringPropertyDisplayWidget)
{
    m_ui->setupUi(this);
    ShowPropertyIcon(m_ui->labelIcon, property.getIcon());
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(property.getDescription()));
    if (usePlaceHolderText)
        m_ui->edtProperty->setPlaceholderText(property.getDescription());
    // Must precede displayText(), which asks the edit whether it is read-only.
    m_ui->edtProperty->setReadOnly(getDisplayFlag(ReadOnly));
    displayText();
    // A field made read-only at construction never writes what is typed later.
    if (!getDisplayFlag(ReadOnly)) {
        // textEdited reports typing only, not setText(), so text written by displayText() does not
        // come back as a new value.
        connect(m_ui->edtProperty, &QLineEdit::textEdited, this,
                [this](const QString &text) { Q_EMIT valueChanged(text); });
    }
    connect(this, &DataEntryPropertyDisplayWidget::valueUpdateRequested, this,
            &StringPropertyDisplayWidget::displayText);
}

StringPropertyDisplayWidget::~StringPropertyDisplayWidget()
{
    delete m_ui;
}

bool StringPropertyDisplayWidget::hasValidValue() const
{
    // Judges the shown text, not the property; blanks alone count as valid.
    return !m_ui->edtProperty->text().isEmpty();
}

void StringPropertyDisplayWidget::retranslateUi()
{
    // Renews the form's own texts, so the property's description has to be set after it.
    m_ui->retranslateUi(this);
    const QString description = getProperty().getDescription();
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(description));
    if (usePlaceHolderText())
        m_ui->edtProperty->setPlaceholderText(description);
}

void StringPropertyDisplayWidget::resizeEvent(QResizeEvent *event)
{
    DataEntryPropertyDisplayWidget::resizeEvent(event);
    // A new width changes how much of a read-only text fits.
    displayText();
}

bool StringPropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &flag,
                                                          const bool &state)
{
    // The flag goes first: an edit that becomes editable then gets its whole text back, and one
    // that becomes read-only is shortened at once.
    ApplyDisplayFlagToLineEdit(m_ui->edtProperty, flag, state);
    displayText();
    return true;
}

void StringPropertyDisplayWidget::displayText()
{
    // Only a read-only field is shortened to its width (the whole text is its tool tip): an
    // editable one holds the whole text, so what is edited and stored is never the shortened one.
    QLineEdit *edit = m_ui->edtProperty;
    const QString value = getPropertyValue().toString();
    QString text = value;
    if (edit->isReadOnly()) {
        // Leaves a small margin and rounds down: a content width of 210 pixels gives 199 for the
        // text.
        const int width = int(0.95 * edit->contentsRect().width());
        text = QFontMetrics(edit->font()).elidedText(value, Qt::ElideRight, width);
    }
    edit->setToolTip(text == value ? QString() : value);
    // setText() moves the cursor to the end and clears the undo history, so an unchanged text is
    // left alone while the user types.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
