/*
 * Follows one boolean attribute and shows it as an icon with a caption. The notification handler
 * and the first read in the constructor both go through applyState, which stores the state,
 * redraws the icon and signals. Whether the bit is known is kept apart from its state: setKnown
 * changes the display alone, and applyIcon and applyCaption derive what they show from the current
 * members, so they can be called at any time after the labels exist.
 */
#include "StatusBit.h"

#include "StatusBits.h"

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace Widgets {

StatusBit::StatusBit(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const QString &name, const QString &setImage, const QString &clearedImage,
                     const CaptionFunction &caption, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Utilities::GuiContextVisitor(context)
    , m_name(name)
    , m_setImage(setImage)
    , m_clearedImage(clearedImage)
    , m_caption(caption)
{
    const QString path = getAttributePath(Shared::GuiContexts::Modules,
                                          StatusBits::StatusBitsPathElements() << m_name);
    m_notification = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(getAppConfig(),
                                                                                path, true, false);

    setObjectName(QStringLiteral("StatusBit"));
    resize(70, 24);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 15, 0);
    m_lblStatusIcon = new QLabel(this);
    m_lblStatusIcon->setObjectName(QStringLiteral("lblStatusIcon"));
    m_lblStatusIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_lblStatusIcon->setMinimumSize(24, 24);
    m_lblStatusText = new QLabel(this);
    m_lblStatusText->setObjectName(QStringLiteral("lblStatusText"));
    layout->addWidget(m_lblStatusIcon);
    layout->addWidget(m_lblStatusText, 1);
    setWindowTitle(QCoreApplication::translate("StatusBit", "Form"));
    m_lblStatusText->setText(QCoreApplication::translate("StatusBit", "Status"));
    applyCaption();

    // The handler is a plain function object with no tie to the widget's lifetime. The guarded
    // pointer becomes null when the widget is destroyed, so a late notification does nothing.
    const QPointer<StatusBit> self(this);
    m_notification->connectUpdateHandler<bool>([self](const bool &value) {
        if (self)
            self->applyState(value, true);
    });
    // Activated before the first read: a change that falls between the two steps is still
    // notified, and one made earlier is found by the read.
    m_notification->setActive(true);
    applyState(DacUtils::ReadConfigurationValue<bool>(getAppConfig(), path, false), false);
}

StatusBit::~StatusBit() = default;

bool StatusBit::isSet() const
{
    return m_state;
}

void StatusBit::setKnown(bool known)
{
    if (known == m_known)
        return;
    m_known = known;
    applyIcon();
    applyCaption();
}

bool StatusBit::isKnown() const
{
    return m_known;
}

void StatusBit::applyState(const bool &value, const bool &onlyOnChange)
{
    // Compared before m_state is overwritten; afterwards the two would be equal and no change
    // would be reported.
    const bool signalDue = !onlyOnChange || value != m_state;
    m_state = value;
    applyIcon();
    // Emitted last, so a slot that calls isSet gets the new state. This also happens while the bit
    // is unknown and the icon stays a question mark.
    if (signalDue)
        Q_EMIT currentStatusChanged(m_state);
}

void StatusBit::applyIcon()
{
    if (!m_known) {
        m_lblStatusIcon->setPixmap(
            QPixmap(QStringLiteral(":/Pellwick/Resources/question.png"))
                .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    m_lblStatusIcon->setPixmap(QPixmap(m_state ? m_setImage : m_clearedImage));
}

void StatusBit::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("StatusBit", "Form"));
    m_lblStatusIcon->setText(QString());
    m_lblStatusText->setText(QCoreApplication::translate("StatusBit", "Status"));
    // Replaces the placeholder text set just before and calls the caption function again, which
    // lets it return the caption in the new language.
    applyCaption();
}

void StatusBit::applyCaption()
{
    // Without a caption function the raw name is shown.
    QString caption = m_caption ? m_caption(m_name) : m_name;
    if (!m_known)
        caption = QCoreApplication::translate("StatusBit", "%1: unknown").arg(caption);
    if (m_lblStatusText->text() != caption)
        m_lblStatusText->setText(caption);
}

} // namespace Widgets
