#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

namespace corvane::app {

// The notice shown after login until the user asks not to see it again; ticking
// "Non visualizzare in futuro" writes "NO" to the marker file when it closes.
class UpgradeNotice : public QDialog
{
    Q_OBJECT
public:
    UpgradeNotice(QString markerPath, QWidget *parent = nullptr);

    static QStringList lines();
    QCheckBox *blocrun() const { return m_blocrun; }

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void writeMarker();

    QString m_marker;
    QCheckBox *m_blocrun = nullptr;
    QPlainTextEdit *m_text = nullptr;
    bool m_written = false;
};

} // namespace corvane::app
