#pragma once

// Pieces of the forms that modules build in code: widgets carry object names, so that the
// form's slots connect by name and tests and style sheets find them.
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSpacerItem>

namespace Utilities::ApplicationModules {

template<typename T> inline Q_DECL_HIDDEN T *CreateNamedWidget(QWidget *parent, const QString &name)
{
    auto *widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

inline Q_DECL_HIDDEN QLabel *CreateNamedLabel(QWidget *parent, const QString &name,
                                              const QString &text)
{
    auto *label = CreateNamedWidget<QLabel>(parent, name);
    label->setText(text);
    return label;
}

inline Q_DECL_HIDDEN QPushButton *CreateNamedButton(QWidget *parent, const QString &name,
                                                    const QString &text,
                                                    const QString &iconPath = QString())
{
    auto *button = CreateNamedWidget<QPushButton>(parent, name);
    button->setText(text);
    if (!iconPath.isEmpty())
        button->setIcon(QIcon(iconPath));
    return button;
}

// A row of a form: the label (stretch 1), a spacer that takes the width, the fields (stretch 2).
inline Q_DECL_HIDDEN QHBoxLayout *CreateLabelledRow(QWidget *parent, const QString &labelName,
                                                    const QString &labelText,
                                                    const QList<QWidget *> &fields)
{
    auto *row = new QHBoxLayout();
    row->addWidget(CreateNamedLabel(parent, labelName, labelText), 1);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QWidget *field : fields)
        row->addWidget(field, 2);
    return row;
}

} // namespace Utilities::ApplicationModules
