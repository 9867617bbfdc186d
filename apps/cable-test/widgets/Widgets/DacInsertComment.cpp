/*
 * Lets the user edit the comment of a device's current test in a popup above an icon button. A
 * press reads the stored comment through readCurrentComment, puts it into an editor inside a new
 * floating container, and connects the container's save signal to saveComment. Reading and saving
 * use different places: the text comes from the stored test entry, while saving writes the
 * "test_comment" attribute and leaves that entry alone. The next press therefore shows the entry's
 * comment again, not the text saved here, unless the entry has changed meanwhile.
 */
#include "DacInsertComment.h"

#include <Analysis/utils/EntryTypeAccess.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestV1.h>
#include <CommonDRELM/Widgets/ModificationContainerWidget.h>

#include <Shared/Widgets/FloatingInputWidget.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace Widgets {

// The callback handed to the base class ends in retranslateUi, which dereferences the button, so
// it must not run before the button is created below.
DacInsertComment::DacInsertComment(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const QString &deviceIdentification, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Widgets__DacInsertComment"));
    resize(32, 32);
    setMinimumSize(32, 32);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayoutContent"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_btnInsertComment = new QToolButton(this);
    m_btnInsertComment->setObjectName(QStringLiteral("btnInsertComment"));
    m_btnInsertComment->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/add_comment.png")));
    m_btnInsertComment->setIconSize(QSize(24, 24));
    m_btnInsertComment->setAutoRaise(true);
    layout->addWidget(m_btnInsertComment);
    retranslateUi();
    // Connects the button's clicked signal to on_btnInsertComment_clicked by matching the object
    // name "btnInsertComment" of a child. The name has to be set before this call, and renaming
    // either side still compiles but leaves the button without effect.
    QMetaObject::connectSlotsByName(this);
}

DacInsertComment::~DacInsertComment() = default;

QTextEdit *DacInsertComment::getCommentEditor() const
{
    return m_commentEditor;
}

void DacInsertComment::onEnableInsertButton(bool enabled)
{
    m_btnInsertComment->setEnabled(enabled);
}

void DacInsertComment::on_btnInsertComment_clicked()
{
    const QString comment = readCurrentComment();
    // The QPointer turns null once the editor is destroyed. A living editor is reused and its text
    // replaced, which drops unsaved edits; otherwise a new one is made.
    if (m_commentEditor) {
        m_commentEditor->setText(comment);
    } else {
        m_commentEditor = new QTextEdit(comment, nullptr);
        m_commentEditor->setWordWrapMode(QTextOption::WordWrap);
    }
    auto *container = new CommonDRELM::Widgets::ModificationContainerWidget(nullptr);
    container->addWidgetToContainer(m_commentEditor);
    // Each press makes a new container, so each needs its own connection.
    connect(container, &CommonDRELM::Widgets::ModificationContainerWidget::saveButtonClicked, this,
            &DacInsertComment::saveComment);
    auto *floating = new Shared::Widgets::FloatingInputWidget(
        m_btnInsertComment, container, Shared::Widgets::FloatingInputWidget::PlaceAbove,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToRight, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins());
    floating->show();
}

QString DacInsertComment::readCurrentComment()
{
    const QString current = Widgets::Frame::ReadText(Widgets::Frame::getDeviceContextPath(
        *this, Shared::GuiContexts::Modules, "catalog", "test", "current"));
    const auto appData = getAppData();
    const auto entry =
        appData ? appData->getDataEntryInterface()->getDataEntryByName(
                      CommonDRELM::Entries::Test::TestV1::Category(), CommonDRELM::StorageEntryName)
                : nullptr;
    // A missing repository or entry does not end the method here: the null element is passed on,
    // and the property lookup below decides whether there is a comment to return.
    const auto element =
        entry ? entry->getQueryInterface()->getDataElementByUuid(current) : nullptr;
    // Catalogue elements may hold the test by base pointer; the test converts from every form.
    const auto test = Analysis::utils::ParseElementAs<CommonDRELM::Entries::Test::TestV1>(element);
    CommonDRELM::DataEntryProperty property;
    if (!test.findNestedProperty(
            {TestNames::MetaData.name(), TestNames::MetaInformation::Comment.name()}, property))
        return QString();
    return property.getValue().toString();
}

void DacInsertComment::saveComment()
{
    // Without a living editor nothing is written, so the attribute keeps its value instead of
    // being overwritten with empty text.
    if (!m_commentEditor)
        return;
    Widgets::Frame::WriteValue(
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "test_comment"),
        QVariant(m_commentEditor->toPlainText()));
}

void DacInsertComment::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("Widgets::DacInsertComment", "Form"));
    m_btnInsertComment->setToolTip(
        QCoreApplication::translate("Widgets::DacInsertComment", "Insert comment for the test"));
    m_btnInsertComment->setText(QString());
    m_btnInsertComment->setProperty(
        "subStyle", QCoreApplication::translate("Widgets::DacInsertComment", "noStyle"));
}

} // namespace Widgets
