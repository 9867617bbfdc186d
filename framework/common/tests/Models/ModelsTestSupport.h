#pragma once

#include "Bindings/BindingsTestSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <functional>

namespace ModelsTests {

using BindingsTests::AppConfig;
using BindingsTests::CreateAttribute;
using BindingsTests::ReadAttribute;
using BindingsTests::WriteAttribute;
using FrameworkTests::FrameworkCoreLoaded;

// A subtree of its own for each use.
inline QString UniqueRoot(const QString &name)
{
    return QStringLiteral("models_tests.") + Testing::UniqueName(name);
}

inline bool Exists(const QString &path)
{
    return AppConfig()->getAttributesQueryInterface()->getAttribute(path) != nullptr;
}

// Lines joined as one text, which the test output shows readably.
inline std::string Text(const QStringList &lines)
{
    return lines.join('\n').toStdString();
}

// The model below the parent as indented lines "name|value"; "-" for an invalid value.
inline QStringList Lines(const QAbstractItemModel &model, const QModelIndex &parent = {},
                         const QString &indent = {})
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex name = model.index(row, 0, parent);
        const QVariant value = model.data(model.index(row, 1, parent), Qt::DisplayRole);
        lines << indent + name.data().toString() + "|" +
                     (value.isValid() ? value.toString() : QStringLiteral("-"));
        lines << Lines(model, name, indent + "  ");
    }
    return lines;
}

inline std::string Dump(const QAbstractItemModel &model)
{
    return Text(Lines(model));
}

// The index of the item at the path below the top level of a tree model.
inline QModelIndex Find(const QAbstractItemModel &model, const QString &path)
{
    QModelIndex current;
    for (const QString &element : path.split('.')) {
        QModelIndex next;
        for (int row = 0; row < model.rowCount(current) && !next.isValid(); ++row) {
            const QModelIndex candidate = model.index(row, 0, current);
            if (candidate.data().toString() == element)
                next = candidate;
        }
        if (!next.isValid())
            return {};
        current = next;
    }
    return current;
}

// Answers the modal dialogs that open while it lives, one answer per dialog in order, from a
// timer of the test's event loop, so that no test blocks on a dialog. Progress dialogs are not
// answered; a dialog beyond the script is rejected.
class DialogScript : public QObject
{
public:
    using Answer = std::function<void(QDialog *)>;

    explicit DialogScript(QList<Answer> answers) : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }

    int answered() const { return m_answered; }
    int unexpected() const { return m_unexpected; }

private:
    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || qobject_cast<QProgressDialog *>(dialog))
            return;
        if (dialog == m_last) {
            // An answer that did not close its dialog must not hang the test.
            if (m_since.elapsed() > 5000)
                dialog->reject();
            return;
        }
        m_last = dialog;
        m_since.start();
        if (m_answers.isEmpty()) {
            ++m_unexpected;
            dialog->reject();
            return;
        }
        ++m_answered;
        m_answers.takeFirst()(dialog);
    }

    QList<Answer> m_answers;
    QTimer m_timer;
    QPointer<QDialog> m_last;
    QElapsedTimer m_since;
    int m_answered = 0;
    int m_unexpected = 0;
};

} // namespace ModelsTests
