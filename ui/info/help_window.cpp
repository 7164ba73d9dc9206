/*
 * Builds the help dialog and feeds its one text view. A click, an access key or a shortcut leads
 * to chooseTab, which records the tab and has loadPage read that tab's file anew and write it into
 * the view, or empty the view and put a message below. Printing takes its text back out of the
 * view, so it prints the page on show. print() picks the default printer or, where there is none,
 * printToPdf; both end in printTo.
 */
#include "ui/info/help_window.h"

#include "game/game.h"
#include "info/help_page.h"
#include "ui/common/accessible.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/info/rtf_view.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <string>

namespace vk {

namespace {

// Indexed by tab number, in step with the help-N.rtf files. The & marks the access key and has to
// be taken out wherever a caption is used as plain text.
constexpr const char* TabCaptions[frm_Help::TabCount] = {
    "Általá&nos", "&Telkek", "&Vasutak", "&Börtön", "&Közművek", "&Eladás", "&Zálog", "&Szerző"};

// The page of the printout: 11910 x 16790 twips, 20 twips to a point.
const QPageSize PaperSize(QSizeF(11910 / 20.0, 16790 / 20.0), QPageSize::Point, QString(),
                          QPageSize::ExactMatch);

} // namespace

frm_Help::frm_Help(Game& game, QWidget* board) : QDialog(board), m_game(game) {
    setObjectName("frm_Help");
    setWindowTitle("Help");
    makeFixedDialog(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QMenuBar(this);
    bar->setFont(sansFont(8.25));
    bar->setNativeMenuBar(false);
    QAction* back = bar->addAction("Vissz&a");
    back->setObjectName("mnu_Vissza");
    connect(back, &QAction::triggered, this, [this] { accept(); });
    QAction* printAction = bar->addAction("Ny&omtat");
    printAction->setObjectName("mnu_Print");
    connect(printAction, &QAction::triggered, this, [this] { print(); });
    outer->setMenuBar(bar);

    auto* client = new QWidget(this);
    client->setFixedSize(twSize(6345, 6990));
    outer->addWidget(client);

    auto* tabs = new QFrame(client);
    tabs->setObjectName("SSTab1");
    // Sibling widgets stack in order of creation: the page frame comes before the buttons, which
    // overlap its top edge, and the text view is made last, over both.
    setGeometryTw(tabs, 120, 60, 6195, 6525);
    // The page under the tabs; the tab buttons stand on its top edge.
    auto* page = new QFrame(tabs);
    page->setFrameShape(QFrame::StyledPanel);
    setGeometryTw(page, 0, 660, 6195, 6525 - 660);
    markDecorative(page);

    m_tabGroup = new QButtonGroup(this);
    m_tabGroup->setExclusive(true);
    for (int t = 0; t < TabCount; ++t) {
        auto* button = new QPushButton(QString::fromUtf8(TabCaptions[t]), tabs);
        button->setObjectName(QString("SSTab1_%1").arg(t));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setFont(sansFont(8.25));
        // Rows of four, the second row nearer the page, as tabs stand.
        const int row = t / 4, column = t % 4;
        // In twips. Tab 5 is row 1, column 1, so it stands at x = 1545 + 15 = 1560 and y = 30 +
        // 315 = 345; it ends at 675, 15 below the page's top edge at 660.
        setGeometryTw(button, column * 1545 + 15, 30 + row * 315, 1545, 330);
        m_tabGroup->addButton(button, t);
        markPageTab(button);
        m_tabButtons[static_cast<std::size_t>(t)] = button;
    }
    // idClicked comes from clicks only, not from setChecked, so chooseTab can check the button
    // itself without being called again.
    connect(m_tabGroup, &QButtonGroup::idClicked, this, [this](int t) { chooseTab(t); });
    // The keyboard's way from tab to tab, besides the access keys.
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        // Qt reports Shift+Tab as Backtab, hence that key above. Adding TabCount keeps the
        // remainder from going negative: from tab 0 a step back gives (0 - 1 + 8) % 8 = 7, and
        // from tab 7 a step on gives 0.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this,
                [this, step = step] { chooseTab((m_tab + step + TabCount) % TabCount); });
    }

    m_view = new QTextBrowser(client);
    m_view->setObjectName("RTBox");
    setGeometryTw(m_view, 300, 840, 5715, 5625);
    m_view->setOpenLinks(false);
    m_view->setFont(sansFont(10));
    m_view->setReadOnly(true);
    nameControl(m_view, "Súgó oldal");

    m_message = makeLabel(client, "Label2", QString(), twRect(180, 6660, 6015, 255));

    // Kept as a replaceable function so that printToPdf can run without opening a file dialog.
    m_askPdfName = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, "Mentés PDF fájlba", suggested, "PDF fájl (*.pdf)");
    };

    // The client area has a fixed size but the menu bar's height depends on its font, so the total
    // is taken from the layout.
    setFixedSize(sizeHint());
    placeRelative(this, board, 1410, 2000);

    m_view->clear();
    m_tabButtons[0]->setChecked(true);
    loadPage(0);
    m_view->setFocus();
}

void frm_Help::chooseTab(int tab) {
    if (tab < 0 || tab >= TabCount)
        return;
    m_tab = tab;
    m_tabButtons[static_cast<std::size_t>(tab)]->setChecked(true);
    loadPage(tab);
}

void frm_Help::loadPage(int tab) {
    // Tab 0 reads help-0.rtf and tab 7 help-7.rtf. Nothing is cached: choosing the current tab
    // again reads its file again.
    const HelpPage page = readHelpPage(m_game.paths.program("help-" + std::to_string(tab) + ".rtf"),
                                       *m_game.files);
    // Set before the check below, so that the label is rewritten for a good page as well as for a
    // failed one.
    m_message->setText(qs(helpPageMessage(page.problem)));
    // A page that failed leaves the view empty rather than showing another
    // tab's text under this tab.
    if (!page.document) {
        m_view->clear();
        return;
    }
    fillDocument(*m_view->document(), *page.document);
    // Inserting the text can push the view's own cursor to the end; moving it back shows the top
    // of the page.
    m_view->moveCursor(QTextCursor::Start);
}

void frm_Help::print() {
    QPrinter printer(QPrinter::HighResolution);
    // A default QPrinter stands for the system's default printer, and an empty name means there is
    // none.
    if (printer.isValid() && !printer.printerName().isEmpty()) {
        printTo(printer);
        return;
    }
    printToPdf();
}

void frm_Help::printToPdf() {
    const Answer answer = m_game.prompter.message(
        "Nyomtatás", "Nincs elérhető nyomtató.\r\n\r\nMented a lapot PDF fájlba?", Icon::Question,
        Buttons::YesNo);
    if (answer != Answer::Yes)
        return;
    // "Általá&nos" becomes "Általános", which suggests "Varkonda - Általános.pdf".
    const QString caption = QString::fromUtf8(TabCaptions[m_tab]).remove(u'&');
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString name = m_askPdfName(QDir(folder).filePath("Varkonda - " + caption + ".pdf"));
    if (name.isEmpty())
        return;
    // "lap" becomes "lap.pdf", while a name with any ending, such as "lap.txt", is kept.
    if (QFileInfo(name).suffix().isEmpty())
        name += ".pdf";
    // The printer writes nothing and says nothing where it cannot make the
    // file, so that is tried first.
    if (QFile file(name); !file.open(QIODevice::WriteOnly)) {
        m_game.prompter.message("Nyomtatás", "A PDF fájl nem írható:\r\n" + str(name), Icon::Exclamation,
                                Buttons::Ok);
        return;
    }
    // The file tried above lived only as long as its if, so it is closed before the printer opens
    // the same path.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(name);
    printTo(pdf);
    m_game.prompter.message("Nyomtatás", "A lap a PDF fájlba került:\r\n" + str(name), Icon::None,
                            Buttons::Ok);
}

void frm_Help::printTo(QPrinter& printer) const {
    printer.setPageSize(PaperSize);
    printer.setPageOrientation(QPageLayout::Portrait);
    QTextDocument paper;
    paper.setDefaultFont(paperFont("Times New Roman", 12));
    // Long lines wrap between words (a word wider than the page anywhere)
    // and the pages break by themselves; a failing printer prints nothing.
    QTextOption wrapping = paper.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paper.setDefaultTextOption(wrapping);
    // Plain text drops the page's colours, bold and sizes, so the printout has the one default
    // font set above. The document gets no page size of its own, which makes print() lay it out to
    // the printer's page.
    paper.setPlainText(m_view->toPlainText());
    paper.print(&printer);
}

} // namespace vk
