#pragma once

#include <QLabel>

namespace corvane::app {

// A label that acts as a menu command: a click emits clicked().
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString &text = {}, QWidget *parent = nullptr) : QLabel(text, parent)
    {
        setCursor(Qt::PointingHandCursor);
    }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (isEnabled())
            Q_EMIT clicked();
    }
};

} // namespace corvane::app
