#pragma once

#include <Shared/Export.h>

#include <QCompleter>
#include <QLineEdit>
#include <QPointer>

class QAbstractItemModel;

namespace Shared::Completer {

// A line edit that opens its completer's popup on every key and inserts the chosen completion.
// The completer is not owned.
class QUENBY_EXPORT LineEditCompleter : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEditCompleter(QWidget *parent = nullptr);

    // Hides QLineEdit's own completer handling; null disables completion.
    void setCompleter(QCompleter *completer);
    bool hasCompleter() const;
    // The completer's previous model is deleted later; the new one is owned from now on.
    bool refreshCompleterModel(QAbstractItemModel *model);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void insertCompletion(QString strSelection);

private:
    QPointer<QCompleter> m_completer;
};

} // namespace Shared::Completer
