#include "recordscreen.h"

#include "core/formats.h"
#include "data/database.h"
#include "data/records.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace corvane::ui {

namespace {

// How a stored value reads in a text field, by the column's declared type.
QString displayText(const QVariant &v, const QString &type)
{
    if (v.isNull())
        return QString();
    if (type.startsWith(QLatin1String("CURRENCY")))
        return core::formatMoney(core::Decimal::fromStored(v.toLongLong()));
    if (type == QLatin1String("DATE"))
        return core::dateToDisplay(core::dateFromStorage(v.toString()));
    if (type == QLatin1String("REAL") || type == QLatin1String("DOUBLE"))
        return core::formatRegional(core::Decimal::fromDouble(v.toDouble()));
    return v.toString();
}

QVariant storedValue(const QString &text, const QString &type)
{
    if (type.startsWith(QLatin1String("CURRENCY")))
        return text.trimmed().isEmpty() ? QVariant() : QVariant(core::readRegional(text).toStored());
    if (type == QLatin1String("DATE")) {
        const QDate d = core::dateFromDisplay(text);
        return d.isValid() ? QVariant(core::dateToStorage(d)) : QVariant();
    }
    if (type == QLatin1String("REAL") || type == QLatin1String("DOUBLE"))
        return text.trimmed().isEmpty() ? QVariant() : QVariant(core::readRegional(text).toDouble());
    if (type == QLatin1String("SMALLINT") || type == QLatin1String("INTEGER"))
        return text.trimmed().isEmpty() ? QVariant() : QVariant(core::readRegional(text).toDouble()).toLongLong();
    return text;
}

} // namespace

RecordScreen::RecordScreen(AppContext &ctx, const QString &name, Variant variant, QWidget *parent)
    : Screen(ctx, name, parent), m_variant(variant)
{
}

const QStringList &RecordScreen::moveNames()
{
    static const QStringList names = {QStringLiteral("prim"), QStringLiteral("indietro"),
                                      QStringLiteral("avanti"), QStringLiteral("ult")};
    return names;
}

void RecordScreen::bindTable(const QString &table, const QString &where, const QVariantList &values,
                             const QString &orderBy)
{
    m_cursor = data::Cursor(context().db(), table, where, values, orderBy);
    showRow();
}

QList<QPushButton *> RecordScreen::makeStandardCommands(bool withPrint)
{
    QList<QPushButton *> out;
    if (m_variant == Variant::Navigable) {
        out << makeCommand(QStringLiteral("prim"), QStringLiteral("<<"))
            << makeCommand(QStringLiteral("indietro"), QStringLiteral("<"))
            << makeCommand(QStringLiteral("avanti"), QStringLiteral(">"))
            << makeCommand(QStringLiteral("ult"), QStringLiteral(">>"));
        connect(out[0], &QPushButton::clicked, this, &RecordScreen::VAI_PRIMO);
        connect(out[1], &QPushButton::clicked, this, &RecordScreen::VAI_PRECEDENTE);
        connect(out[2], &QPushButton::clicked, this, &RecordScreen::VAI_SUCCESSIVO);
        connect(out[3], &QPushButton::clicked, this, &RecordScreen::VAI_ULTIMO);
    }
    QPushButton *nw = makeCommand(QStringLiteral("nw"), QStringLiteral("Nuovo"));
    QPushButton *sav = makeCommand(QStringLiteral("sav"), QStringLiteral("Salva"));
    QPushButton *agg = makeCommand(QStringLiteral("agg"), QStringLiteral("Modifica"));
    QPushButton *cancell = makeCommand(QStringLiteral("cancell"), QStringLiteral("Elimina"));
    QPushButton *anl = makeCommand(QStringLiteral("anl"), QStringLiteral("Annulla"));
    connect(nw, &QPushButton::clicked, this, &RecordScreen::onNew);
    connect(sav, &QPushButton::clicked, this, &RecordScreen::onSave);
    connect(agg, &QPushButton::clicked, this, &RecordScreen::onEdit);
    connect(cancell, &QPushButton::clicked, this, &RecordScreen::onDelete);
    connect(anl, &QPushButton::clicked, this, &RecordScreen::onCancel);
    out << nw << sav << agg << cancell << anl;
    if (withPrint)
        out << makeCommand(QStringLiteral("stampa"), QStringLiteral("Stampa"));
    return out;
}

QLineEdit *RecordScreen::makeField(const QString &column, const QString &tag, int maxLength)
{
    auto *e = new QLineEdit;
    e->setObjectName(column);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    bindWidget(e, column, tag);
    e->setReadOnly(true);
    return e;
}

void RecordScreen::bindWidget(QWidget *w, const QString &column, const QString &tag)
{
    w->setProperty("campo", column);
    if (!tag.isEmpty())
        w->setProperty("tag", tag);
}

void RecordScreen::showRow()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString column = w->property("campo").toString();
        if (column.isEmpty())
            continue;
        const QVariant v = m_cursor.value(column);
        if (auto *cb = qobject_cast<QCheckBox *>(w)) {
            cb->setChecked(v.toBool());
            w->setProperty("mostrato", cb->isChecked());
            continue;
        }
        const QString text = displayText(v, m_cursor.declaredType(column));
        // The text as the widget holds it is kept, so that a save writes back only
        // what the user changed: an amount shown with two decimals must not
        // overwrite its stored four.
        QString shown;
        if (auto *le = qobject_cast<QLineEdit *>(w)) {
            le->setText(text);
            shown = le->text();
        } else if (auto *pt = qobject_cast<QPlainTextEdit *>(w)) {
            pt->setPlainText(text);
            shown = pt->toPlainText();
        } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
            te->setPlainText(text);
            shown = te->toPlainText();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            combo->setCurrentText(text);
            shown = combo->currentText();
        }
        w->setProperty("mostrato", shown);
    }
}

void RecordScreen::writeRow()
{
    const bool editing = m_cursor.editMode() == data::Cursor::EditMode::Edit;
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString column = w->property("campo").toString();
        if (column.isEmpty())
            continue;
        if (auto *cb = qobject_cast<QCheckBox *>(w)) {
            if (!editing || w->property("mostrato").toBool() != cb->isChecked())
                m_cursor.setValue(column, cb->isChecked() ? 1 : 0);
            continue;
        }
        QString text;
        if (auto *le = qobject_cast<QLineEdit *>(w))
            text = le->text();
        else if (auto *pt = qobject_cast<QPlainTextEdit *>(w))
            text = pt->toPlainText();
        else if (auto *te = qobject_cast<QTextEdit *>(w))
            text = te->toPlainText();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            text = combo->currentText();
        else
            continue;
        if (editing && w->property("mostrato").toString() == text)
            continue;
        m_cursor.setValue(column, storedValue(text, m_cursor.declaredType(column)));
    }
}

void RecordScreen::VAI_PRIMO()
{
    m_cursor.moveFirst();
    showRow();
}

void RecordScreen::VAI_PRECEDENTE()
{
    if (!m_cursor.bof())
        m_cursor.movePrevious();
    if (m_cursor.bof() && !m_cursor.isEmpty()) {
        context().desktop().beep();
        m_cursor.moveFirst();
    }
    showRow();
}

void RecordScreen::VAI_SUCCESSIVO()
{
    if (!m_cursor.eof())
        m_cursor.moveNext();
    if (m_cursor.eof() && !m_cursor.isEmpty()) {
        context().desktop().beep();
        m_cursor.moveLast();
    }
    showRow();
}

void RecordScreen::VAI_ULTIMO()
{
    if (!m_cursor.isEmpty())
        m_cursor.moveLast();
    showRow();
}

void RecordScreen::SBLOCCA_CAMPI()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            e->setReadOnly(false);
    for (QPlainTextEdit *e : findChildren<QPlainTextEdit *>())
        e->setReadOnly(false);
    for (QTextEdit *e : findChildren<QTextEdit *>())
        e->setReadOnly(false);
    for (QAbstractSpinBox *e : findChildren<QAbstractSpinBox *>())
        e->setReadOnly(false);
}

void RecordScreen::BLOCCA_CAMPI()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            e->setReadOnly(true);
    for (QPlainTextEdit *e : findChildren<QPlainTextEdit *>())
        e->setReadOnly(true);
    for (QTextEdit *e : findChildren<QTextEdit *>())
        e->setReadOnly(true);
    for (QAbstractSpinBox *e : findChildren<QAbstractSpinBox *>())
        e->setReadOnly(true);
}

void RecordScreen::setEnabledCommands(const QStringList &names, bool enabled)
{
    for (const QString &n : names)
        if (QPushButton *b = command(n))
            b->setEnabled(enabled);
}

namespace {
const QStringList kRowCommands = {QStringLiteral("nw"), QStringLiteral("agg"), QStringLiteral("cancell")};
const QStringList kEditCommands = {QStringLiteral("sav"), QStringLiteral("anl")};
} // namespace

void RecordScreen::writePending()
{
    // With no row open (an edit asked on an empty screen) there is nothing to write.
    const bool open = m_cursor.editMode() != data::Cursor::EditMode::None;
    const bool ok = m_cursor.update();
    m_lastSavedRowid = ok ? m_cursor.currentRowid() : -1;
    if (open && !ok)
        context().dialogs().message(QStringLiteral("Impossibile registrare i dati: ") + m_cursor.lastError(),
                                    Icon::Error);
}

void RecordScreen::NUOVO_RECORD()
{
    context().values.OPERAZIONE_IN_CORSO = true;
    setEnabledCommands(kEditCommands, true);
    setEnabledCommands(moveNames() + kRowCommands, false);
    m_cursor.addNew();
    m_state = State::New;
    showRow();
}

void RecordScreen::MODIFICA_RECORD()
{
    context().values.OPERAZIONE_IN_CORSO = true;
    setEnabledCommands(kEditCommands, true);
    setEnabledCommands(moveNames() + kRowCommands, false);
    if (!m_cursor.isEmpty())
        m_cursor.edit();
    m_state = State::Edit;
}

void RecordScreen::SALVA_RECORD()
{
    context().values.OPERAZIONE_IN_CORSO = false;
    setEnabledCommands(moveNames() + kRowCommands, true);
    setEnabledCommands(kEditCommands, false);
    writeRow();
    writePending();
    m_cursor.requery();
    m_state = State::Browse;
    showRow();
}

void RecordScreen::ANNULLA_RECORD()
{
    context().values.OPERAZIONE_IN_CORSO = false;
    setEnabledCommands(moveNames() + kRowCommands, true);
    setEnabledCommands(kEditCommands, false);
    m_cursor.cancelUpdate();
    m_state = State::Browse;
    showRow();
}

void RecordScreen::NUOVO_ANAGRAFICA()
{
    context().values.OPERAZIONE_IN_CORSO = true;
    setEnabledCommands(kEditCommands, true);
    setEnabledCommands(kRowCommands, false);
    m_cursor.addNew();
    m_state = State::New;
    showRow();
}

void RecordScreen::MODIFICA_ANAGRAFICA()
{
    context().values.OPERAZIONE_IN_CORSO = true;
    setEnabledCommands(kEditCommands, true);
    setEnabledCommands(kRowCommands, false);
    if (!m_cursor.isEmpty())
        m_cursor.edit();
    m_state = State::Edit;
}

void RecordScreen::SALVA_ANAGRAFICA()
{
    context().values.OPERAZIONE_IN_CORSO = false;
    setEnabledCommands(kRowCommands, true);
    setEnabledCommands(kEditCommands, false);
    writeRow();
    writePending();
    m_cursor.requery();
    m_state = State::Browse;
    showRow();
}

void RecordScreen::ANNULLA_ANAGRAFICA()
{
    context().values.OPERAZIONE_IN_CORSO = false;
    setEnabledCommands(kRowCommands, true);
    setEnabledCommands(kEditCommands, false);
    m_cursor.cancelUpdate();
    m_state = State::Browse;
    showRow();
}

void RecordScreen::CANCELLA_RECORD()
{
    if (!context().dialogs().question(QStringLiteral("Confermi cancellazione ")))
        return;
    QSqlDatabase db = context().db();
    data::deleteCurrentRecord(db, m_cursor, objectName(), context().values.CODICE_CORRENTE);
    showRow();
    enableBrowseCommands();
}

void RecordScreen::CODICE_ESISTENTE(qint64 exceptRowid)
{
    QSqlDatabase db = context().db();
    if (data::codeExists(db, objectName(), context().values.CODICE_CORRENTE, exceptRowid)) {
        context().dialogs().message(QStringLiteral("Codice esistente: usarne un altro!"), Icon::Error);
        context().values.CODICE_DOPPIO = true;
    }
}

void RecordScreen::enableBrowseCommands()
{
    const bool rows = !m_cursor.isEmpty();
    setEnabledCommands({QStringLiteral("nw")}, true);
    setEnabledCommands(kEditCommands, false);
    setEnabledCommands(moveNames() + QStringList{QStringLiteral("agg"), QStringLiteral("cancell")}, rows);
}

void RecordScreen::onActivated()
{
    if (m_state == State::Browse)
        enableBrowseCommands();
    LEGGI_COLONNE();
}

void RecordScreen::onNew()
{
    SBLOCCA_CAMPI();
    if (m_variant == Variant::Navigable)
        NUOVO_RECORD();
    else
        NUOVO_ANAGRAFICA();
    if (m_codeField)
        m_codeField->setFocus();
}

void RecordScreen::onEdit()
{
    SBLOCCA_CAMPI();
    if (m_variant == Variant::Navigable)
        MODIFICA_RECORD();
    else
        MODIFICA_ANAGRAFICA();
}

bool RecordScreen::codeRefused()
{
    auto &v = context().values;
    if (m_codeField)
        v.CODICE_CORRENTE = m_codeField->text();
    if (m_codeCheck == CodeCheck::EverySave)
        CODICE_ESISTENTE(m_state == State::Edit ? m_cursor.currentRowid() : -1);
    else if (m_codeCheck == CodeCheck::NewRowsOnly && m_state == State::New)
        CODICE_ESISTENTE();
    if (!v.CODICE_DOPPIO)
        return false;
    v.CODICE_DOPPIO = false;
    if (m_codeField)
        m_codeField->setFocus();
    return true;
}

void RecordScreen::onSave()
{
    if (codeRefused())
        return;
    if (!checkRequiredFields())
        return;
    BLOCCA_CAMPI();
    if (m_variant == Variant::Navigable)
        SALVA_RECORD();
    else
        SALVA_ANAGRAFICA();
}

void RecordScreen::onDelete()
{
    if (m_codeField)
        context().values.CODICE_CORRENTE = m_codeField->text();
    CANCELLA_RECORD();
}

void RecordScreen::onCancel()
{
    BLOCCA_CAMPI();
    if (m_variant == Variant::Navigable)
        ANNULLA_RECORD();
    else
        ANNULLA_ANAGRAFICA();
}

void RecordScreen::cancelOperation()
{
    onCancel();
}

void RecordScreen::closeEvent(QCloseEvent *event)
{
    SALVA_COLONNE();
    auto &v = context().values;
    if (!v.OPERAZIONE_IN_CORSO) {
        event->accept();
        Q_EMIT closed();
        return;
    }
    if (context().dialogs().question(QStringLiteral(
            "Si tenta di chiudere una finestra nella quale risulta attiva un'operazione sui dati: Continuo?"))) {
        v.OPERAZIONE_IN_CORSO = false;
        cancelOperation();
        v.OPERAZIONE_IN_CORSO = false;
        event->accept();
        Q_EMIT closed();
        return;
    }
    v.SALTA_CLIC = true;
    event->ignore();
}

} // namespace corvane::ui
