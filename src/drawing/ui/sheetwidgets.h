#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QWidget>

#include <functional>

namespace corvane::drawing::ui {

// A picture shown at its own size, one screen pixel per picture pixel. The pointer is reported
// in picture pixels: press, move (with the button down or not), release, double click.
class PixelSheet : public QWidget
{
    Q_OBJECT
public:
    // `picture` is asked at every paint, so the view always shows the model's current state.
    PixelSheet(QSize size, std::function<const QImage &()> picture, QWidget *parent = nullptr);

    QSize sizeHint() const override { return m_size; }

Q_SIGNALS:
    void pressed(QPoint at);
    void moved(QPoint at, bool buttonDown);
    void released(QPoint at);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QSize m_size;
    std::function<const QImage &()> m_picture;
    bool m_down = false;
};

// The sheet with its rulers (tens of pixels) along the top and the left side, and the two
// guide lines outside the sheet that follow the pointer while a button is down.
class RuledFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Margin = 18;

    RuledFrame(PixelSheet *sheet, QWidget *parent = nullptr);

    PixelSheet *sheet() const { return m_sheet; }
    // Guides at a sheet pixel; restGuides() puts them back to the sheet's corner.
    void moveGuides(QPoint at);
    void restGuides();
    QPoint guides() const { return m_guides; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PixelSheet *m_sheet;
    QPoint m_guides;
};

// A small clickable sample of a tool property (a line width, a circle, the eraser): drawn
// black, or green when chosen.
class ToolSample : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Line, Circle, Eraser };

    ToolSample(Kind kind, int size, QWidget *parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Kind m_kind;
    int m_size;
    bool m_chosen = false;
};

// A label that reports a click (the "Testo" label).
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A tool of a tool strip: a clickable caption that turns red while the pointer is over it
// and is black otherwise.
class HoverLabel : public ClickableLabel
{
    Q_OBJECT
public:
    explicit HoverLabel(const QString &text, QWidget *parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHighlighted(bool on);
    bool m_highlighted = false;
};

// The small light beside a tool that marks it as the active one.
class Light : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Side = 10;

    explicit Light(QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }
    QSize sizeHint() const override { return {Side, Side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on = false;
};

} // namespace corvane::drawing::ui
