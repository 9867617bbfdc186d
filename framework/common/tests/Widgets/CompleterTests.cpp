#include <Shared/Completer/LineEditCompleter.h>
#include <Shared/Completer/TreeModelCompleter.h>

#include <Testing/LogCapture.h>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// modules > cable > phases, plus a second top-level item.
QStandardItemModel *CompleterTestsTree()
{
    auto *model = new QStandardItemModel;
    auto *modules = new QStandardItem(QStringLiteral("modules"));
    auto *cable = new QStandardItem(QStringLiteral("cable"));
    cable->appendRow(new QStandardItem(QStringLiteral("phases")));
    modules->appendRow(cable);
    model->appendRow(modules);
    model->appendRow(new QStandardItem(QStringLiteral("settings")));
    return model;
}

} // namespace

TEST(TreeModelCompleter, SplitsPathAndIgnoresWildCards)
{
    Shared::Completer::TreeModelCompleter completer(nullptr, nullptr, QStringLiteral("."),
                                                    Qt::CaseSensitive);
    EXPECT_EQ(completer.wildCardCharacters(), QStringList{QStringLiteral("*")});
    EXPECT_EQ(completer.splitPath(QStringLiteral("a.b*.c")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(completer.splitPath(QStringLiteral("modules.")),
              (QStringList{QStringLiteral("modules"), QString()}));

    completer.addWildCardCharacters({QStringLiteral("?")}, false);
    EXPECT_EQ(completer.splitPath(QStringLiteral("a?.b*")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    completer.addWildCardCharacters({}, true);
    EXPECT_TRUE(completer.wildCardCharacters().isEmpty());
    EXPECT_EQ(completer.splitPath(QStringLiteral("a?.b*")),
              (QStringList{QStringLiteral("a?"), QStringLiteral("b*")}));
}

TEST(TreeModelCompleter, PathFromIndexJoinsItemNames)
{
    std::unique_ptr<QStandardItemModel> model(CompleterTestsTree());
    Shared::Completer::TreeModelCompleter completer(model.get(), nullptr, QStringLiteral("."),
                                                    Qt::CaseSensitive);
    const QModelIndex modules = model->index(0, 0);
    const QModelIndex phases = model->index(0, 0, model->index(0, 0, modules));
    EXPECT_EQ(completer.pathFromIndex(modules), QStringLiteral("modules"));
    EXPECT_EQ(completer.pathFromIndex(phases), QStringLiteral("modules.cable.phases"));

    completer.setSeparator(QString());
    EXPECT_EQ(completer.pathFromIndex(phases), QStringLiteral("phases"))
        << "without separator the completer is flat";
}

TEST(LineEditCompleter, TypingOpensPopupAndChoiceIsInserted)
{
    QStringListModel model({QStringLiteral("modules"), QStringLiteral("settings")});
    QCompleter completer(&model);
    Shared::Completer::LineEditCompleter edit;
    edit.setCompleter(&completer);
    EXPECT_TRUE(edit.hasCompleter());
    edit.show();

    QTest::keyClicks(&edit, QStringLiteral("mod"));
    EXPECT_TRUE(completer.popup()->isVisible());
    EXPECT_EQ(completer.popup()->currentIndex().row(), 0);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "Return goes to the popup, not to the edit";

    Q_EMIT completer.activated(QStringLiteral("modules"));
    EXPECT_EQ(edit.text(), QStringLiteral("modules"));
    EXPECT_EQ(edit.cursorPosition(), 7);
}

TEST(LineEditCompleter, NullCompleterStopsCompletion)
{
    QStringListModel model({QStringLiteral("modules")});
    QCompleter completer(&model);
    Shared::Completer::LineEditCompleter edit;
    edit.setCompleter(&completer);
    edit.setCompleter(nullptr);
    EXPECT_FALSE(edit.hasCompleter());
    edit.show();

    QTest::keyClicks(&edit, QStringLiteral("mo"));
    EXPECT_FALSE(completer.popup()->isVisible());
    Q_EMIT completer.activated(QStringLiteral("modules"));
    EXPECT_EQ(edit.text(), QStringLiteral("mo")) << "the old completer is disconnected";
}

TEST(LineEditCompleter, RefreshModelReplacesAndReleasesOldModel)
{
    Shared::Completer::LineEditCompleter edit;
    {
        Testing::LogCapture capture;
        EXPECT_FALSE(edit.refreshCompleterModel(new QStringListModel(&edit)));
        EXPECT_TRUE(capture.contains(
            "LineEditCompleter::refreshCompleterModel() called without a valid completer"));
    }

    QCompleter completer;
    edit.setCompleter(&completer);
    QPointer<QAbstractItemModel> first = new QStringListModel;
    ASSERT_TRUE(edit.refreshCompleterModel(first));
    QPointer<QAbstractItemModel> second = new QStringListModel;
    ASSERT_TRUE(edit.refreshCompleterModel(second));
    ASSERT_TRUE(edit.refreshCompleterModel(second));
    EXPECT_EQ(completer.model(), second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull()) << "the model in use stays";
    delete second;
}
