#pragma once

// frm_Help: the game's description, one rich-text page per tab, eight tabs in
// two rows of four. Pages come from the program's folder; a missing or
// unreadable, damaged or oversized page leaves the view empty and says why
// under the tabs.

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <utility>

class QButtonGroup;
class QLabel;
class QPrinter;
class QPushButton;
class QTextBrowser;

namespace vk {

struct Game;

class frm_Help : public QDialog {
    Q_OBJECT
public:
    static constexpr int TabCount = 8;

    frm_Help(Game& game, QWidget* board);

    // Shows the page of a tab (0-7).
    void chooseTab(int tab);
    int currentTab() const { return m_tab; }
    // The plain text of the view on the default printer, on an
    // A4-like page in Times New Roman 12 pt. Without a printer, printToPdf.
    void print();
    // Says that there is no printer and offers a PDF file instead, named in
    // a file dialog; says where the file went, or that it cannot be written.
    void printToPdf();
    // The same onto a given printer (a file, in the tests).
    void printTo(QPrinter& printer) const;
    // What asks for the PDF file's name, given a suggested path; an empty
    // name cancels. A file dialog unless a test sets its own.
    void setPdfNameAsker(std::function<QString(const QString& suggested)> ask) {
        m_askPdfName = std::move(ask);
    }

private:
    // Shows the page, or says under the tabs why it cannot.
    void loadPage(int tab);

    Game& m_game;
    int m_tab = 0;
    std::array<QPushButton*, TabCount> m_tabButtons{};
    QButtonGroup* m_tabGroup = nullptr;
    QTextBrowser* m_view = nullptr;
    QLabel* m_message = nullptr;
    std::function<QString(const QString&)> m_askPdfName;
};

} // namespace vk
