#pragma once

#include "ui/recordscreen.h"

#include <QByteArray>
#include <QImage>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace corvane::masterdata {

// What tells the customers, suppliers and collaborators screens apart.
struct PersonScreenConfig
{
    QString name;         // screen name, e.g. "Clienti"
    QString table;        // e.g. "CLIENTI"
    QString title;        // the title label
    int nameMaxLength;    // surname and first name
    int faxMaxLength;
    QString taxCodeCaller; // CHIAMANTE_CF while the screen is active
    QString listTitle;    // heading of the people list printout
};

// A screen of people (customers, suppliers, collaborators): identity, address,
// contacts, tax numbers, note and photo, an alphabetical tree, the town look-up,
// the hand-over of the tax code, the picture tab and the people list printout.
class PersonScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    PersonScreen(ui::AppContext &ctx, PersonScreenConfig config, QWidget *parent = nullptr);

    const PersonScreenConfig &config() const { return m_config; }

    void showRow() override;
    void writeRow() override;

    // MOTORE_DB on the whole table by surname and first name, and the tree rebuilt.
    void loadList();
    // MOTORE_DB on the one person with this code.
    void showPerson(const QString &code);

    QTreeWidget *tree() const { return m_tree; }
    QTabWidget *tabs() const { return m_tabs; }
    QImage photo() const { return m_photo; }
    // From "Crea" until the next save: activations keep the list and the commands.
    bool backFromTaxCode() const { return m_backFromTaxCode; }

    // The people list printout ("Stampa").
    void printList();

protected:
    // Where a screen puts the fields of its own, below the common ones.
    QVBoxLayout *extrasLayout() const { return m_extras; }
    // A tab of the screen's own, placed before "Cartelle e immagini".
    void insertTab(QWidget *page, const QString &label);

    // Extra controls that only a new or edited row may change.
    virtual void setExtrasEditable(bool) {}
    // Runs after a save (saved true) or a cancel has brought the screen back to browse
    // state.
    virtual void afterSaveOrCancel(bool) {}

    void onActivated() override;
    void onNew() override;
    void onEdit() override;
    void beforeSave() override;
    bool checkRow() override;
    void completeRow(data::Cursor &row) override;
    void afterSave() override;
    void onCancel() override;
    void onDelete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // A day-of-the-month field: 0 or above 31 empties it.
    static void watchMonthDay(QLineEdit *day);
    QLineEdit *field(const QString &column) const;

private:
    QWidget *buildDataTab();
    QWidget *buildPicturesTab();
    void startEdit(bool isNew);
    void endEdit();
    void fillTree();
    void treeItemClicked(QTreeWidgetItem *item);
    void surnameEdited(const QString &text);
    void townLeft();
    void provinceLeft();
    void taxCodeChanged(const QString &text);
    void createTaxCode();
    void dial(const QString &column);
    void sendMail();
    void openWeb();
    void choosePhoto();
    void removePhoto();
    void showPhoto(const QByteArray &data);
    void showFolder(const QString &folder);
    void pictureClicked(QListWidgetItem *item);
    void acquireFromScanner();
    bool warn(const QString &text, QWidget *focus);

    PersonScreenConfig m_config;
    QTabWidget *m_tabs = nullptr;
    bool m_onlyJpeg = false;
    QTreeWidget *m_tree = nullptr;
    QVBoxLayout *m_extras = nullptr;
    QLabel *m_photoFrame = nullptr;
    QImage m_photo;
    QByteArray m_photoData; // as stored in FOTO
    QLabel *m_pictureFrame = nullptr;
    QLabel *m_folderLabel = nullptr;
    QListWidget *m_folders = nullptr;
    QListWidget *m_files = nullptr;
    QString m_folder;
    bool m_backFromTaxCode = false;
    bool m_listJustLoaded = false;
    bool m_townNotFound = false;
};

} // namespace corvane::masterdata
