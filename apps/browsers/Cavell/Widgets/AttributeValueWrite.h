#pragma once

#include <QAbstractItemView>
#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Widgets {

// The write step of the value editors: a value that did not convert, or converted to no value,
// is logged and not written; a write that does not succeed is logged. Update point 8.
void WriteEditedAttributeValue(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
    const QString &path, const QVariant &initialValue, const QVariant &newValue, bool converted);

// Creates the editor with the owner as parent, ends the edit through the owner's slot and places
// the editor over the cell.
template<typename Editor, typename Owner>
Editor *PlaceAttributeEditor(Owner *owner, QAbstractItemView *view, const QModelIndex &index,
                             const QString &path, const QVariant &value, void (Owner::*finished)())
{
    auto *editor = new Editor(owner, path, value);
    QObject::connect(editor, &Editor::resetDavModel, owner, finished);
    editor->show();
    view->setIndexWidget(index, editor);
    return editor;
}

} // namespace Widgets
