#pragma once

#include <QObject>

class QKeyEvent;
class QInputMethodEvent;
class QWidget;

namespace corvane::ui {

// Passes every key typed into a tagged field through cKeyValidator::fnValKey: the
// field's "tag" property names its kind. Installed once on the application by the
// first screen; fields without a kind, and navigation keys, are left alone.
class KeyFilter : public QObject
{
    Q_OBJECT
public:
    static void ensureInstalled();
    static KeyFilter *instance();

    // The text field that a key typed into `target` edits, or nullptr when the
    // target is not a field the validator filters.
    static QWidget *filteredField(QObject *target);
    static QString kindOf(QWidget *field);
    static QString textOf(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyFilter(QObject *parent);
    bool filterInputMethod(QObject *watched, QInputMethodEvent *event);
    bool m_resending = false;
};

} // namespace corvane::ui
