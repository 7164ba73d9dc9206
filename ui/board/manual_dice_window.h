#pragma once

#include <QDialog>
#include <QString>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace vk {

struct GameState;
class Prompter;

// The window where players who throw real dice type the two values. It takes
// only 1-6 in each box and refuses to close until OK has handed both over in
// Die1 and Die2.
class frm_HandPlay : public QDialog {
    Q_OBJECT
public:
    // playerName is the caption of the board's lb_PlayNeve.
    frm_HandPlay(GameState& state, Prompter& prompter, const QString& playerName,
                 QWidget* parent = nullptr);

    // Opens the window modally; returns with Die1 and Die2 at 1-6.
    static void run(GameState& state, Prompter& prompter, const QString& playerName,
                    QWidget* parent);

    // The close box and Esc both end up here.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tx_dk1_Change();
    void tx_dk2_Change();
    void tx_dk1_Enter();
    void tx_dk2_Enter();
    void Cmd_OK_Click();
    void Cmd_Javit_Click();
    // Closes with the given result when both dice are set; otherwise warns
    // and stays open.
    void unload(int result);
    void emptyBox(QLineEdit* box);

    GameState& m_state;
    Prompter& m_prompter;
    QLabel* m_prompt = nullptr;
    QLineEdit* m_firstDie = nullptr;
    QLineEdit* m_secondDie = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_correctButton = nullptr;
};

} // namespace vk
