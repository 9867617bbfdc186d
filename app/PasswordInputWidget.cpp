#include "PasswordInputWidget.h"

#include "CapsLockState.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

struct PasswordInputWidget::Form
{
    QVBoxLayout *verticalLayoutPasswordInputWidget = nullptr;
    QFrame *frameBorder = nullptr;
    QVBoxLayout *verticalLayoutFrameBorder = nullptr;
    QLabel *lblCaption = nullptr;
    QHBoxLayout *horizontalLayoutInput = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *pushButton = nullptr;
    QWidget *widgetCapsLock = nullptr;
    QHBoxLayout *horizontalLayoutCapsLock = nullptr;
    QLabel *labelCapsLockIcon = nullptr;
    QLabel *labelCapsLockWarning = nullptr;

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("PasswordInputWidget"));
        widget->resize(250, 89);
        widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

        verticalLayoutPasswordInputWidget = new QVBoxLayout(widget);
        verticalLayoutPasswordInputWidget->setObjectName(
            QStringLiteral("verticalLayoutPasswordInputWidget"));
        verticalLayoutPasswordInputWidget->setContentsMargins(0, 0, 0, 0);

        frameBorder = new QFrame(widget);
        frameBorder->setObjectName(QStringLiteral("frameBorder"));
        frameBorder->setFrameShape(QFrame::Box);
        frameBorder->setFrameShadow(QFrame::Plain);
        verticalLayoutPasswordInputWidget->addWidget(frameBorder);

        verticalLayoutFrameBorder = new QVBoxLayout(frameBorder);
        verticalLayoutFrameBorder->setObjectName(QStringLiteral("verticalLayoutFrameBorder"));
        verticalLayoutFrameBorder->setContentsMargins(6, 6, 6, 0);

        lblCaption = new QLabel(frameBorder);
        lblCaption->setObjectName(QStringLiteral("lblCaption"));
        QFont captionFont = lblCaption->font();
        captionFont.setBold(true);
        captionFont.setWeight(75);
        lblCaption->setFont(captionFont);
        verticalLayoutFrameBorder->addWidget(lblCaption);

        horizontalLayoutInput = new QHBoxLayout();
        horizontalLayoutInput->setObjectName(QStringLiteral("horizontalLayoutInput"));
        // -1 keeps the style's margin on that side.
        horizontalLayoutInput->setContentsMargins(-1, 0, -1, -1);
        edtPassword = new QLineEdit(frameBorder);
        edtPassword->setObjectName(QStringLiteral("edtPassword"));
        edtPassword->setEchoMode(QLineEdit::Password);
        horizontalLayoutInput->addWidget(edtPassword);
        pushButton = new QPushButton(frameBorder);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        pushButton->setIcon(QIcon(QStringLiteral(":/FrameworkGui/Icons/lock_open.png")));
        pushButton->setIconSize(QSize(16, 16));
        pushButton->setFlat(true);
        horizontalLayoutInput->addWidget(pushButton);
        horizontalLayoutInput->setStretch(0, 1);
        verticalLayoutFrameBorder->addLayout(horizontalLayoutInput);

        widgetCapsLock = new QWidget(frameBorder);
        widgetCapsLock->setObjectName(QStringLiteral("widgetCapsLock"));
        widgetCapsLock->setMinimumHeight(24);
        horizontalLayoutCapsLock = new QHBoxLayout(widgetCapsLock);
        horizontalLayoutCapsLock->setObjectName(QStringLiteral("horizontalLayoutCapsLock"));
        horizontalLayoutCapsLock->setSpacing(6);
        horizontalLayoutCapsLock->setContentsMargins(0, 0, 0, 0);
        labelCapsLockIcon = new QLabel(widgetCapsLock);
        labelCapsLockIcon->setObjectName(QStringLiteral("labelCapsLockIcon"));
        labelCapsLockIcon->setPixmap(
            QPixmap(QStringLiteral(":/FrameworkGui/Icons/warning_small.png")));
        horizontalLayoutCapsLock->addWidget(labelCapsLockIcon);
        labelCapsLockWarning = new QLabel(widgetCapsLock);
        labelCapsLockWarning->setObjectName(QStringLiteral("labelCapsLockWarning"));
        labelCapsLockWarning->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        horizontalLayoutCapsLock->addWidget(labelCapsLockWarning);
        horizontalLayoutCapsLock->setStretch(1, 1);
        verticalLayoutFrameBorder->addWidget(widgetCapsLock);

        verticalLayoutFrameBorder->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        verticalLayoutFrameBorder->setStretch(3, 1);
    }

    void retranslateUi(QWidget *widget)
    {
        widget->setWindowTitle(QCoreApplication::translate("PasswordInputWidget", "Form"));
        lblCaption->setText(QCoreApplication::translate("PasswordInputWidget", "Insert Password:"));
        pushButton->setText(QCoreApplication::translate("PasswordInputWidget", "Ok"));
        labelCapsLockWarning->setText(
            QCoreApplication::translate("PasswordInputWidget", "Warning: Caps Lock key active!"));
    }
};

PasswordInputWidget::PasswordInputWidget(const QString &prefix,
                                         const QCryptographicHash::Algorithm &algorithm)
    : TranslatableWidget(nullptr, [this] { retranslate(); })
    , m_form(std::make_unique<Form>())
    , m_prefix(prefix)
    , m_algorithm(algorithm)
{
    m_form->setupUi(this);
    m_form->retranslateUi(this);
    connect(m_form->pushButton, &QPushButton::clicked, this,
            &PasswordInputWidget::on_pushButton_clicked);
    connect(m_form->edtPassword, &QLineEdit::returnPressed, this,
            &PasswordInputWidget::on_edtPassword_returnPressed);

    updateCapsLockWarning();
    m_form->edtPassword->installEventFilter(this);
    QLineEdit *edit = m_form->edtPassword;
    QTimer::singleShot(10, edit, [edit] { edit->setFocus(); });
}

PasswordInputWidget::~PasswordInputWidget()
{
    // Leaving without an entry counts as the empty entry.
    if (m_sent.testAndSetOrdered(0, 1))
        Q_EMIT passwordEntered(digest(QString()));
}

bool PasswordInputWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                  event->type() == QEvent::ShortcutOverride))
        updateCapsLockWarning();
    return TranslatableWidget::eventFilter(watched, event);
}

void PasswordInputWidget::keyPressEvent(QKeyEvent *)
{
    updateCapsLockWarning();
}

void PasswordInputWidget::on_pushButton_clicked()
{
    submit();
}

void PasswordInputWidget::on_edtPassword_returnPressed()
{
    submit();
}

void PasswordInputWidget::retranslate()
{
    if (m_form)
        m_form->retranslateUi(this);
}

void PasswordInputWidget::updateCapsLockWarning()
{
    m_form->widgetCapsLock->setVisible(IsCapsLockOn());
}

void PasswordInputWidget::submit()
{
    if (!m_sent.testAndSetOrdered(0, 1))
        return;
    Q_EMIT passwordEntered(digest(m_form->edtPassword->text()));
    close();
}

QString PasswordInputWidget::digest(const QString &password) const
{
    return QString::fromLatin1(
        QCryptographicHash::hash((m_prefix + password).toUtf8(), m_algorithm).toHex());
}
