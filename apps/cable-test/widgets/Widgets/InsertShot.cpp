/*
 * Turns a number typed into a single field into a JSON "insert" request on a configurable
 * attribute. The field stays disabled until setTarget binds it to a context and attribute name and
 * replaces the field's own write with a custom setter. On entry that setter passes the shown text
 * through formatInsertion and writes the resulting request, and the field's valueChanged signal
 * closes the widget.
 */
#include "InsertShot.h"

#include <Utilities/AttributeWrapper.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalBlocker>

namespace Widgets {

InsertShot::InsertShot(const Utilities::Conversion::NamedConverter &converter, QWidget *parent)
    : QWidget(parent), m_converter(converter)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Widgets__InsertShot"));
    resize(150, 32);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(6, 6, 6, 6);
    m_wInsertValue = new Utilities::Widgets::NumericLineEdit(this);
    m_wInsertValue->setObjectName(QStringLiteral("wInsertValue"));
    layout->addWidget(m_wInsertValue);
    setWindowTitle(QCoreApplication::translate("Widgets::InsertShot", "Form"));
    m_wInsertValue->setEnabled(false);
    connect(m_wInsertValue, &Utilities::Widgets::NumericLineEdit::valueChanged, this,
            &QWidget::close);
}

InsertShot::~InsertShot() = default;

bool InsertShot::setTarget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QString &attributeName, const QString &text)
{
    const bool bound = context && !attributeName.isEmpty();
    if (bound) {
        // Binds the field to the attribute, using the converter's identification. An unbound call
        // skips this whole block, so it leaves an earlier binding in place and just disables the
        // field.
        m_wInsertValue->initialize<double>(context, context, Shared::GuiContexts::Modules,
                                           attributeName, m_converter.getIdentification(), true,
                                           false, 0.0, 0.0);
        // The setter takes the place of the edit's own write: the request text goes to the
        // bound attribute instead of the number.
        const auto target = std::make_shared<Utilities::AttributeWrapper>(
            Utilities::GuiContextVisitor(context).getAttributePath(Shared::GuiContexts::Modules,
                                                                   {attributeName}),
            Bramlet::Notification::AnyUpdatePoint);
        // The setter shares ownership of the target, which therefore outlives this call. It also
        // holds a plain this, which is sound because the field is a child of this widget.
        m_wInsertValue->setCustomSetter(
            [this, target](const QString &shown, const QVariant &value) {
                target->setValue<QString>(formatInsertion(shown, value));
            });
        QLineEdit *edit = m_wInsertValue->getLineEdit();
        // Blocked until the end of this block, so that showing the initial text does not look like
        // an edit by the user.
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
    m_wInsertValue->setEnabled(bound);
    return bound;
}

QString InsertShot::formatInsertion(const QString &text, const QVariant &)
{
    // Parsing and converting back brings the typed text into the converter's own notation. The
    // same string is shown and sent, so the field and the request agree; the raw value argument is
    // not used.
    const QString formatted = m_converter.convertValue(m_converter.parseString(text, 0.0, nullptr));
    QLineEdit *edit = m_wInsertValue->getLineEdit();
    {
        // The inner scope ends the blocking right after the text is replaced. Without it, the edit
        // would announce this change from within its own setter.
        const QSignalBlocker blocker(edit);
        edit->setText(formatted);
    }
    // The value travels as a JSON string, not as a number: a formatted text of 2.5 is sent as
    // "value":"2.5".
    const QJsonObject request{{QStringLiteral("navigate"), QStringLiteral("insert")},
                              {QStringLiteral("type"), QString()},
                              {QStringLiteral("value"), formatted}};
    return QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
}

} // namespace Widgets
