/*
 * Fills and searches the property list and blinks a board square. Each row carries its record
 * number as hidden data, which is how a chosen row leads back to a property. A chosen row reaches
 * the dialog through one callback, whether by mouse or by key. The blinker keeps the square's own
 * colour from start() until stop() and writes straight to the board.
 */
#include "ui/finance/report_list.h"

#include "game/board_model.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRect>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace vk {

namespace {

constexpr std::uint32_t LightGrey = 0xC0C0C0;
constexpr int BlinkMs = 500;
// Follows the order of the header labels set in the constructor.
enum Column { Number, Name, Value, Houses };

} // namespace

ReportList::ReportList(QWidget* parent, const char* objectName, const QRect& place)
    : QTreeWidget(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setGeometry(place);
    setFont(sansFont(8.25));
    setColumnCount(4);
    setHeaderLabels({"No.", "Telek neve", "Értéke", "Ház db"});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    header()->setMinimumSectionSize(px(450));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColumnWidth(Number, px(550));
    setColumnWidth(Name, px(2500));
    setColumnWidth(Value, px(1500));

    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (m_chosen)
            m_chosen(item);
    });
    // Selection changes also come from clear() and from deleted rows; only those made while a key
    // press is being handled are passed on. Mouse choices come through itemClicked above.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        if (m_keying && m_chosen && !selected.isEmpty())
            m_chosen(selected.first());
    });
}

// The base class changes the selection before it returns, so the flag covers just the changes this
// key causes.
void ReportList::keyPressEvent(QKeyEvent* event) {
    m_keying = true;
    QTreeWidget::keyPressEvent(event);
    m_keying = false;
}

void setReportRow(QTreeWidgetItem* item, const HoldingRow& row) {
    item->setData(Number, Qt::UserRole, row.record);
    item->setText(Number, qs(row.number));
    item->setText(Name, qs(row.name));
    item->setText(Value, qs(row.value));
    item->setText(Houses, qs(row.houses));
    item->setTextAlignment(Number, Qt::AlignRight | Qt::AlignVCenter);
    // Padded with blanks to line up; blanks are narrower than digits here.
    item->setTextAlignment(Value, Qt::AlignRight | Qt::AlignVCenter);
}

// clear() deletes the old items, so pointers to rows from before the call are no longer valid. The
// list owns the new ones.
void fillReportList(QTreeWidget* list, const std::vector<HoldingRow>& rows) {
    list->clear();
    for (const HoldingRow& row : rows)
        setReportRow(new QTreeWidgetItem(list), row);
    list->setCurrentItem(nullptr);
}

// Deleting an item also takes it out of the tree; if the record has no row, the null delete does
// nothing.
void removeReportRow(QTreeWidget* list, int record) {
    // The list hands the selection on to the next row when the chosen one
    // goes; that row was not chosen by anyone.
    delete rowOfRecord(list, record);
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

int recordOf(const QTreeWidgetItem* item) {
    return item ? item->data(Number, Qt::UserRole).toInt() : 0;
}

QTreeWidgetItem* rowOfRecord(QTreeWidget* list, int record) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (recordOf(list->topLevelItem(i)) == record)
            return list->topLevelItem(i);
    return nullptr;
}

SquareBlinker::SquareBlinker(BoardModel& board) : m_board(board) {
    m_timer.setInterval(BlinkMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

SquareBlinker::~SquareBlinker() { stop(); }

// stop() has to come first: restarted on a square just shown grey, the blinker would otherwise
// save grey as its own colour.
void SquareBlinker::start(int square) {
    stop();
    m_square = square;
    m_saved = m_board.boxColour(square);
    m_timer.start();
}

bool SquareBlinker::follow(int square) {
    if (m_square == square)
        return false;
    start(square);
    return true;
}

// May be called repeatedly: once m_square is -1, no colour is written.
void SquareBlinker::stop() {
    m_timer.stop();
    if (m_square >= 0)
        m_board.setBoxColour(m_square, m_saved);
    m_square = -1;
}

// The shown colour is itself the phase: own colour turns grey, anything else turns back to the
// saved one.
void SquareBlinker::tick() {
    if (m_square < 0)
        return;
    m_board.setBoxColour(m_square, m_board.boxColour(m_square) != m_saved ? m_saved : LightGrey);
}

} // namespace vk
