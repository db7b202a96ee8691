// The information dialog: every decoded field of a slot's record in labelled groups, and the
// loaded slots side by side with the rows that differ highlighted. One per window, not modal,
// following the selected slot; InfoLauncher puts its entries into the legend menus and Ctrl+I.
#pragma once

#include <QDialog>
#include <QObject>

class MainWindow;
class QAction;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;
class QTreeWidget;

class InfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InfoDialog(MainWindow *window);

    int slot() const { return m_slot; }
    // Shows slot `slot` (0 .. 5) on the record page.
    void showSlot(int slot);
    // Fills both pages again from the window's slots.
    void refresh();
    // Refreshes once the current event is done: several changes in a row cost one refill.
    void scheduleRefresh();
    // The page in view as plain text: what Ctrl+C copies.
    QString pageText() const;

    QTabWidget *tabs() const { return m_tabs; }
    QTreeWidget *fields() const { return m_fields; }
    QTableWidget *comparison() const { return m_comparison; }
    QLabel *fileLabel() const { return m_file; }
    QPushButton *historyButton() const { return m_history; }

    // Role of a comparison row's first cell holding its record key; empty on group rows.
    static constexpr int KeyRole = Qt::UserRole + 1;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void fillFields();
    void fillComparison();
    // The width a comparison cell needs to show its text whole.
    int comparisonCellWidth(int row, int column) const;
    // No value a user compares is cut: see the definition.
    void fitComparisonColumns();
    // Gives the columns their widths for the table's present width.
    void spreadComparisonColumns();
    // Widens the dialog, within its screen, until every column shows whole.
    void growToComparison();

    MainWindow *m_window;
    int m_slot = 0;
    QTabWidget *m_tabs;
    QWidget *m_recordPage;
    QWidget *m_comparisonPage;
    QLabel *m_file;
    QTreeWidget *m_fields;
    QLabel *m_compareNote;
    QTableWidget *m_comparison;
    int m_labelWidth = 0; // pixels the labels need
    int m_valueWidth = 0; // pixels the widest value needs
    bool m_laidOut = false; // shown once: its pages have their sizes
    QTimer *m_refresh;
    QPushButton *m_history; // the History window for the slot shown
};

class InfoLauncher : public QObject
{
    Q_OBJECT

public:
    // Adds "Information..." below each legend menu's entries and Ctrl+I to the window.
    explicit InfoLauncher(MainWindow *window);

    // Something the dialog shows may have changed (a record, the KU in force); an open
    // dialog follows.
    static void windowChanged(MainWindow *window);

    // Opens the one dialog of the window (made on first use) for slot `slot`.
    void open(int slot);
    InfoDialog *dialog() const { return m_dialog; }
    QAction *legendAction(int slot) const { return m_legendActions[slot]; }
    QAction *shortcutAction() const { return m_shortcut; }

private:
    void retranslate();
    // The entries only where there is a record to tell about.
    void offerWhatIsLoaded();

    MainWindow *m_window;
    QAction *m_legendActions[6];
    QAction *m_shortcut;
    InfoDialog *m_dialog = nullptr;
};
