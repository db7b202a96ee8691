#include "infodialog.h"

#include "colors.h"
#include "dictionary.h"
#include "recordinfo.h"
#include "settingsdata.h"
#include "slotrules.h"
#include "tdrfile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Behind the cells of a row whose values differ between the slots.
const QColor kDiffers(110, 80, 0);
// Values longer than this (in average characters) are free text, cut in the comparison.
constexpr int kLongestValueChars = 48;
// Left of the screen's width for the window manager's frame.
constexpr int kScreenFrame = 16;

// What tells the fonts of the dialog's cells apart (they differ in size and weight only): a
// short key, cheaper than the font's own.
QString fontKey(const QFont &font)
{
    return QString::number(font.pointSizeF()) + QLatin1Char(font.bold() ? 'b' : 'n')
        + QString::number(font.pixelSize()) + QLatin1Char('\n');
}

// Rows as tall as their wrapped text at the column's present width: the tree's own measure
// does not know the width and leaves long labels and notes cut. The tree measures every row
// again at each layout it does (each column resized, each group's title spanned), on texts
// and widths that seldom change: each height is measured once.
class WrappingDelegate : public QStyledItemDelegate
{
public:
    explicit WrappingDelegate(QTreeView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    { }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        int width = m_view->header()->sectionSize(index.column()) - 8;
        if (index.column() == 0 && index.parent().isValid())
            width -= m_view->indentation();
        const QString text = index.data().toString();
        const QString key
            = fontKey(option.font) + QString::number(width) + QLatin1Char('\n') + text;
        const auto known = m_sizes.constFind(key);
        if (known != m_sizes.constEnd())
            return *known;
        // The style's height of one line in this font, measured once: the rows differ in
        // their wrapped text only.
        const QString font = fontKey(option.font);
        auto line = m_lineHeights.constFind(font);
        if (line == m_lineHeights.constEnd()) {
            QStyleOptionViewItem one = option;
            initStyleOption(&one, index);
            one.text = QStringLiteral("X");
            const QWidget *widget = option.widget;
            const QStyle *style = widget ? widget->style() : QApplication::style();
            line = m_lineHeights.insert(font,
                style->sizeFromContents(QStyle::CT_ItemViewItem, &one, QSize(), widget).height());
        }
        QSize size(std::max(width, 0) + 8, *line);
        if (width > 0) {
            const QRect wrapped
                = QFontMetrics(option.font)
                      .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
            size.setHeight(std::max(size.height(), wrapped.height() + 4));
        }
        if (m_sizes.size() > kRemembered)
            m_sizes.clear();
        m_sizes.insert(key, size);
        return size;
    }
    // The style or the fonts changed: the sizes measured are no longer the rows' sizes.
    void forget()
    {
        m_sizes.clear();
        m_lineHeights.clear();
    }

private:
    // A record's rows at a few widths; a long note more is left to be measured again.
    static constexpr int kRemembered = 4096;
    QTreeView *m_view;
    mutable QHash<QString, QSize> m_sizes;
    mutable QHash<QString, int> m_lineHeights;
};

bool loaded(const ViewState &state, int slot)
{
    return slotrules::isSlot(slot) && state.slot[slot].loaded && state.slot[slot].record;
}

QVector<recordinfo::Row> rowsOf(const ViewState &state, const Dictionary &words, int slot)
{
    recordinfo::Options options;
    options.metresPerBaseStep = state.metresPerStep;
    options.unit = state.unit;
    options.metreSuffix = state.unit == velocity::DistanceUnit::Feet ? words.DIST_FEET_SUFFIX_STR
                                                                     : words.DIST_SUFFIX_STR;
    return recordinfo::describe(*state.slot[slot].record, options);
}

// Whether the pages made from `a` would read differently from those made from `b`.
bool showsDifferently(const ViewState &a, const ViewState &b)
{
    for (int i = 0; i < slotrules::kSlots; ++i) {
        const ViewState::Slot &x = a.slot[i], &y = b.slot[i];
        // A record read again is a new shared record.
        if (x.loaded != y.loaded || x.name != y.name || x.path != y.path || x.record != y.record)
            return true;
    }
    return a.metresPerStep != b.metresPerStep || a.unit != b.unit || a.language != b.language;
}

} // namespace

InfoDialog::InfoDialog(const InfoHooks &hooks)
    : QDialog(hooks.owner)
    , m_hooks(hooks)
    , m_selected(hooks.state().selected)
    , m_tabs(new QTabWidget)
    , m_recordPage(new QWidget)
    , m_comparisonPage(new QWidget)
    , m_file(new QLabel)
    , m_fields(new QTreeWidget)
    , m_compareNote(new QLabel)
    , m_comparison(new QTableWidget)
    , m_refresh(new QTimer(this))
    , m_history(new QPushButton)
{
    setObjectName(QStringLiteral("infoDialog"));
    setModal(false);
    // The window's style gives tab captions the panel colour, which suits its own dialogs'
    // picture tabs but would leave these word tabs unreadable.
    setStyleSheet(QStringLiteral("QTabBar::tab { color: rgb(230, 230, 230); padding: 4px 12px;"
                                 " background: rgb(56, 57, 58); }"
                                 "QTabBar::tab:selected { background: rgb(100, 103, 106); }"));
    resize(560, 620);

    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_file->setWordWrap(true);
    m_fields->setColumnCount(2);
    m_fields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_fields->setRootIsDecorated(false);
    // The record's note runs to 1024 characters: wrapped, not cut.
    m_fields->setWordWrap(true);
    m_fields->setTextElideMode(Qt::ElideNone);
    m_fields->setItemDelegate(new WrappingDelegate(m_fields));
    // Both columns share the width and wrap, so no label or value runs out of sight.
    m_fields->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Row heights are measured at the width the columns had; wider or narrower columns wrap
    // differently. The tree alone is named: the dialog's destructor hides it, which resizes
    // them still.
    connect(m_fields->header(), &QHeaderView::sectionResized, m_fields,
        [fields = m_fields] { fields->doItemsLayout(); });
    auto *record = new QVBoxLayout(m_recordPage);
    record->addWidget(m_file);
    record->addWidget(m_fields);

    m_compareNote->setWordWrap(true);
    m_comparison->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_comparison->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_comparison->verticalHeader()->hide();
    // Sized by fitComparisonColumns: a long note is cut in its cell and whole in its tip.
    m_comparison->setWordWrap(false);
    auto *compare = new QVBoxLayout(m_comparisonPage);
    compare->addWidget(m_compareNote);
    compare->addWidget(m_comparison);

    m_tabs->addTab(m_recordPage, QString());
    m_tabs->addTab(m_comparisonPage, QString());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    m_history->setObjectName(QStringLiteral("infoHistory"));
    connect(m_history, &QPushButton::clicked, this, [this] {
        if (m_hooks.openHistory)
            m_hooks.openHistory(m_slot);
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_history);
    layout->addLayout(buttons);

    // The views would copy only their current cell.
    m_fields->installEventFilter(this);
    m_comparison->installEventFilter(this);
    m_comparison->viewport()->installEventFilter(this);
    m_comparison->horizontalHeader()->setStretchLastSection(false);
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this,
        [this] { QApplication::clipboard()->setText(pageText()); });

    m_refresh->setSingleShot(true);
    m_refresh->setInterval(0);
    connect(m_refresh, &QTimer::timeout, this, &InfoDialog::refresh);
    connect(hooks.settings, &SettingsData::translation_changed, this, &InfoDialog::retranslate);
    retranslate();
}

void InfoDialog::stateChanged()
{
    const ViewState now = m_hooks.state();
    // Selecting another slot in the legend moves the dialog with it.
    if (now.selected != m_selected) {
        m_selected = now.selected;
        showSlot(m_selected);
    }
    // A closed dialog sees the difference when it is opened again.
    if (showsDifferently(now, m_state))
        scheduleRefresh();
}

bool InfoDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_comparison->viewport() && event->type() == QEvent::Resize)
        spreadComparisonColumns();
    // The window's resize pass gives every widget its font size: the widths change with it.
    if (watched == m_comparison && event->type() == QEvent::FontChange)
        fitComparisonColumns();
    if (watched == m_fields
        && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange))
        static_cast<WrappingDelegate *>(m_fields->itemDelegate())->forget();
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(pageText());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void InfoDialog::retranslate()
{
    setWindowTitle(tr("Information"));
    m_tabs->setTabText(0, tr("Record"));
    m_tabs->setTabText(1, tr("Comparison"));
    m_fields->setHeaderLabels({tr("Field"), tr("Value")});
    m_history->setText(tr("History..."));
    // The pages are filled when shown: measuring their wrapped rows before the dialog has its
    // size would be done again at the size it opens with.
    if (isVisible())
        refresh();
    else
        m_filled = false;
}

void InfoDialog::showSlot(int slot)
{
    m_slot = std::clamp(slot, 0, slotrules::kSlots - 1);
    if (isVisible())
        fillFields();
}

void InfoDialog::scheduleRefresh()
{
    if (isVisible())
        m_refresh->start();
}

void InfoDialog::showEvent(QShowEvent *event)
{
    // The pages are laid out by now (the children were shown first), and the window is not
    // yet on the screen: a change of its size now is not one the window manager has to follow.
    m_laidOut = true;
    // Opened again on what it showed when it was closed, it shows the pages as they were:
    // filling them measures every row's wrapped text, most of the cost of an opening.
    if (!m_filled || m_fieldsSlot != m_slot || showsDifferently(m_hooks.state(), m_state))
        refresh();
    QDialog::showEvent(event);
}

void InfoDialog::refresh()
{
    m_refresh->stop();
    m_state = m_hooks.state();
    fillFields();
    fillComparison();
    // Filled before the first showing, the pages had no sizes to fit the columns to.
    m_filled = m_laidOut;
}

void InfoDialog::fillFields()
{
    m_fields->clear();
    m_fieldsSlot = m_slot;
    const ViewState::Slot &slot = m_state.slot[m_slot];
    if (!loaded(m_state, m_slot)) {
        m_file->setText(slot.name + ": " + m_hooks.words->EMPTY_STR);
        return;
    }
    m_file->setText(slot.name + ": " + QDir::toNativeSeparators(slot.path));
    // Made apart from the tree and given to it at once: the tree lays its rows out once for
    // them all, not once for each one added.
    QList<QTreeWidgetItem *> groups;
    QTreeWidgetItem *group = nullptr;
    recordinfo::Group current = recordinfo::Group::Instrument;
    const QColor color = colors::slotColor(m_slot);
    for (const recordinfo::Row &row : rowsOf(m_state, *m_hooks.words, m_slot)) {
        if (!group || row.group != current) {
            current = row.group;
            group = new QTreeWidgetItem(QStringList {recordinfo::groupTitle(current)});
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            group->setForeground(0, color);
            groups.append(group);
        }
        auto *item = new QTreeWidgetItem(group, {row.label, row.text});
        item->setToolTip(1, row.text);
        item->setData(0, Qt::UserRole, row.key);
        item->setToolTip(0, row.key);
    }
    m_fields->addTopLevelItems(groups);
    m_fields->expandAll();
    for (QTreeWidgetItem *g : groups)
        g->setFirstColumnSpanned(true);
}

void InfoDialog::fillComparison()
{
    QVector<int> slotsShown;
    QVector<QVector<recordinfo::Row>> columns;
    for (int i = 0; i < slotrules::kSlots; ++i) {
        if (loaded(m_state, i)) {
            slotsShown.append(i);
            columns.append(rowsOf(m_state, *m_hooks.words, i));
        }
    }
    m_compareNote->setText(slotsShown.size() < 2
            ? tr("Load two or more reflectograms to compare them.")
            : tr("Rows whose values differ are highlighted."));
    const QVector<recordinfo::ComparedRow> rows = recordinfo::compare(columns);
    m_comparison->clear();
    m_comparison->setColumnCount(1 + slotsShown.size());
    QStringList headers {tr("Field")};
    for (int i : slotsShown)
        headers.append(m_state.slot[i].name + "\n" + tdr::fileBaseName(m_state.slot[i].path));
    m_comparison->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < slotsShown.size(); ++c) {
        if (QTableWidgetItem *h = m_comparison->horizontalHeaderItem(c + 1)) {
            h->setForeground(colors::slotColor(slotsShown[c]));
            h->setToolTip(QDir::toNativeSeparators(m_state.slot[slotsShown[c]].path));
        }
    }

    // One title row before each group, then the group's rows.
    int count = 0;
    for (int i = 0; i < rows.size(); ++i)
        count += (i == 0 || rows[i].group != rows[i - 1].group) ? 2 : 1;
    m_comparison->setRowCount(count);
    int r = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const recordinfo::ComparedRow &row = rows[i];
        if (i == 0 || row.group != rows[i - 1].group) {
            auto *title = new QTableWidgetItem(recordinfo::groupTitle(row.group));
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            m_comparison->setItem(r, 0, title);
            if (m_comparison->columnCount() > 1)
                m_comparison->setSpan(r, 0, 1, m_comparison->columnCount());
            ++r;
        }
        auto *label = new QTableWidgetItem(row.label);
        label->setData(KeyRole, row.key);
        label->setToolTip(row.key);
        m_comparison->setItem(r, 0, label);
        for (int c = 0; c < slotsShown.size(); ++c) {
            auto *cell = new QTableWidgetItem(row.present[c] ? row.texts[c] : QStringLiteral("—"));
            cell->setForeground(colors::slotColor(slotsShown[c]));
            cell->setToolTip(cell->text());
            m_comparison->setItem(r, c + 1, cell);
        }
        if (row.differs) {
            for (int c = 0; c < m_comparison->columnCount(); ++c) {
                QTableWidgetItem *item = m_comparison->item(r, c);
                item->setBackground(kDiffers);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
        }
        ++r;
    }
    fitComparisonColumns();
}

int InfoDialog::comparisonCellWidth(int row, int column) const
{
    const QModelIndex index = m_comparison->model()->index(row, column);
    QStyleOptionViewItem option;
    option.initFrom(m_comparison);
    option.font = m_comparison->font();
    option.fontMetrics = QFontMetrics(option.font);
    // The cell is painted inside its grid line.
    return m_comparison->itemDelegate()->sizeHint(option, index).width()
        + (m_comparison->showGrid() ? 1 : 0);
}

void InfoDialog::fitComparisonColumns()
{
    QHeaderView *header = m_comparison->horizontalHeader();
    const int columns = m_comparison->columnCount();
    // The notes are free text, cut in their cells and whole in their tips, and so is anything
    // else past kLongestValueChars; every other value gets the room it needs.
    const int longest = QFontMetrics(m_comparison->font()).averageCharWidth() * kLongestValueChars;
    int labels = header->sectionSizeHint(0);
    int values = 0;
    for (int c = 1; c < columns; ++c)
        values = std::max(values, std::min(header->sectionSizeHint(c), longest));
    // The slots mostly hold the same values: each text in each font is measured once.
    QHash<QString, int> widths;
    const auto widthOf = [&](int row, int column) {
        const QTableWidgetItem *item = m_comparison->item(row, column);
        if (!item)
            return comparisonCellWidth(row, column);
        const QString key = fontKey(item->font()) + item->text();
        auto known = widths.constFind(key);
        if (known == widths.constEnd())
            known = widths.insert(key, comparisonCellWidth(row, column));
        return *known;
    };
    // No cell is wider than its characters at the widest glyph of the font (bold or not), with
    // the cell's margins and some pixels more: the longest texts are measured first, and once
    // the widest found is wider than that for the texts left, those need not be measured.
    QFont bold = m_comparison->font();
    bold.setBold(true);
    const int widestGlyph
        = std::max(QFontMetrics(m_comparison->font()).maxWidth(), QFontMetrics(bold).maxWidth());
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 8;
    struct Cell
    {
        int row;
        int column;
        int length;
    };
    QVector<Cell> labelCells, valueCells;
    for (int r = 0; r < m_comparison->rowCount(); ++r) {
        if (m_comparison->columnSpan(r, 0) > 1)
            continue; // a group's title, across the row
        const QTableWidgetItem *label = m_comparison->item(r, 0);
        labelCells.append({r, 0, label ? int(label->text().size()) : 0});
        if (label && label->data(KeyRole).toString().endsWith(QLatin1String("note")))
            continue;
        for (int c = 1; c < columns; ++c) {
            const QTableWidgetItem *value = m_comparison->item(r, c);
            valueCells.append({r, c, value ? int(value->text().size()) : 0});
        }
    }
    const auto longestFirst = [](const Cell &a, const Cell &b) { return a.length > b.length; };
    std::stable_sort(labelCells.begin(), labelCells.end(), longestFirst);
    std::stable_sort(valueCells.begin(), valueCells.end(), longestFirst);
    const auto atMost
        = [&](const Cell &cell) { return qint64(cell.length) * widestGlyph + margins; };
    for (const Cell &cell : labelCells) {
        if (atMost(cell) <= labels)
            break;
        labels = std::max(labels, widthOf(cell.row, cell.column));
    }
    for (const Cell &cell : valueCells) {
        if (atMost(cell) <= values)
            break;
        const int width = widthOf(cell.row, cell.column);
        if (width <= longest)
            values = std::max(values, width);
    }
    m_labelWidth = labels;
    m_valueWidth = values;
    spreadComparisonColumns();
    if (columns < 2)
        return;

    if (m_laidOut)
        growToComparison();
}

void InfoDialog::growToComparison()
{
    // The dialog grows to show every column, within its screen; it never shrinks by itself.
    const int columns = m_comparison->columnCount();
    if (columns < 2)
        return;
    if (layout())
        layout()->activate();
    const int wanted = m_labelWidth + (columns - 1) * m_valueWidth
        + m_comparison->verticalScrollBar()->sizeHint().width() + 2 * m_comparison->frameWidth();
    // Both pages share the tab's place, but a page that has not been in view has no size
    // yet: the one in view tells how wide the table is or will be.
    const QMargins margins = m_comparisonPage->layout()->contentsMargins();
    const int missing
        = wanted - (m_tabs->currentWidget()->width() - margins.left() - margins.right());
    if (missing <= 0)
        return;
    int room = width() + missing;
    if (const QScreen *shown = screen())
        room = std::min(room, shown->availableGeometry().width() - kScreenFrame);
    if (room <= width())
        return;
    resize(room, height());
    // Opened over the window, as a dialog is, at its new width.
    if (!isVisible() || !testAttribute(Qt::WA_Moved))
        adjustPosition(parentWidget());
}

void InfoDialog::spreadComparisonColumns()
{
    // The labels as wide as the widest; the slots share the rest equally, each at least as
    // wide as the widest value, scrolling sideways where the screen is too narrow for them.
    QHeaderView *header = m_comparison->horizontalHeader();
    const int columns = m_comparison->columnCount();
    header->resizeSection(0, m_labelWidth);
    if (columns < 2)
        return;
    const int room = m_comparison->viewport()->width() - m_labelWidth;
    const int share = std::max(m_valueWidth, room / (columns - 1));
    for (int c = 1; c < columns; ++c) {
        // The last column takes what the division leaves over, so the row ends at the edge.
        const int last = room - share * (columns - 2);
        header->resizeSection(c, c == columns - 1 ? std::max(share, last) : share);
    }
}

QString InfoDialog::pageText() const
{
    if (m_tabs->currentWidget() == m_recordPage) {
        if (!loaded(m_state, m_slot))
            return m_file->text() + '\n';
        return m_file->text() + "\n\n"
            + recordinfo::plainText(rowsOf(m_state, *m_hooks.words, m_slot));
    }
    // Tab-separated, so it pastes into a spreadsheet column by column.
    QString text;
    for (int c = 0; c < m_comparison->columnCount(); ++c) {
        const QTableWidgetItem *h = m_comparison->horizontalHeaderItem(c);
        text += (c ? "\t" : "") + (h ? h->text().replace('\n', ' ') : QString());
    }
    text += '\n';
    for (int r = 0; r < m_comparison->rowCount(); ++r) {
        for (int c = 0; c < m_comparison->columnCount(); ++c) {
            const QTableWidgetItem *item = m_comparison->item(r, c);
            text += (c ? "\t" : "") + (item ? item->text() : QString());
        }
        text += '\n';
    }
    return text;
}

InfoLauncher::InfoLauncher(const InfoHooks &hooks)
    : QObject(hooks.owner)
    , m_hooks(hooks)
    , m_shortcut(new QAction(this))
{
    setObjectName(QStringLiteral("infoLauncher"));
    for (int i = 0; i < slotrules::kSlots; ++i) {
        QMenu *menu = hooks.legendMenus[i];
        menu->addSeparator();
        m_legendActions[i] = menu->addAction(QString());
        m_legendActions[i]->setObjectName(QStringLiteral("info_action"));
        connect(m_legendActions[i], &QAction::triggered, this, [this, i] { open(i); });
    }
    m_shortcut->setObjectName(QStringLiteral("infoShortcut"));
    m_shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    m_shortcut->setShortcutContext(Qt::WindowShortcut);
    hooks.owner->addAction(m_shortcut);
    connect(m_shortcut, &QAction::triggered, this, [this] { open(m_hooks.state().selected); });
    connect(hooks.settings, &SettingsData::translation_changed, this, &InfoLauncher::retranslate);
    retranslate();
    offerWhatIsLoaded();
}

void InfoLauncher::stateChanged()
{
    offerWhatIsLoaded();
    if (m_dialog)
        m_dialog->stateChanged();
}

void InfoLauncher::offerWhatIsLoaded()
{
    // A slot's entry while it holds a record, as the menu's other entries; the shortcut while
    // any slot does (the comparison page is there for every loaded slot).
    const ViewState state = m_hooks.state();
    bool any = false;
    for (int i = 0; i < slotrules::kSlots; ++i) {
        m_legendActions[i]->setEnabled(loaded(state, i));
        any = any || loaded(state, i);
    }
    m_shortcut->setEnabled(any);
}

void InfoLauncher::retranslate()
{
    for (QAction *a : m_legendActions)
        a->setText(tr("Information..."));
    m_shortcut->setText(tr("Information..."));
}

void InfoLauncher::open(int slot)
{
    if (!m_dialog)
        m_dialog = new InfoDialog(m_hooks);
    m_dialog->showSlot(slot);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
