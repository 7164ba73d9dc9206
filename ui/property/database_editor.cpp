/*
 * Edits the property table through the core: the window itself keeps only the number of the record
 * held in the boxes. Choosing a row loads that record and remembers its number; writing sends the
 * box texts back under the same number, then forgets it and refills the list. Row and record
 * numbers differ by one, so the rows handed to fillTableList must be in record order. The reset
 * works on the whole table and needs no chosen row.
 */
#include "ui/property/database_editor.h"

#include "game/game.h"
#include "property/table_editor.h"
#include "ui/common/accessible.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <limits>
#include <array>
#include <string>
#include <vector>

namespace vk {

namespace {

constexpr const char* Title = "Telek Adatbázis";

QLineEdit* makeBox(QWidget* parent, const QString& name, const QRect& place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(sansFont(8.25));
    return box;
}

} // namespace

// Makes all widgets before the signals are connected and the list is filled, because chooseRow
// writes into every box. The view is read only here; later refills ask the core for a new one.
frm_adatbazis::frm_adatbazis(Game& game, const TableEditorView& view, QWidget* board)
    : QDialog(board), m_game(game) {
    setObjectName("frm_adatbazis");
    setWindowTitle(Title);
    setFixedSize(twSize(6375, 5325));
    setFont(sansFont(8.25));

    LabelStyle caption;
    caption.align = Qt::AlignRight | Qt::AlignVCenter;
    // The captions keep their right edges; room to the left lets a wider
    // stand-in face show them whole.
    QLabel* nameCaption = makeLabel(this, "Label1_0", "Neve:", twRect(105, 90, 900, 195), caption);
    QLabel* priceCaption = makeLabel(this, "Label1_1", "Értéke:", twRect(105, 450, 900, 195), caption);
    QLabel* housePriceCaption = makeLabel(this, "Label1_2", "Ház ára:", twRect(105, 810, 900, 195), caption);
    std::array<QLabel*, 6> rentLabels{};
    struct RentCaption {
        int left, top, width;
        const char* text;
    } const rentCaptions[] = {
        {2745, 450, 1050, "Üres telek"},         {2565, 765, 1230, "Felépítve 1 ház:"},
        {2475, 1080, 1320, "Felépítve 2 ház:"},  {2430, 1395, 1365, "Felépítve 3 ház:"},
        {2430, 1710, 1365, "Felépítve 4 ház:"},  {2430, 2025, 1365, "Felépítve Hotel:"},
    };
    // Label1_0 to Label1_2 are taken above, so the rent captions become Label1_3 to Label1_8. The
    // index k means the same in captions and boxes: 0 is the bare plot, 1 to 4 the houses, 5 the
    // hotel.
    for (int k = 0; k < 6; ++k) {
        const RentCaption& c = rentCaptions[k];
        rentLabels[static_cast<std::size_t>(k)] =
            makeLabel(this, QString("Label1_%1").arg(k + 3).toLatin1().constData(), c.text,
                      twRect(c.left, c.top, c.width, 195), caption);
    }

    m_list = new QListWidget(this);
    m_list->setObjectName("List1");
    setGeometryTw(m_list, 135, 2340, 6045, 2595);
    // A fixed-pitch face keeps the padded names in one column.
    m_list->setFont(namedFont("Courier New", 8.25));

    // Made in the order the Tab key visits them.
    m_nameBox = makeBox(this, "Text1", twRect(1035, 45, 3615, 285));
    m_priceBox = makeBox(this, "Text2", twRect(1035, 405, 960, 285));
    m_housePriceBox = makeBox(this, "Text3", twRect(1035, 765, 960, 285));
    const int rentTops[6] = {405, 720, 1035, 1350, 1665, 1980};
    for (int k = 0; k < 6; ++k)
        m_rentBoxes[static_cast<std::size_t>(k)] =
            makeBox(this, QString("Text4_%1").arg(k), twRect(3825, rentTops[k], 825, 285));

    linkCaption(nameCaption, m_nameBox);
    linkCaption(priceCaption, m_priceBox);
    linkCaption(housePriceCaption, m_housePriceBox);
    for (std::size_t k = 0; k < 6; ++k)
        linkCaption(rentLabels[k], m_rentBoxes[k]);
    nameControl(m_list, "Telkek", "A tábla telkei; a kijelölt telek adatai a fenti mezőkben.");

    m_writeButton = new QPushButton("Módosít", this);
    m_writeButton->setObjectName("Command3");
    setGeometryTw(m_writeButton, 630, 1485, 1050, 375);
    // Enter in a box writes the record; it never resets the table.
    m_writeButton->setDefault(true);
    m_resetButton = new QPushButton("&Nulláz", this);
    m_resetButton->setObjectName("Command1");
    setGeometryTw(m_resetButton, 5085, 945, 960, 375);
    // A focused auto-default button takes over the default role in a dialog. With that off, Enter
    // still goes to the write button even when the focus is here.
    m_resetButton->setAutoDefault(false);
    m_writeButton->setAccessibleDescription("A mezők beírása a kijelölt telekhez.");
    m_resetButton->setAccessibleDescription("Minden telek tulajdonosának, házainak és zálogának törlése.");

    setTabOrder(m_list, m_nameBox);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { chooseRow(row); });
    connect(m_writeButton, &QPushButton::clicked, this, [this] { writeClicked(); });
    connect(m_resetButton, &QPushButton::clicked, this, [this] { resetClicked(); });

    placeRelative(this, nullptr, 5355, 3120);
    fillTableList(view.rows);
    m_list->setFocus();
}

// Does not touch m_editRecord: a caller refilling after a load must set it to 0 itself, as
// writeClicked does, or the emptied boxes would still count as that record.
void frm_adatbazis::fillTableList(const std::vector<std::string>& rows) {
    {
        // Refilling is no choice of a row.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const std::string& row : rows)
            m_list->addItem(qs(row));
    }
    m_nameBox->clear();
    m_priceBox->clear();
    m_housePriceBox->clear();
}

// Also called with -1 when the list has no current row; a refused row leaves the boxes and the
// edit record as they were. Row 0 loads record 1, and the last row let through, 32766, gives
// record 32767, the largest a signed 16-bit number holds.
void frm_adatbazis::chooseRow(int row) {
    // Rows are records 1, 2, ... in order, so tables beyond 99 records work as well.
    if (row < 0 || row >= m_list->count() || row >= std::numeric_limits<std::int16_t>::max())
        return;
    const int record = row + 1;
    m_editRecord = record;
    const EditorFields fields = tableEditorFields(m_game, record);
    m_nameBox->setText(qs(fields.name));
    m_priceBox->setText(qs(fields.price));
    m_housePriceBox->setText(qs(fields.housePrice));
    for (std::size_t k = 0; k < m_rentBoxes.size(); ++k)
        m_rentBoxes[k]->setText(qs(fields.rents[k]));
}

// Sends the texts as typed and leaves the verdict to editTableRecord. On failure the boxes and the
// edit record stay, so the player can correct the entry and press again.
void frm_adatbazis::writeClicked() {
    // Copied because m_editRecord is set to 0 below, while the scrolling at the end still needs
    // the number.
    const int record = m_editRecord;
    if (record <= 0)
        return;
    EditorFields fields;
    fields.name = str(m_nameBox->text());
    fields.price = str(m_priceBox->text());
    fields.housePrice = str(m_housePriceBox->text());
    for (std::size_t k = 0; k < m_rentBoxes.size(); ++k)
        fields.rents[k] = str(m_rentBoxes[k]->text());
    const EditorOutcome outcome = editTableRecord(m_game, record, fields);
    if (!outcome.done) {
        m_game.prompter.message(Title, outcome.message, Icon::Exclamation, Buttons::Ok);
        return;
    }
    // The name, price and house price boxes are now empty: with the row
    // still chosen a second "Módosít" would write them. The row is chosen
    // again from the list.
    m_editRecord = 0;
    fillTableList(tableEditorView(m_game).rows);
    // The list stays where the edited row is, without choosing it again.
    if (record <= m_list->count())
        m_list->scrollToItem(m_list->item(record - 1));
}

// Speaks up only on failure. The boxes have no field for owner, houses or mortgage, so they are
// not loaded again afterwards.
void frm_adatbazis::resetClicked() {
    const EditorOutcome outcome = clearTableGameData(m_game);
    if (!outcome.done)
        m_game.prompter.message(Title, outcome.message, Icon::Exclamation, Buttons::Ok);
}

} // namespace vk
