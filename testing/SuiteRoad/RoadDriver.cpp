// Preloaded (LD_PRELOAD) into the program by the road tests: drives it as an operator does, with
// the mouse and the keyboard on the widgets it shows. It prints "ready" once the main window is
// shown and takes one command a line on standard input, fields separated by tabs:
//     click <widget>            a left click in the middle of the widget
//     double-click <widget>
//     type <widget> <text>      focuses the widget (or the line edit of a form field), clears
//                               what it holds and types the text
//     key <widget> <key>        a key press (a QKeySequence text, as "Return" or "Ctrl+A"), to
//                               the widget's focused part when it holds the focus
//     pick <widget> <text>      the item of that text of a combo box (or the combo box of a
//                               form field), tab bar, tab widget or item view (clicked in the view;
//                               "pick-double" double-clicks)
//     text <widget>             prints "text <what the widget shows>"
//     rows <widget>             prints "header <column titles joined by " | ">", then
//                               "row <columns joined by " | ">" for every row of a view (or
//                               of a combo box's list)
//     plot <widget>             prints "item <class> <title> <points> <x from> <x to> <y from>
//                               <y to>" (tabs between) for each visible item of the plot (the
//                               widget, or the first plot it holds) with its data's bounding
//                               rect (for a raster: the cells that hold a count and the rect
//                               they cover), "axis <name> <from> <to> <title> <labels>" for each
//                               shown axis (its major ticks' labels as drawn, joined by "|";
//                               none while the axis hides them),
//                               then "plot-end"
//     points <widget> <title>   "ok points <count>" and then, tabs between, "<x> <y>" for each
//                               point of the plot's visible curve of that title as it draws it
//                               (the first that holds points), no more than 500
//     widgets                   prints "widget <class> <name> <text>" for each visible widget,
//                               then "widgets-end"
//     focus                     prints "focus <class> <name> <shown|hidden>" of the widget that
//                               holds the keyboard focus (or that the window gives it to when
//                               it becomes active), or "focus none"
//     dialog                    prints "dialog <title> <text> <buttons joined by "|">" (tabs
//                               between) for the open dialog, or "dialog none"
//     answer <button text>      clicks the button of that text in the open dialog
//     screenshot <path>         the main window, or the open dialog over it
//     close                     closes the main window
//     resize <width> <height>   resizes the main window, as the operator drags its frame
//     in-view <widget>          "ok in-view" when the whole widget is in view, not clipped by a
//                               scroll area or a parent
//     watch <widget>            from now on records each time the widget or one of its parents
//                               hides (the one the hide began at) and shows again, is
//                               re-parented or goes
//     hides                     "ok hides <count of hides, re-parentings and deletions>" and
//                               then, tabs between, "<ms since the watch> <hide|show|re-parented|
//                               gone> <class> <name>" for each record
// A widget is a chain of steps joined by ">", each "name=<object name>", "text=<visible text>",
// "contains=<part of the visible text>", "class=<class name>", "enabled=<true|false>" or
// "checked=<true|false>" of a button (several joined by "&" must all hold), optionally followed by
// "#<n>" (the n-th match, from 0); each step looks below the widgets the previous found. Every
// command answers with one line, "ok <command>" (or its result) or "fail <command> <reason>"; a
// click answers before it is made, so that a dialog it opens does not hold the answer back.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <qwt_plot.h>
#include <qwt_plot_item.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_point_3d.h>
#include <qwt_raster_data.h>
#include <qwt_samples.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>
#include <qwt_series_store.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

void RoadPrint(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString RoadOneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char('|')).replace(QLatin1Char('\t'), ' ');
}

QWidget *RoadMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("FrameworkGui"))
            return widget;
    }
    return nullptr;
}

// What an operator reads on the widget.
QString RoadWidgetText(const QWidget *widget)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->text();
    if (auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return text->toPlainText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return plain->toPlainText();
    if (auto *tabs = qobject_cast<const QTabBar *>(widget))
        return tabs->count() > 0 ? tabs->tabText(tabs->currentIndex()) : QString();
    if (auto *progress = qobject_cast<const QProgressBar *>(widget))
        return progress->text();
    if (widget->isWindow())
        return widget->windowTitle();
    // A label of its own kind that keeps its text as a property.
    const QVariant text = widget->property("text");
    return text.type() == QVariant::String ? text.toString() : QString();
}

// Whether the widget carries the text: its own, or the text of one of its tabs.
bool RoadCarriesText(const QWidget *widget, const QString &text)
{
    if (RoadWidgetText(widget) == text)
        return true;
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return QString(button->text()).remove(QLatin1Char('&')) == text;
    if (auto *tabs = qobject_cast<const QTabBar *>(widget)) {
        for (int index = 0; index < tabs->count(); ++index) {
            if (tabs->tabText(index) == text)
                return true;
        }
    }
    return false;
}

QList<QWidget *> RoadVisibleTopLevels()
{
    QList<QWidget *> windows;
    // The modal dialog first: what it shows is what the operator sees on top.
    if (QWidget *modal = QApplication::activeModalWidget())
        windows << modal;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !windows.contains(widget))
            windows << widget;
    }
    return windows;
}

QList<QWidget *> RoadVisibleBelow(QWidget *root)
{
    QList<QWidget *> found;
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if (child->isVisibleTo(root) && child->isVisible())
            found << child;
    }
    return found;
}

bool RoadMatchesCondition(QWidget *widget, const QString &condition)
{
    const QString key = condition.section(QLatin1Char('='), 0, 0);
    const QString value = condition.section(QLatin1Char('='), 1);
    if (key == QLatin1String("name"))
        return widget->objectName() == value;
    if (key == QLatin1String("text"))
        return RoadCarriesText(widget, value);
    if (key == QLatin1String("contains"))
        return RoadWidgetText(widget).contains(value);
    if (key == QLatin1String("class"))
        return widget->inherits(qPrintable(value));
    if (key == QLatin1String("enabled"))
        return widget->isEnabled() == (value == QLatin1String("true"));
    if (key == QLatin1String("checked")) {
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        return button && button->isChecked() == (value == QLatin1String("true"));
    }
    return false;
}

QList<QWidget *> RoadMatches(const QList<QWidget *> &scope, const QString &step)
{
    const QStringList conditions = step.split(QLatin1Char('&'));
    QList<QWidget *> matches;
    for (QWidget *root : scope) {
        for (QWidget *widget : QList<QWidget *>{root} + RoadVisibleBelow(root)) {
            bool match = widget->isVisible() && !matches.contains(widget);
            for (const QString &condition : conditions)
                match = match && RoadMatchesCondition(widget, condition);
            if (match)
                matches << widget;
        }
    }
    return matches;
}

QWidget *RoadFind(const QString &selector)
{
    QList<QWidget *> scope = RoadVisibleTopLevels();
    for (QString step : selector.split(QLatin1Char('>'))) {
        int index = 0;
        const int hash = step.lastIndexOf(QLatin1Char('#'));
        bool numbered = false;
        if (hash > 0) {
            const int number = step.mid(hash + 1).toInt(&numbered);
            if (numbered) {
                index = number;
                step = step.left(hash);
            }
        }
        const QList<QWidget *> matches = RoadMatches(scope, step.trimmed());
        if (index >= matches.size())
            return nullptr;
        scope = {matches.at(index)};
    }
    return scope.value(0);
}

// The view's index whose text of any column equals the text.
QModelIndex RoadFindRow(QAbstractItemView *view, const QString &text,
                        const QModelIndex &parent = QModelIndex())
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return QModelIndex();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            if (index.data().toString() == text)
                return index;
        }
        const QModelIndex child = RoadFindRow(view, text, model->index(row, 0, parent));
        if (child.isValid())
            return child;
    }
    return QModelIndex();
}

void RoadRows(QAbstractItemView *view, const QModelIndex &parent, const QString &indent)
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; model && row < model->rowCount(parent); ++row) {
        QStringList columns;
        for (int column = 0; column < model->columnCount(parent); ++column)
            columns << model->index(row, column, parent).data().toString();
        RoadPrint(QStringLiteral("row ") + indent +
                  RoadOneLine(columns.join(QLatin1String(" | "))));
        RoadRows(view, model->index(row, 0, parent), indent + QLatin1String("  "));
    }
}

// Picks the item of that text; an empty text when it did, else the reason.
QString RoadPick(QWidget *widget, const QString &text, bool twice)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        const int index = combo->findText(text);
        if (index < 0)
            return QStringLiteral("no item");
        // A click on the item in the combo box's popup list.
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        const QModelIndex item = combo->model()->index(index, combo->modelColumn());
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        return combo->currentIndex() == index ? QString() : QStringLiteral("not picked");
    }
    if (auto *tabWidget = qobject_cast<QTabWidget *>(widget))
        widget = tabWidget->findChild<QTabBar *>();
    if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        for (int index = 0; index < tabs->count(); ++index) {
            if (tabs->tabText(index) == text) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
                return QString();
            }
        }
        return QStringLiteral("no tab");
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        const QModelIndex index = RoadFindRow(view, text, view->rootIndex());
        if (!index.isValid())
            return QStringLiteral("no row");
        view->scrollTo(index);
        const QPoint point = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
        return QString();
    }
    return QStringLiteral("not a combo box, tab bar or view");
}

// The widget itself when the operator can type into it or pick from it, else the first such
// widget it holds (a form field is a caption with its editor).
template<typename T> QWidget *RoadEditorOf(QWidget *widget)
{
    if (qobject_cast<T *>(widget))
        return widget;
    for (T *child : widget->findChildren<T *>()) {
        if (child->isVisible())
            return child;
    }
    return widget;
}

// The number of samples the item holds, or -1 when it holds no series.
int RoadPlotPoints(const QwtPlotItem *item)
{
    if (const auto *points = dynamic_cast<const QwtSeriesStore<QPointF> *>(item))
        return int(points->dataSize());
    if (const auto *points = dynamic_cast<const QwtSeriesStore<QwtPoint3D> *>(item))
        return int(points->dataSize());
    if (const auto *points = dynamic_cast<const QwtSeriesStore<QwtIntervalSample> *>(item))
        return int(points->dataSize());
    return -1;
}

// The cells of a raster that hold a count (a finite value above zero), as points, and the rect
// they cover (to their edges); the cells of its own resolution, at most 1000 a side.
int RoadRasterPoints(const QwtPlotSpectrogram *raster, QRectF *covered)
{
    const QwtRasterData *data = raster->data();
    if (!data)
        return 0;
    const QwtInterval xs = data->interval(Qt::XAxis);
    const QwtInterval ys = data->interval(Qt::YAxis);
    if (!xs.isValid() || !ys.isValid())
        return 0;
    const QRectF area(xs.minValue(), ys.minValue(), xs.width(), ys.width());
    const QRectF hint = data->pixelHint(area);
    const int columns =
        std::clamp(hint.width() > 0.0 ? int(std::lround(xs.width() / hint.width())) : 360, 1, 1000);
    const int rows = std::clamp(
        hint.height() > 0.0 ? int(std::lround(ys.width() / hint.height())) : 200, 1, 1000);
    const double width = xs.width() / columns;
    const double height = ys.width() / rows;
    int points = 0;
    QwtInterval coveredX;
    QwtInterval coveredY;
    for (int column = 0; column < columns; ++column) {
        const double x = xs.minValue() + (column + 0.5) * width;
        for (int row = 0; row < rows; ++row) {
            const double y = ys.minValue() + (row + 0.5) * height;
            const double value = data->value(x, y);
            if (!std::isfinite(value) || value <= 0.0)
                continue;
            ++points;
            const QwtInterval cellX(x - width / 2.0, x + width / 2.0);
            const QwtInterval cellY(y - height / 2.0, y + height / 2.0);
            coveredX = coveredX.isValid() ? coveredX | cellX : cellX;
            coveredY = coveredY.isValid() ? coveredY | cellY : cellY;
        }
    }
    *covered = QRectF(QPointF(coveredX.minValue(), coveredY.minValue()),
                      QPointF(coveredX.maxValue(), coveredY.maxValue()));
    return points;
}

// The labels of the axis's major ticks as the axis draws them: from its scale draw's cache; none
// while the scale draw hides them.
struct RoadCachedTickLabel : QwtAbstractScaleDraw
{
    static QString of(const QwtAbstractScaleDraw &draw, const QFont &font, const double &value)
    {
        return (draw.*(&RoadCachedTickLabel::tickLabel))(font, value).text();
    }
};

QString RoadAxisLabels(const QwtPlot *plot, const int &axis)
{
    const QwtScaleDraw *draw = plot->axisScaleDraw(axis);
    const QwtScaleWidget *widget = plot->axisWidget(axis);
    if (!draw || !widget || !draw->hasComponent(QwtAbstractScaleDraw::Labels))
        return QString();
    QStringList labels;
    for (const double tick : draw->scaleDiv().ticks(QwtScaleDiv::MajorTick))
        labels << RoadCachedTickLabel::of(*draw, widget->font(), tick);
    return RoadOneLine(labels.join(QLatin1Char('|')));
}

// The plot's visible items with their data, then its shown axes.
void RoadPrintPlot(QwtPlot *plot)
{
    for (const QwtPlotItem *item : plot->itemList()) {
        if (!item->isVisible())
            continue;
        QRectF rect = item->boundingRect();
        const auto *raster = dynamic_cast<const QwtPlotSpectrogram *>(item);
        const int points = raster ? RoadRasterPoints(raster, &rect) : RoadPlotPoints(item);
        const bool empty = points <= 0;
        const auto number = [empty](double value) {
            return empty ? QStringLiteral("-") : QString::number(value, 'g', 10);
        };
        const QString className =
            item->rtti() == QwtPlotItem::Rtti_PlotCurve    ? QStringLiteral("curve")
            : item->rtti() == QwtPlotItem::Rtti_PlotMarker ? QStringLiteral("marker")
            : item->rtti() == QwtPlotItem::Rtti_PlotGrid   ? QStringLiteral("grid")
            : raster                                       ? QStringLiteral("raster")
                                                           : QString::number(item->rtti());
        RoadPrint(QStringLiteral("item %1\t%2\t%3\t%4\t%5\t%6\t%7")
                      .arg(className, RoadOneLine(item->title().text()))
                      .arg(std::max(points, 0))
                      .arg(number(rect.left()), number(rect.right()), number(rect.top()),
                           number(rect.bottom())));
    }
    const QPair<int, const char *> axes[] = {{QwtPlot::yLeft, "left"},
                                             {QwtPlot::yRight, "right"},
                                             {QwtPlot::xBottom, "bottom"},
                                             {QwtPlot::xTop, "top"}};
    for (const auto &axis : axes) {
        if (!plot->axisEnabled(axis.first))
            continue;
        const QwtInterval interval = plot->axisInterval(axis.first).normalized();
        RoadPrint(QStringLiteral("axis %1\t%2\t%3\t%4\t%5")
                      .arg(QString::fromLatin1(axis.second))
                      .arg(interval.minValue(), 0, 'g', 10)
                      .arg(interval.maxValue(), 0, 'g', 10)
                      .arg(RoadOneLine(plot->axisTitle(axis.first).text()),
                           RoadAxisLabels(plot, axis.first)));
    }
    RoadPrint(QStringLiteral("plot-end"));
}

// The points of the plot's first visible curve of the title that holds points, as one answer;
// the reason when there is none or it holds more than an answer takes.
QString RoadPrintPoints(const QwtPlot *plot, const QString &title)
{
    constexpr size_t mostPoints = 500;
    for (const QwtPlotItem *item : plot->itemList()) {
        const auto *series = dynamic_cast<const QwtSeriesStore<QPointF> *>(item);
        if (!item->isVisible() || !series || series->dataSize() == 0 ||
            item->title().text() != title)
            continue;
        if (series->dataSize() > mostPoints)
            return QStringLiteral("%1 points, more than %2")
                .arg(series->dataSize())
                .arg(mostPoints);
        QStringList answer{QStringLiteral("ok points %1").arg(series->dataSize())};
        for (size_t index = 0; index < series->dataSize(); ++index) {
            const QPointF point = series->sample(int(index));
            answer << QStringLiteral("%1 %2").arg(point.x(), 0, 'g', 10).arg(point.y(), 0, 'g', 10);
        }
        RoadPrint(answer.join(QLatin1Char('\t')));
        return QString();
    }
    return QStringLiteral("no curve ") + title;
}

// The hides, re-parentings and deletions of a widget and its parents, as they come.
class RoadHideWatch : public QObject
{
public:
    void watch(QWidget *widget)
    {
        for (QWidget *watched : qAsConst(m_chain)) {
            if (watched) {
                watched->removeEventFilter(this);
                disconnect(watched, nullptr, this, nullptr);
            }
        }
        m_chain.clear();
        m_hidden.clear();
        m_record.clear();
        m_clock.start();
        for (QWidget *link = widget; link; link = link->parentWidget()) {
            m_chain << link;
            link->installEventFilter(this);
            const QString what = RoadWatchedName(link);
            connect(link, &QObject::destroyed, this,
                    [this, what] { m_record << RoadWatchLine("gone", what); });
        }
    }

    QStringList record() const { return m_record; }
    // What changed the widget's view: its hides, re-parentings and its deletion.
    int changes() const
    {
        return int(std::count_if(m_record.cbegin(), m_record.cend(), [](const QString &line) {
            return line.section(QLatin1Char(' '), 1, 1) != QLatin1String("show");
        }));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::Hide) {
            // A hide reaches each shown child too: only the widget it began at is recorded, and
            // its show again.
            const QWidget *parent = widget->parentWidget();
            if ((!parent || parent->isVisible()) && !m_hidden.contains(widget)) {
                m_hidden << widget;
                m_record << RoadWatchLine("hide", RoadWatchedName(widget));
            }
        } else if (event->type() == QEvent::Show && m_hidden.removeOne(widget)) {
            m_record << RoadWatchLine("show", RoadWatchedName(widget));
        } else if (event->type() == QEvent::ParentChange) {
            m_record << RoadWatchLine("re-parented", RoadWatchedName(widget));
        }
        return false;
    }

private:
    static QString RoadWatchedName(const QWidget *widget)
    {
        return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()),
                                           widget->objectName().isEmpty() ? QStringLiteral("-")
                                                                          : widget->objectName());
    }

    QString RoadWatchLine(const char *what, const QString &widget) const
    {
        return QStringLiteral("%1 %2 %3").arg(m_clock.elapsed()).arg(QLatin1String(what), widget);
    }

    QList<QPointer<QWidget>> m_chain;
    QList<const QWidget *> m_hidden;
    QStringList m_record;
    QElapsedTimer m_clock;
};

RoadHideWatch &RoadWatcher()
{
    static auto *watcher = new RoadHideWatch;
    return *watcher;
}

QWidget *RoadShownWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return RoadMainWindow();
}

void RoadCommand(const QString &line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    const QString command = fields.value(0);
    const auto fail = [&command](const QString &reason) {
        RoadPrint(QStringLiteral("fail %1 %2").arg(command, reason));
    };
    if (command == QLatin1String("widgets")) {
        for (QWidget *window : RoadVisibleTopLevels()) {
            for (QWidget *widget : QList<QWidget *>{window} + RoadVisibleBelow(window))
                RoadPrint(QStringLiteral("widget %1 %2 %3")
                              .arg(QString::fromLatin1(widget->metaObject()->className()),
                                   widget->objectName().isEmpty() ? QStringLiteral("-")
                                                                  : widget->objectName(),
                                   RoadOneLine(RoadWidgetText(widget))));
        }
        RoadPrint(QStringLiteral("widgets-end"));
        return;
    }
    if (command == QLatin1String("focus")) {
        // Where the platform never activated the window, the widget it gives the focus to then.
        const QWidget *focused = QApplication::focusWidget();
        if (!focused && RoadShownWindow())
            focused = RoadShownWindow()->focusWidget();
        RoadPrint(!focused ? QStringLiteral("focus none")
                           : QStringLiteral("focus %1 %2 %3")
                                 .arg(QString::fromLatin1(focused->metaObject()->className()),
                                      focused->objectName().isEmpty() ? QStringLiteral("-")
                                                                      : focused->objectName(),
                                      focused->isVisible() ? QStringLiteral("shown")
                                                           : QStringLiteral("hidden")));
        return;
    }
    if (command == QLatin1String("screenshot")) {
        QWidget *window = RoadShownWindow();
        RoadPrint(window && window->grab().save(fields.value(1))
                      ? QStringLiteral("ok screenshot")
                      : QStringLiteral("fail screenshot not saved"));
        return;
    }
    if (command == QLatin1String("close")) {
        QWidget *window = RoadMainWindow();
        if (!window)
            return fail(QStringLiteral("no window"));
        RoadPrint(QStringLiteral("ok close"));
        window->close();
        return;
    }
    if (command == QLatin1String("resize")) {
        QWidget *window = RoadMainWindow();
        if (!window)
            return fail(QStringLiteral("no window"));
        window->resize(fields.value(1).toInt(), fields.value(2).toInt());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        RoadPrint(QStringLiteral("ok resize %1 %2").arg(window->width()).arg(window->height()));
        return;
    }
    if (command == QLatin1String("dialog")) {
        for (QWidget *window : RoadVisibleTopLevels()) {
            if (!qobject_cast<QDialog *>(window))
                continue;
            auto *box = qobject_cast<QMessageBox *>(window);
            QStringList buttons;
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                if (button->isVisible() && !button->text().isEmpty())
                    buttons << button->text();
            }
            RoadPrint(QStringLiteral("dialog %1\t%2\t%3")
                          .arg(RoadOneLine(window->windowTitle()),
                               RoadOneLine(box ? box->text() : QString()),
                               RoadOneLine(buttons.join(QLatin1Char('|')))));
            return;
        }
        RoadPrint(QStringLiteral("dialog none"));
        return;
    }
    if (command == QLatin1String("answer")) {
        const QString text = fields.value(1);
        for (QWidget *window : RoadVisibleTopLevels()) {
            if (!qobject_cast<QDialog *>(window))
                continue;
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                if (button->isVisible() && RoadCarriesText(button, text)) {
                    RoadPrint(QStringLiteral("ok answer ") + RoadOneLine(RoadWidgetText(window)));
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
        }
        return fail(QStringLiteral("no dialog with that button"));
    }
    if (command == QLatin1String("hides")) {
        const QStringList record = RoadWatcher().record();
        RoadPrint((QStringList{QStringLiteral("ok hides %1").arg(RoadWatcher().changes())} + record)
                      .join(QLatin1Char('\t')));
        return;
    }
    QPointer<QWidget> widget = RoadFind(fields.value(1));
    if (!widget)
        return fail(QStringLiteral("no widget ") + fields.value(1));
    if (command == QLatin1String("text")) {
        RoadPrint(QStringLiteral("text ") + RoadOneLine(RoadWidgetText(widget)));
    } else if (command == QLatin1String("in-view")) {
        // The widget's rect, clipped by each parent up to its window.
        QRect seen = widget->rect();
        for (QWidget *child = widget; !child->isWindow() && child->parentWidget();
             child = child->parentWidget())
            seen = seen.translated(child->pos()) & child->parentWidget()->rect();
        if (!widget->isVisible() || seen.size() != widget->size())
            return fail(QStringLiteral("%1 x %2 of %3 x %4 in view")
                            .arg(seen.width())
                            .arg(seen.height())
                            .arg(widget->width())
                            .arg(widget->height()));
        RoadPrint(QStringLiteral("ok in-view"));
    } else if (command == QLatin1String("watch")) {
        RoadWatcher().watch(widget);
        RoadPrint(QStringLiteral("ok watch"));
    } else if (command == QLatin1String("rows")) {
        auto *combo = qobject_cast<QComboBox *>(widget.data());
        auto *view = combo ? combo->view() : qobject_cast<QAbstractItemView *>(widget.data());
        if (!view)
            return fail(QStringLiteral("not a view"));
        if (const QAbstractItemModel *model = view->model()) {
            QStringList headers;
            for (int column = 0; column < model->columnCount(); ++column)
                headers << model->headerData(column, Qt::Horizontal).toString();
            RoadPrint(QStringLiteral("header ") + RoadOneLine(headers.join(QLatin1String(" | "))));
        }
        RoadRows(view, view->rootIndex(), QString());
        RoadPrint(QStringLiteral("rows-end"));
    } else if (command == QLatin1String("plot") || command == QLatin1String("points")) {
        auto *plot = qobject_cast<QwtPlot *>(widget.data());
        if (!plot)
            plot = widget->findChild<QwtPlot *>();
        if (!plot)
            return fail(QStringLiteral("not a plot"));
        if (command == QLatin1String("plot"))
            return RoadPrintPlot(plot);
        const QString reason = RoadPrintPoints(plot, fields.value(2));
        if (!reason.isEmpty())
            return fail(reason);
    } else if (command == QLatin1String("click") || command == QLatin1String("double-click")) {
        if (!widget->isEnabled())
            return fail(QStringLiteral("disabled"));
        RoadPrint(QStringLiteral("ok ") + command);
        // A check box takes clicks on its indicator and text only, not on the rest of its width.
        QPoint at;
        if (auto *box = qobject_cast<QCheckBox *>(widget.data())) {
            QStyleOptionButton option;
            option.initFrom(box);
            at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        if (command == QLatin1String("click"))
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseDClick(widget, Qt::LeftButton);
    } else if (command == QLatin1String("type")) {
        QWidget *editor =
            qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QTextEdit *>(widget)
                ? widget.data()
                : RoadEditorOf<QLineEdit>(widget);
        if (!editor->isEnabled())
            return fail(QStringLiteral("disabled"));
        widget = editor;
        widget->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        QTest::keyClicks(widget, fields.value(2));
        RoadPrint(QStringLiteral("ok type"));
    } else if (command == QLatin1String("key")) {
        const QKeySequence sequence(fields.value(2));
        if (sequence.isEmpty())
            return fail(QStringLiteral("no key"));
        RoadPrint(QStringLiteral("ok key"));
        // As from a keyboard: the key goes to the widget's focused part, or, where no part of it
        // has the focus (a window the platform never activated), to the editor typed into.
        QWidget *focused = QApplication::focusWidget();
        if (focused && widget->isAncestorOf(focused))
            widget = focused;
        else if (!qobject_cast<QAbstractSpinBox *>(widget) && !qobject_cast<QTextEdit *>(widget))
            widget = RoadEditorOf<QLineEdit>(widget);
        const int key = sequence[0];
        QTest::keyClick(widget, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    } else if (command == QLatin1String("pick") || command == QLatin1String("pick-double")) {
        QWidget *target = qobject_cast<QAbstractItemView *>(widget) ||
                                  qobject_cast<QTabWidget *>(widget) ||
                                  qobject_cast<QTabBar *>(widget)
                              ? widget.data()
                              : RoadEditorOf<QComboBox>(widget);
        const QString reason =
            RoadPick(target, fields.value(2), command == QLatin1String("pick-double"));
        if (!reason.isEmpty())
            return fail(reason);
        RoadPrint(QStringLiteral("ok ") + command);
    } else {
        fail(QStringLiteral("unknown"));
    }
}

void RoadStart()
{
    auto *poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        QWidget *window = RoadMainWindow();
        if (window && window->isVisible()) {
            poll->stop();
            RoadPrint(QStringLiteral("ready"));
        }
    });
    poll->start(10);

    auto *input =
        new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, input, [input, pending] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input->setEnabled(false);
            return;
        }
        pending->append(buffer, int(count));
        int end;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending->left(end));
            pending->remove(0, end + 1);
            // Each command from the event loop, so that a dialog a command opens runs the next.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [line] { RoadCommand(line); }, Qt::QueuedConnection);
        }
    });
}

} // namespace

// At the construction of the application object: the driver's timer and input need it.
Q_COREAPP_STARTUP_FUNCTION(RoadStart)
