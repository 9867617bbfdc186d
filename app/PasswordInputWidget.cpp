#include "PasswordInputWidget.h"

#include "ui_PasswordInputWidget.h"

#include "CapsLockState.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

PasswordInputWidget::PasswordInputWidget(const QString &prefix,
                                         const QCryptographicHash::Algorithm &algorithm)
    : TranslatableWidget(nullptr, [this] { retranslate(); })
    , m_ui(std::make_unique<Ui::PasswordInputWidget>())
    , m_prefix(prefix)
    , m_algorithm(algorithm)
{
    m_ui->setupUi(this);

    m_ui->widgetCapsLock->setVisible(IsCapsLockOn());
    m_ui->edtPassword->installEventFilter(this);
    QLineEdit *edit = m_ui->edtPassword;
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
                  event->type() == QEvent::ShortcutOverride)) {
        m_capsLock.follow(*static_cast<QKeyEvent *>(event));
        updateCapsLockWarning();
    }
    return TranslatableWidget::eventFilter(watched, event);
}

void PasswordInputWidget::keyPressEvent(QKeyEvent *event)
{
    if (event)
        m_capsLock.follow(*event);
    updateCapsLockWarning();
}

void PasswordInputWidget::keyReleaseEvent(QKeyEvent *event)
{
    if (event)
        m_capsLock.follow(*event);
    updateCapsLockWarning();
    TranslatableWidget::keyReleaseEvent(event);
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
    if (m_ui)
        m_ui->retranslateUi(this);
}

void PasswordInputWidget::updateCapsLockWarning()
{
    m_ui->widgetCapsLock->setVisible(m_capsLock.isOn());
}

void PasswordInputWidget::submit()
{
    if (!m_sent.testAndSetOrdered(0, 1))
        return;
    Q_EMIT passwordEntered(digest(m_ui->edtPassword->text()));
    close();
}

QString PasswordInputWidget::digest(const QString &password) const
{
    return QString::fromLatin1(
        QCryptographicHash::hash((m_prefix + password).toUtf8(), m_algorithm).toHex());
}
