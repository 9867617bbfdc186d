#pragma once

#include <Shared/GuiContexts/GuiContexts.h>

#include "Testing/Helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace ConverterTesting {

// A unit-conversion folder written by a test.
struct UnitConversionFolder
{
    QTemporaryDir dir;

    QString path() const { return dir.path(); }

    QString write(const QString &name, const QByteArray &content) const
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return QFileInfo(file).absoluteFilePath();
    }
    // A file whose top-level object has the given members, each given as JSON text.
    QString writeObject(const QString &name, const QStringList &members) const
    {
        return write(name, "{" + members.join(",").toUtf8() + "}");
    }
    // A file with one specification object, given as JSON text, for each name.
    QString writeSpecifications(const QString &name,
                                const QList<QPair<QString, const char *>> &specifications) const
    {
        QJsonObject object;
        for (const auto &specification : specifications) {
            object.insert(specification.first,
                          QJsonDocument::fromJson(specification.second).object());
        }
        return write(name, QJsonDocument(object).toJson());
    }
};

// A GUI context that no other test, and no earlier repetition of the same test, has used: the
// loader of a context and what it publishes live as long as the configuration repository.
inline Shared::GuiContexts::ReaderInterface::ConstPtr NewContext(const QString &name)
{
    return std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{QStringLiteral("converter_tests"), Testing::UniqueName(name)});
}

} // namespace ConverterTesting
