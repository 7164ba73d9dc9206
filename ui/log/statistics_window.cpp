/*
 * Lays out a ready statistics view as one dialog with three tabs: a table with a column per player
 * and two line charts. The constructor does all the work once, copying the view's texts and
 * numbers into Qt items and series without keeping a reference, so the window does not follow
 * later changes. Both charts come from one helper that a flag switches between cash and wealth,
 * and a player has the same colour in the table head and on both lines.
 */
#include "ui/log/statistics_window.h"

#include "text/text.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/log/player_colour.h"

#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace vk {

namespace {

// One line a player over the rounds; the axes fit what is drawn.
QChartView* standingsChart(const StatisticsView& view, bool wealth, const char* name, QWidget* parent) {
    auto* chart = new QChart;
    chart->setTitle(wealth ? "Teljes vagyon (készpénz és ingatlanok) körönként" : "Készpénz körönként");
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* rounds = new QValueAxis;
    rounds->setTitleText("Kör");
    rounds->setLabelFormat("%d");
    auto* money = new QValueAxis;
    money->setTitleText("Ft");
    money->setLabelFormat("%.0f");
    chart->addAxis(rounds, Qt::AlignBottom);
    chart->addAxis(money, Qt::AlignLeft);

    // These starting values keep both axes valid when there are no rows or standings. Zero also
    // stays on the money axis when every value is above it, while a negative value pulls the lower
    // end down.
    double low = 0, high = 1, last = 1;
    for (const PlayerStatisticsRow& row : view.rows) {
        auto* series = new QLineSeries;
        series->setName(qs(row.name));
        series->setObjectName(QString("ser_%1").arg(row.player));
        QPen pen(playerLineColour(row.player));
        pen.setWidth(2);
        series->setPen(pen);
        // A short game's few standings would be lost on a bare line.
        series->setPointsVisible(view.standings.size() <= 40);
        for (const RoundStanding& r : view.standings) {
            // The money arrays are indexed by player number, not by the row's place in the view,
            // so left out or reordered rows still get their own figures.
            const auto v = static_cast<double>((wealth ? r.wealth : r.cash)[static_cast<std::size_t>(row.player)]);
            series->append(r.round, v);
            low = std::min(low, v);
            high = std::max(high, v);
            last = std::max(last, static_cast<double>(r.round));
        }
        // The series has to be in the chart before attachAxis can tie it to the chart's axes.
        chart->addSeries(series);
        series->attachAxis(rounds);
        series->attachAxis(money);
    }
    rounds->setRange(0, last);
    // Whole rounds at a round step: 1, 2, 5, 10, 20, 50 ...
    double step = 1;
    // The factors run 2, 2.5, 2 and repeat, until at most ten steps cover the game. With 37
    // rounds, 37 and 18.5 are too many, so the step goes from 1 to 2 to 5 and stops at 7.4.
    for (int k = 0; last / step > 10; ++k)
        step *= k % 3 == 1 ? 2.5 : 2;
    rounds->setTickType(QValueAxis::TicksDynamic);
    rounds->setTickAnchor(0);
    rounds->setTickInterval(step);
    money->setRange(low, high);
    // Rounds the range outward to even figures, so the range must be set first.
    money->applyNiceNumbers();

    auto* chartView = new QChartView(chart, parent);
    chartView->setObjectName(name);
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setFocusPolicy(Qt::NoFocus);
    return chartView;
}

} // namespace

frm_Statisztika::frm_Statisztika(const StatisticsView& view, QWidget* parent) : QDialog(parent) {
    setObjectName("frm_Statisztika");
    setWindowTitle("Statisztika");
    resize(px(11250), px(7200));

    auto* outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tab_Statisztika");
    outer->addWidget(m_tabs);

    const QStringList measures{"Fizetett bérleti díj", "Kapott bérleti díj", "Legtöbbet hozó mező",
                               "Vásárlások",           "Épített házak",      "Húzott kártyák",
                               "Börtön"};
    m_table = new QTableWidget(static_cast<int>(measures.size()), static_cast<int>(view.rows.size()), this);
    m_table->setObjectName("grd_Statisztika");
    m_table->setVerticalHeaderLabels(measures);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int c = 0; c < static_cast<int>(view.rows.size()); ++c) {
        const PlayerStatisticsRow& row = view.rows[static_cast<std::size_t>(c)];
        auto* head = new QTableWidgetItem(qs(row.name));
        head->setForeground(playerLineColour(row.player));
        m_table->setHorizontalHeaderItem(c, head);
        // The order must match the captions in measures, since the row index alone joins a figure
        // to its caption.
        const std::string* cells[] = {&row.rentPaid,    &row.rentReceived, &row.bestSquare, &row.purchases,
                                      &row.housesBuilt, &row.cardsDrawn,   &row.jail};
        for (int r = 0; r < static_cast<int>(std::size(cells)); ++r) {
            auto* item = new QTableWidgetItem(qs(*cells[r]));
            item->setTextAlignment(Qt::AlignCenter);
            m_table->setItem(r, c, item);
        }
    }
    m_table->setWordWrap(false);
    m_tabs->addTab(m_table, "&Játékosok");
    m_tabs->addTab(standingsChart(view, false, "cht_Keszpenz", m_tabs), "&Készpénz");
    m_tabs->addTab(standingsChart(view, true, "cht_Vagyon", m_tabs), "&Vagyon");

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton("&Bezár", QDialogButtonBox::RejectRole);
    close->setObjectName("cmd_Bezar");
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    m_table->setFocus();
}

} // namespace vk
