/*
 * Checks the help window, which reads one RTF file per tab from the program folder, shows it as
 * plain text and prints it or saves it as PDF. The fixture points the game at a temporary folder,
 * and each test writes the pages it needs before the window opens or the tab is chosen, because
 * that is when a page is read. A page that cannot be shown leaves the text box empty and puts the
 * reason in a label. Questions go to a scripted prompter and the PDF name comes from a callback,
 * so no dialog waits for a person.
 */
#include "ui/info/help_window.h"

#include "support/fakes.h"
#include "support/files.h"
#include "ui/common/layout.h"
#include "ui/ui_game.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace vk {
namespace {

const QString Missing = "A help fájl nem található...";

class HelpWindow : public ::testing::Test {
protected:
    test::UiGame ui;
    test::TempDir program;

    void SetUp() override { ui.game.paths.programDir = program.path().string(); }

    // A page whose text is "Lap n" and, in a cp1250 escape, a Hungarian letter.
    void writePage(int n, const std::string& extra = {}) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends.
        // Byte F5 is ő in cp1250, and the space after \b only ends the control word, so page 0
        // reads "Lap 0 ő". The extra text goes in as raw RTF, before the closing brace.
        std::ofstream(program.file("help-" + std::to_string(n) + ".rtf"))
            << "{\\rtf1\\ansi\\ansicpg1250 {\\b Lap " << n << "} \\'f5" << extra << "}";
    }
    std::unique_ptr<frm_Help> open() { return std::make_unique<frm_Help>(ui.game, nullptr); }

    static QString shown(frm_Help& w) { return w.findChild<QTextBrowser*>("RTBox")->toPlainText(); }
    static QString message(frm_Help& w) { return w.findChild<QLabel*>("Label2")->text(); }
    static QPushButton* tab(frm_Help& w, int n) {
        return w.findChild<QPushButton*>(QString("SSTab1_%1").arg(n));
    }
};

TEST_F(HelpWindow, OpensOnTheFirstPage) {
    for (int n = 0; n < 8; ++n)
        writePage(n);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Help");
    // 6345 twips wide; the menu bar comes on top of the 6990 twips.
    EXPECT_EQ(w->width(), twSize(6345, 6990).width());
    EXPECT_EQ(w->currentTab(), 0);
    EXPECT_TRUE(tab(*w, 0)->isChecked());
    EXPECT_EQ(shown(*w), "Lap 0 ő");
    EXPECT_EQ(message(*w), "");

    w->chooseTab(5);
    EXPECT_EQ(shown(*w), "Lap 5 ő");
    EXPECT_TRUE(tab(*w, 5)->isChecked());
    EXPECT_EQ(open()->currentTab(), 0) << "a new window starts on the first tab again";
}

TEST_F(HelpWindow, EightTabsInTwoRowsOfFour) {
    auto w = open();
    const char* captions[] = {"Általá&nos", "&Telkek", "&Vasutak", "&Börtön",
                              "&Közművek",  "&Eladás", "&Zálog",   "&Szerző"};
    for (int n = 0; n < 8; ++n) {
        QPushButton* b = tab(*w, n);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_EQ(b->text(), QString::fromUtf8(captions[n]));
        // Each tab is compared with the first of its row and the first of its column: tab 6 must
        // be level with tab 4 and stand under tab 2.
        EXPECT_EQ(b->y(), tab(*w, n < 4 ? 0 : 4)->y()) << n;
        EXPECT_EQ(b->x(), tab(*w, n % 4)->x()) << n;
    }
    EXPECT_LT(tab(*w, 0)->y(), tab(*w, 4)->y());
    QStringList menus;
    for (QAction* a : w->findChild<QMenuBar*>()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"Vissz&a", "Ny&omtat"}));
}

TEST_F(HelpWindow, ClickingATabLoadsItsPage) {
    writePage(0);
    writePage(3);
    auto w = open();
    tab(*w, 3)->click();
    EXPECT_EQ(w->currentTab(), 3);
    EXPECT_EQ(shown(*w), "Lap 3 ő");
}

TEST_F(HelpWindow, APageThatCannotBeShownSaysWhyAndTheNextGoodOneClearsIt) {
    writePage(0);
    writePage(2);
    std::ofstream(program.file("help-4.rtf")) << "ez nem rtf";
    // A closed RTF group of 2 MB, so that its size alone is the reason to refuse it.
    std::ofstream(program.file("help-5.rtf")) << "{\\rtf1 " << std::string(2 * 1024 * 1024, 'x') << "}";
    auto w = open();
    const std::pair<int, QString> cases[] = {
        {1, Missing},
        {4, "A help fájl sérült, nem jeleníthető meg..."},
        {5, "A help fájl túl nagy (1 MB fölött), nem jelenítem meg..."},
    };
    for (const auto& [page, text] : cases) {
        w->chooseTab(page);
        EXPECT_EQ(message(*w), text) << page;
        EXPECT_EQ(shown(*w), "") << "no other tab's page under this tab";
        // Going back to a good page between the cases fills the text box again, so the next bad
        // page really has something to clear.
        w->chooseTab(2);
        EXPECT_EQ(message(*w), "");
        EXPECT_EQ(shown(*w), "Lap 2 ő");
    }
}

// A page that switches bold at every letter used to keep the game waiting
// for minutes before the window showed.
TEST_F(HelpWindow, APageOfBoldTogglesShowsInAMoment) {
    std::string toggles;
    // Each round adds 10 characters of RTF, of which 3 are visible: a, b and the last space. The
    // page stays well under the 1 MB limit, so it is really loaded.
    while (toggles.size() < 256 * 1024)
        toggles += "\\b a\\b0 b ";
    writePage(0, toggles);
    // Started before the window is built, because the first page is loaded while it opens.
    const auto start = std::chrono::steady_clock::now();
    auto w = open();
    w->show();
    QCoreApplication::processEvents();
    // Laid out to its end, as scrolling down the page would.
    const QSizeF laidOut = w->findChild<QTextBrowser*>("RTBox")->document()->size();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GT(laidOut.height(), 0);
    // The 7 characters of "Lap 0 ő" plus 3 for each round; 26215 rounds make 78652.
    EXPECT_EQ(shown(*w).size(), 7 + 3 * static_cast<int>(toggles.size() / 10));
    EXPECT_LT(took, std::chrono::milliseconds(1000));
}

TEST_F(HelpWindow, OpensEvenWithoutTheFirstPage) {
    auto w = open();
    EXPECT_EQ(message(*w), Missing);
    EXPECT_EQ(shown(*w), "");
}

TEST_F(HelpWindow, PagesNeverCarryMarkup) {
    // Tags and entities have to come out letter by letter, which fails if the page is ever handed
    // to the text box as HTML.
    writePage(0, " <b>nem</b> &amp;");
    auto w = open();
    EXPECT_EQ(shown(*w), "Lap 0 ő <b>nem</b> &amp;");
}

TEST_F(HelpWindow, BackCloses) {
    writePage(0);
    auto w = open();
    w->show();
    w->findChild<QAction*>("mnu_Vissza")->trigger();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(HelpWindow, PrintsThePlainTextOnAnA4LikePage) {
    std::string words;
    for (int i = 0; i < 1500; ++i)
        words += "szo ";
    // 6000 characters of short words fill more than a page, and the run of 300 letters offers no
    // space to break a line at.
    writePage(0, "\\par " + words + std::string(300, 'x') + "\\par end");
    auto w = open();
    QPrinter printer;
    // PDF output needs no printer, so this test runs on any machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = program.file("lap.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf));
    w->printTo(printer);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const auto bytes = test::fileBytes(pdf);
    const std::string text(bytes.begin(), bytes.end());
    const auto count = text.find("/Count ");
    ASSERT_NE(count, std::string::npos);
    // The number after /Count in a PDF page tree is its number of pages; stoi stops at the first
    // character that is no digit.
    EXPECT_GE(std::stoi(text.substr(count + 7)), 2) << "long text breaks onto further pages";
    const QSizeF points = printer.pageLayout().pageSize().size(QPageSize::Point);
    // A4 is 595 x 842 points, so the tolerance is tight enough to tell this slightly shorter page
    // from a real A4 one.
    EXPECT_NEAR(points.width(), 595.5, 0.01);
    EXPECT_NEAR(points.height(), 839.5, 0.01);
}

TEST_F(HelpWindow, WithoutAPrinterPrintingSaysSoAndOffersAPdfFile) {
    // With a printer installed the menu would take the printing path and the question below would
    // not come.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    writePage(0);
    auto w = open();
    bool asked = false;
    // Stands in for the file dialog and only notes that it was called, which must not happen after
    // a No.
    w->setPdfNameAsker([&](const QString&) {
        asked = true;
        return QString();
    });
    ui.prompter.answers = {Answer::No};
    w->findChild<QAction*>("mnu_Print")->trigger();
    ASSERT_EQ(ui.prompter.messages.size(), 1u);
    EXPECT_EQ(ui.prompter.messages[0].text, "Nincs elérhető nyomtató.\r\n\r\nMented a lapot PDF fájlba?");
    EXPECT_EQ(ui.prompter.messages[0].buttons, Buttons::YesNo);
    EXPECT_FALSE(asked) << "No asks for no file";
}

TEST_F(HelpWindow, ThePdfFileHoldsThePageAndTheMessageSaysWhere) {
    // A bare name gets the .pdf suffix, and a name that has it is kept. The two good cases write
    // different files, so one cannot pass on what the other left behind.
    const struct {
        const char* what;
        std::string typed;    // in the file dialog, "" for Cancel
        std::string written;  // the file that must be there afterwards, "" for none
        const char* said;     // the message after the dialog, nullptr for none
    } cases[] = {
        {"a name without a suffix", program.file("lap"), program.file("lap.pdf"), "A lap a PDF fájlba került:"},
        {"a name of its own", program.file("sugo.pdf"), program.file("sugo.pdf"), "A lap a PDF fájlba került:"},
        {"cancelled", "", "", nullptr},
        {"a folder that is not there", program.file("nincs/lap.pdf"), "", "A PDF fájl nem írható:"},
    };
    writePage(0);
    writePage(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The prompter is shared by all the cases, unlike the window, so its messages are cleared
        // and its answer is set anew each time.
        ui.prompter.messages.clear();
        auto w = open();
        w->chooseTab(3);
        QString suggested;
        w->setPdfNameAsker([&](const QString& s) {
            suggested = s;
            return QString::fromStdString(c.typed);
        });
        ui.prompter.answers = {Answer::Yes};
        w->printToPdf();
        // The proposed name carries the caption of the chosen tab, without the ampersand that
        // marks its access key.
        EXPECT_TRUE(suggested.endsWith("Varkonda - Börtön.pdf")) << suggested.toStdString();
        if (!c.written.empty()) {
            const auto bytes = test::fileBytes(c.written);
            ASSERT_GE(bytes.size(), 5u);
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
        }
        // The first message is the question whether to save; the second tells the outcome and is
        // left out when the name dialog was cancelled.
        ASSERT_EQ(ui.prompter.messages.size(), c.said ? 2u : 1u);
        if (c.said) {
            // rfind from position 0 matches only at the start, so the message must begin with this
            // text.
            EXPECT_EQ(ui.prompter.messages[1].text.rfind(c.said, 0), 0u) << ui.prompter.messages[1].text;
            EXPECT_NE(ui.prompter.messages[1].text.find(c.typed), std::string::npos);
        }
    }
    // The failed save must not have made the folder either.
    EXPECT_FALSE(std::filesystem::exists(program.file("nincs")));
}

} // namespace
} // namespace vk
