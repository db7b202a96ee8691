/*
 * Lists the measurements of one record's pair and hands the checked ones to the owner as a set to
 * compare. The work has two steps: read() goes from the slot's record to a pair key, an archive
 * address and rows, and leaves an Outcome with the values the messages need; fill() turns these
 * into labels and list items. A change of language therefore repeats the second step without
 * opening the database. Both steps go by m_slot, and read() must come first. The launcher makes
 * the dialog at the first request, keeps it, and passes state changes on to it.
 */
#include "historydialog.h"

#include "passworddialog.h"

#include "archiveaddress.h"
#include "archivedb.h"
#include "archiverecord.h"
#include "filenames.h"
#include "settingsdata.h"
#include "slotrules.h"
#include "viewstate.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Paths are compared as text in stateChanged() and fill(), so the slot's path goes through here
// first. An empty path stays empty and is not made absolute.
QString cleanAbsolute(const QString &path)
{
    return path.isEmpty() ? QString() : filenames::absolute(path);
}

// "2021-02-15T09:30:05" as the list shows it.
QString shownTime(const QString &key)
{
    QString text = key;
    return text.replace(QLatin1Char('T'), QLatin1Char(' '));
}

} // namespace

// The widgets are made without a parent; the layouts give them one. The closing retranslate() runs
// fill(), so hooks.state must be callable by now; the outcome is still NoRecord then.
HistoryDialog::HistoryDialog(const HistoryHooks &hooks)
    : QDialog(hooks.owner)
    , m_hooks(hooks)
    , m_pair(new QLabel)
    , m_note(new QLabel)
    , m_list(new QTreeWidget)
    , m_open(new QPushButton)
    , m_close(new QPushButton)
{
    setObjectName(QStringLiteral("historyDialog"));
    setModal(false);
    resize(560, 420);

    m_pair->setObjectName(QStringLiteral("historyPair"));
    m_pair->setWordWrap(true);
    m_pair->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_note->setObjectName(QStringLiteral("historyNote"));
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_list->setObjectName(QStringLiteral("historyList"));
    m_list->setColumnCount(3);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);
    m_open->setObjectName(QStringLiteral("historyOpen"));
    m_close->setObjectName(QStringLiteral("historyClose"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pair);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_note);
    layout->addLayout(buttons);

    connect(m_list, &QTreeWidget::itemChanged, this, &HistoryDialog::itemChanged);
    // A double click on a row checks or unchecks it, as its box does.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem *item) {
        // Setting the state emits itemChanged, so the limit on checks holds for double clicks too.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(m_open, &QPushButton::clicked, this, &HistoryDialog::openChecked);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    connect(hooks.settings, &SettingsData::translation_changed, this, &HistoryDialog::retranslate);
    retranslate();
}

// A hidden dialog is left alone, since opening it reads anew. The path alone decides: a record
// loaded again from the same path does not start another reading.
void HistoryDialog::stateChanged()
{
    // Another record in the slot shown: its history, not the old one's.
    if (isVisible() && cleanAbsolute(m_hooks.state().slot[m_slot].path) != m_recordPath)
        showSlot(m_slot);
}

void HistoryDialog::showSlot(int slot)
{
    // Out-of-range slots are pulled to the nearest valid one, -1 to 0 for instance, because m_slot
    // indexes the state's slots unchecked.
    m_slot = std::clamp(slot, 0, slotrules::kSlots - 1);
    read();
    fill();
}

void HistoryDialog::read()
{
    // Cleared first, because the early returns below would otherwise leave values of the previous
    // record. m_database may stay: fill() does not show it for the two outcomes that return before
    // it is set.
    m_rows.clear();
    m_untimed = 0;
    m_reason.clear();
    m_pairText.clear();
    const ViewState state = m_hooks.state();
    const ViewState::Slot &s = state.slot[m_slot];
    // Set before any return, so that stateChanged() does not read again and again for a slot
    // without a record or a pair.
    m_recordPath = cleanAbsolute(s.path);
    if (!s.loaded || !s.record) {
        m_outcome = Outcome::NoRecord;
        return;
    }
    if (archive::siteBlockEmpty(*s.record)) {
        m_outcome = Outcome::NoPair;
        return;
    }
    archive::PairKey key;
    key.site = s.record->ext_nodes.id_site;
    key.cable = s.record->ext_nodes.id_cable;
    key.pair = s.record->ext_nodes.id_pair;
    m_pairText = key.text();

    const QString configured = m_hooks.settings->archive_database.trimmed();
    archive::Address address;
    QString error;
    if (!archive::parseAddress(configured, &address, &error)) {
        m_outcome = Outcome::Failed;
        // The text did not parse, so it is shown as configured, but without its password.
        m_database = archive::withoutPassword(configured);
        m_reason = error;
        return;
    }
    m_database = address.shown();
    // A missing SQLite file gets its own outcome, whose note tells how to build the database; a
    // server address has no file to look for.
    if (address.kind == archive::Address::Kind::Sqlite && !QFileInfo::exists(address.path)) {
        m_outcome = Outcome::NoDatabase;
        return;
    }
    QVector<archive::Measurement> found;
    // A server that wants a password libpq's own means did not give: asked for, kept for the
    // session once it worked, asked again when refused.
    address.password = PasswordDialog::remembered(m_database);
    // Each turn is one attempt with a new connection. It ends by success, by a failure that has
    // nothing to do with the password, or by the user cancelling the question.
    for (;;) {
        archive::Database db;
        if (db.open(address, archive::Access::Read) && db.history(key, &found, &m_untimed))
            break;
        const archive::Database::Password trouble = db.passwordTrouble();
        if (trouble == archive::Database::Password::Fine) {
            m_outcome = Outcome::Failed;
            m_reason = db.error();
            return;
        }
        // Forgotten before asking, so a cancelled question does not leave the refused password for
        // the next reading.
        PasswordDialog::forget(m_database);
        // Refused when one was given (by the dialog or by libpq's means).
        PasswordDialog ask(m_database,
            trouble == archive::Database::Password::Refused || !address.password.isEmpty(),
            isVisible() ? static_cast<QWidget *>(this) : m_hooks.owner);
        if (ask.exec() != QDialog::Accepted) {
            m_outcome = Outcome::Failed;
            m_reason = db.error();
            return;
        }
        address.password = ask.password();
    }
    // Reached after a successful reading only, so what is remembered is a password that worked or
    // was at least accepted along with the rest.
    if (!address.password.isEmpty())
        PasswordDialog::remember(m_database, address.password);
    m_rows.reserve(found.size());
    for (const archive::Measurement &m : found)
        m_rows.append({m.path, m.measured, m.eventCount});
    // Also the outcome when nothing was found; fill() tells the cases apart by the number of rows.
    m_outcome = Outcome::Listed;
}

// Since fill() builds the items anew, the user's checks go back to the initial ones.
void HistoryDialog::retranslate()
{
    setWindowTitle(tr("History"));
    m_list->setHeaderLabels({tr("Measured"), tr("Events"), tr("File")});
    m_open->setText(tr("Compare checked"));
    m_close->setText(tr("Close"));
    fill();
}

void HistoryDialog::fill()
{
    // Every setCheckState below emits itemChanged; the flag keeps that handler from counting a
    // half-filled list.
    m_filling = true;
    m_list->clear();
    const QString channel = m_hooks.state().slot[m_slot].name;
    switch (m_outcome) {
    case Outcome::NoRecord:
        m_pair->setText(tr("%1 holds no record.").arg(channel));
        break;
    case Outcome::NoPair:
        m_pair->setText(tr("The site block of this record is empty: it forms no pair, so the "
                           "archive keeps no history for it."));
        break;
    default:
        // Both values go into one arg() call, so a percent sign in the first is not taken for a
        // placeholder.
        m_pair->setText(tr("Pair %1 (site/cable/pair) in the archive %2")
                            .arg(m_pairText, QDir::toNativeSeparators(m_database)));
        break;
    }
    QString note;
    switch (m_outcome) {
    case Outcome::NoRecord:
    case Outcome::NoPair:
        break;
    case Outcome::NoDatabase:
        note = tr("The archive database %1 does not exist yet. Build it from the folders of "
                  "your records with\n    varnel-batch index --db \"%1\" FOLDER...\nor name "
                  "another database in Settings.")
                   .arg(QDir::toNativeSeparators(m_database));
        break;
    case Outcome::Failed:
        note = tr("The archive database could not be read: %1").arg(m_reason);
        break;
    case Outcome::Listed:
        if (m_rows.isEmpty())
            note = tr("The archive holds no measurement of this pair. Index the folder of this "
                      "record with varnel-batch index.");
        else if (m_rows.size() == 1)
            note = tr("The archive holds no other measurement of this pair.");
        else
            note = tr("Check two to %1 measurements to compare them: the oldest is the "
                      "reference, the others are drawn as their difference from it.")
                       .arg(kMostChecked);
        if (m_untimed > 0)
            note += QLatin1Char('\n')
                + tr("Without a valid measurement time, and so not listed: %1 of this pair's "
                     "records.")
                      .arg(m_untimed);
        break;
    }
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    m_list->setVisible(m_outcome == Outcome::Listed && !m_rows.isEmpty());

    // The reference and this record are checked to begin with.
    int thisRow = -1;
    // Stays -1 when the archive does not hold this record. Then the first row alone is checked,
    // and the button waits for a second check.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].path == m_recordPath)
            thisRow = i;
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows[i];
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, shownTime(r.measured));
        item->setText(1, QString::number(r.events));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text.
        item->setText(2, filenames::shown(r.path.mid(r.path.lastIndexOf(QLatin1Char('/')) + 1)));
        item->setToolTip(2, filenames::shownPath(r.path));
        // The path as the archive gave it, for openChecked(); the cell's text is just the file
        // name made for display.
        item->setData(0, PathRole, r.path);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Of five rows with this record at index 3, rows 0 and 3 start checked. A single row
        // starts unchecked, having nothing to be compared with.
        const bool checked = m_rows.size() > 1 && (i == 0 || i == thisRow);
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        if (i == thisRow) {
            QFont bold = item->font(0);
            bold.setBold(true);
            for (int c = 0; c < 3; ++c)
                item->setFont(c, bold);
            m_list->setCurrentItem(item);
        }
    }
    m_filling = false;
    // With this record the reference itself, the latest is the one to compare it with.
    if (thisRow == 0 && m_rows.size() > 1)
        m_list->topLevelItem(m_rows.size() - 1)->setCheckState(0, Qt::Checked);
    // The signals ignored while filling did not update the button, so it is done here.
    updateOpenButton();
}

int HistoryDialog::checkedCount() const
{
    int n = 0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        n += m_list->topLevelItem(i)->checkState(0) == Qt::Checked;
    return n;
}

void HistoryDialog::itemChanged(QTreeWidgetItem *item)
{
    if (m_filling)
        return;
    // The window has six slots: a seventh check is taken back.
    if (item->checkState(0) == Qt::Checked && checkedCount() > kMostChecked)
        item->setCheckState(0, Qt::Unchecked);
    updateOpenButton();
}

// Hidden where no comparison is possible, disabled while the number of checks does not suit.
void HistoryDialog::updateOpenButton()
{
    const int n = checkedCount();
    m_open->setVisible(m_outcome == Outcome::Listed && m_rows.size() > 1);
    m_open->setEnabled(n >= 2 && n <= kMostChecked);
}

void HistoryDialog::openChecked()
{
    QStringList paths;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            paths << item->data(0, PathRole).toString();
    }
    // Checked here too, as this method is public and can be called without the button.
    if (paths.size() < 2 || paths.size() > kMostChecked)
        return;
    // The rows are in time order: the first checked is the oldest, the master.
    m_hooks.openSet(paths);
    // Closing hides the dialog without deleting it; the launcher shows the same one again.
    close();
}

// Needs a menu for each slot. The actions start without text, which retranslate() supplies.
HistoryLauncher::HistoryLauncher(const HistoryHooks &hooks)
    : QObject(hooks.owner)
    , m_hooks(hooks)
{
    setObjectName(QStringLiteral("historyLauncher"));
    for (int i = 0; i < slotrules::kSlots; ++i) {
        m_legendActions[i] = hooks.legendMenus[i]->addAction(QString());
        m_legendActions[i]->setObjectName(QStringLiteral("history_action"));
        connect(m_legendActions[i], &QAction::triggered, this, [this, i] { open(i); });
    }
    connect(
        hooks.settings, &SettingsData::translation_changed, this, &HistoryLauncher::retranslate);
    retranslate();
}

void HistoryLauncher::stateChanged()
{
    if (m_dialog)
        m_dialog->stateChanged();
}

void HistoryLauncher::retranslate()
{
    for (QAction *a : m_legendActions)
        a->setText(tr("History..."));
}

void HistoryLauncher::open(int slot)
{
    if (!m_dialog)
        m_dialog = new HistoryDialog(m_hooks);
    // Read before show(), so the dialog appears filled; on a first opening, a password question
    // therefore has the owner as its parent.
    m_dialog->showSlot(slot);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
