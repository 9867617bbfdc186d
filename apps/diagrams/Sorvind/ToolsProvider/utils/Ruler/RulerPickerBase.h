#pragma once

#include <QCursor>
#include <QList>
#include <QPointer>

#include <qwt_plot_picker.h>

class QwtPlot;
class QwtPlotMagnifier;
class QwtPlotPanner;
class QwtPlotZoomer;

namespace ToolsProvider::utils::Ruler {

class Ruler;

// What the tracker shows of a dragged ruler; the names are those of the ruler option
// "tracker_text_style".
enum TrackingTextStyle : int { NoTrackingText = 0, FullTrackingText = 1, PartialTrackingText = 2 };

// The style named (any case); 0 for any other text.
int ConvertStringToTrackingTextStyle(const QString &name);

// Hovers, grabs and drags one ruler. While the mouse is within 2 pixels of the line the canvas
// shows the hover cursor and the plot's zoomers, panners and magnifiers are disabled, so that a
// press drags the line instead of navigating the plot.
class RulerPickerBase : public QwtPlotPicker
{
    Q_OBJECT

public:
    enum State : int {
        MagnifiersLocked = 0x001,
        ZoomersLocked = 0x002,
        PannersLocked = 0x004,
        Locked = 0x008,
        Dragging = 0x010,
        Hovered = 0x020,
        Panning = 0x040,
        SearchMagnifiers = 0x080,
        SearchZoomers = 0x100,
        SearchPanners = 0x200
    };

    RulerPickerBase(QwtPlot *plot, Ruler *ruler);
    ~RulerPickerBase() override;

    virtual double getValue() const = 0;
    virtual void setValue(const double &value) = 0;
    virtual int getAxis() const = 0;
    virtual QString getAxisTitle() const = 0;

    // True when any of the flags is set.
    bool testState(int flags) const;
    void setLocked(bool locked);
    void setTrackerTextStyle(int style);
    int getTrackerTextStyle() const;
    void setNotifyOnRelease(bool notify);
    bool isNotifyOnRelease() const;

Q_SIGNALS:
    // The user moved the ruler to the value (axis units).
    void positionChanged(ToolsProvider::utils::Ruler::Ruler *r, double p);

public Q_SLOTS:
    void lockPlot();
    void unlockPlot();

protected:
    void widgetMousePressEvent(QMouseEvent *event) override;
    void widgetMouseReleaseEvent(QMouseEvent *event) override;
    // Searches the navigation tools, then lets Qwt track the mouse.
    void widgetMouseMoveEvent(QMouseEvent *event) override;
    QwtText trackerTextF(const QPointF &position) const override;

    // The move of a derived picker, with the pixel coordinate it follows.
    void followMouse(QMouseEvent *event, double coordinate);
    Ruler *ruler() const;

    Qt::CursorShape m_hoverCursorShape = Qt::ArrowCursor;

private Q_SLOTS:
    void panningStarted(int dx, int dy);
    void panningFinished(int dx, int dy);

private:
    void setFlag(int flag, bool on);
    void hoverEnter();
    void hoverLeave();
    void searchNavigationTools();
    bool acceptsPointer() const;

    int m_state = SearchMagnifiers | SearchZoomers | SearchPanners;
    QPointer<Ruler> m_ruler;
    int m_trackerTextStyle = FullTrackingText;
    QCursor m_hoverCursor;
    QCursor m_savedCursor;
    Qt::CursorShape m_canvasCursorShape = Qt::ArrowCursor;
    QList<QPointer<QwtPlotMagnifier>> m_magnifiers;
    QList<QPointer<QwtPlotZoomer>> m_zoomers;
    QList<QPointer<QwtPlotPanner>> m_panners;
    bool m_notifyOnRelease = false;
};

// Follows the y coordinate of the mouse.
class RulerPickerHorizontal : public RulerPickerBase
{
    Q_OBJECT

public:
    RulerPickerHorizontal(QwtPlot *plot, Ruler *ruler);
    double getValue() const override;
    void setValue(const double &value) override;
    int getAxis() const override;
    QString getAxisTitle() const override;

protected:
    void widgetMouseMoveEvent(QMouseEvent *event) override;
};

// Follows the x coordinate of the mouse.
class RulerPickerVertical : public RulerPickerBase
{
    Q_OBJECT

public:
    RulerPickerVertical(QwtPlot *plot, Ruler *ruler);
    double getValue() const override;
    void setValue(const double &value) override;
    int getAxis() const override;
    QString getAxisTitle() const override;

protected:
    void widgetMouseMoveEvent(QMouseEvent *event) override;
};

} // namespace ToolsProvider::utils::Ruler
