#include "keyfilter.h"

#include "core/fieldrules.h"
#include "core/keyvalidator.h"
#include "core/windows1252.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace corvane::ui {

using core::cKeyValidator;

namespace {

QPointer<KeyFilter> g_filter;

// A field takes only the decimals it shows: the text it would hold once `inserted`
// replaces its selection (or goes in at the cursor) must keep within them.
bool keepsDecimals(QWidget *field, const QString &kind, const QString &inserted)
{
    const int decimals = core::decimalsOfKind(kind);
    if (decimals < 0)
        return true;
    QLineEdit *edit = qobject_cast<QLineEdit *>(field);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        edit = combo->lineEdit();
    if (!edit)
        return true;
    QString text = edit->text();
    if (edit->hasSelectedText())
        text.replace(edit->selectionStart(), edit->selectedText().size(), inserted);
    else
        text.insert(edit->cursorPosition(), inserted);
    return core::withinDecimals(text, decimals);
}

} // namespace

KeyFilter::KeyFilter(QObject *parent) : QObject(parent) {}

void KeyFilter::ensureInstalled()
{
    if (g_filter || !qApp)
        return;
    g_filter = new KeyFilter(qApp);
    qApp->installEventFilter(g_filter);
}

KeyFilter *KeyFilter::instance()
{
    return g_filter;
}

QWidget *KeyFilter::filteredField(QObject *target)
{
    auto *w = qobject_cast<QWidget *>(target);
    if (!w)
        return nullptr;
    // The line edit inside an editable drop-down list carries no tag of its own.
    if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget()); combo && combo->isEditable())
        return combo;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->isEditable() ? combo : nullptr;
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
        return w;
    // Keys of a multi-line field arrive at its viewport's parent.
    if (w->parentWidget() && (qobject_cast<QPlainTextEdit *>(w->parentWidget()) ||
                              qobject_cast<QTextEdit *>(w->parentWidget())))
        return w->parentWidget();
    return nullptr;
}

QString KeyFilter::kindOf(QWidget *field)
{
    return field ? field->property("tag").toString() : QString();
}

QString KeyFilter::textOf(QWidget *field)
{
    if (auto *le = qobject_cast<QLineEdit *>(field))
        return le->text();
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentText();
    if (auto *pt = qobject_cast<QPlainTextEdit *>(field))
        return pt->toPlainText();
    if (auto *te = qobject_cast<QTextEdit *>(field))
        return te->toPlainText();
    return QString();
}

bool KeyFilter::filterInputMethod(QObject *watched, QInputMethodEvent *ime)
{
    QWidget *field = filteredField(watched);
    const QString kind = kindOf(field);
    if (!field || !cKeyValidator::isKnownKind(kind) || ime->commitString().isEmpty())
        return false;
    // Dead keys and compose sequences deliver whole characters: each goes through
    // the validator as if it had been typed.
    const QString before = textOf(field);
    QString accepted;
    for (const char32_t u : ime->commitString().toUcs4()) {
        const int code = core::toWindows1252(u);
        const int result = code < 0 ? 0 : cKeyValidator::fnValKey(kind, code, before + accepted, QString());
        if (result == 0)
            continue;
        const char32_t out = core::fromWindows1252(result);
        const QString character = QString::fromUcs4(&out, 1);
        if (!keepsDecimals(field, kind, accepted + character))
            continue;
        accepted += character;
    }
    if (accepted == ime->commitString())
        return false;
    QInputMethodEvent changed(ime->preeditString(), ime->attributes());
    changed.setCommitString(accepted, ime->replacementStart(), ime->replacementLength());
    m_resending = true;
    QCoreApplication::sendEvent(watched, &changed);
    m_resending = false;
    return true;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (m_resending)
        return false;
    if (event->type() == QEvent::InputMethod)
        return filterInputMethod(watched, static_cast<QInputMethodEvent *>(event));
    if (event->type() != QEvent::KeyPress)
        return false;
    QWidget *field = filteredField(watched);
    if (!field)
        return false;
    const QString kind = kindOf(field);
    if (!cKeyValidator::isKnownKind(kind))
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);

    int code = -1;
    if (ke->matches(QKeySequence::Copy))
        code = cKeyValidator::Copy;
    else if (ke->matches(QKeySequence::Paste))
        code = cKeyValidator::Paste;
    else if (ke->matches(QKeySequence::Cut))
        code = cKeyValidator::Cut;
    else if (ke->key() == Qt::Key_Backspace)
        code = cKeyValidator::Backspace;
    else if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
        code = cKeyValidator::Enter;
    else if (ke->key() == Qt::Key_Delete)
        // Delete edits the text like backspace does; only a locked field refuses it.
        return kind == QLatin1String("Locked");
    else {
        const QString text = ke->text();
        const auto ucs = text.toUcs4();
        // Ctrl (with or without Shift) makes a shortcut; Ctrl+Alt is AltGr on some
        // systems and types characters (@ # [ ] on an Italian keyboard).
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        const bool shortcut = mods == Qt::ControlModifier ||
                              mods == (Qt::ControlModifier | Qt::ShiftModifier) ||
                              (mods & Qt::MetaModifier);
        const bool printable = ucs.size() == 1 && QChar::isPrint(ucs[0]) && !shortcut;
        if (!printable)
            return false; // navigation and function keys go through untouched
        code = core::toWindows1252(ucs[0]);
        if (code < 0)
            return true; // outside the character set: no kind allows it
    }

    const QString clipboard =
        code == cKeyValidator::Paste && QApplication::clipboard() ? QApplication::clipboard()->text()
                                                                  : QString();
    const int result = cKeyValidator::fnValKey(kind, code, textOf(field), clipboard);
    if (result == 0)
        return true;
    const bool control = result == cKeyValidator::Copy || result == cKeyValidator::Backspace ||
                         result == cKeyValidator::Enter || result == cKeyValidator::Cut;
    const char32_t u = core::fromWindows1252(result);
    const QString replacement = QString::fromUcs4(&u, 1);
    if (!control &&
        !keepsDecimals(field, kind, result == cKeyValidator::Paste ? clipboard : replacement))
        return true;
    if (result == code)
        return false;

    // The key was changed: deliver the new character instead.
    const int qtKey = QChar(u).isLetter() ? int(QChar::toUpper(u)) : int(u);
    QKeyEvent changed(QEvent::KeyPress, qtKey, Qt::NoModifier, replacement);
    m_resending = true;
    QCoreApplication::sendEvent(watched, &changed);
    m_resending = false;
    return true;
}

} // namespace corvane::ui
