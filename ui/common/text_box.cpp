/*
 * Filters a line edit as its text changes: a validator strips what cp1250 cannot hold, then calls
 * back so the box can show the reason.
 */
#include "ui/common/text_box.h"

#include "text/cp1250.h"

#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QStringView>
#include <QToolTip>
#include <QValidator>

#include <functional>
#include <utility>

namespace vk {

namespace {

const char* const Cp1250Reason =
    "Ez a karakter nem írható be, mert a mentett játszma nem tudná megőrizni.";

class Cp1250Validator : public QValidator {
public:
    Cp1250Validator(QObject* parent, std::function<void()> onRefused)
        : QValidator(parent), m_onRefused(std::move(onRefused)) {}

    State validate(QString& input, int& pos) const override {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        bool refused = false;
        qsizetype i = 0;
        // toUcs4 joins surrogate pairs, while i and pos count UTF-16 units, hence the step of 2
        // above 0xFFFF. For "a", an emoji and "b" with the cursor at 4, the text becomes "ab" and
        // the cursor 2.
        for (const char32_t ch : QStringView(input).toUcs4()) {
            const qsizetype units = ch > 0xFFFF ? 2 : 1;
            if (unicodeToCp1250(ch)) {
                kept.append(QStringView(input).mid(i, units));
                if (i < pos)
                    keptBeforeCursor += int(units);
            } else {
                refused = true;
            }
            i += units;
        }
        if (refused) {
            input = kept;
            pos = keptBeforeCursor;
            m_onRefused();
        }
        // The text is already cleaned in place, so the good part of a paste gets in; Invalid would
        // turn down the whole change.
        return Acceptable;
    }

private:
    std::function<void()> m_onRefused;
};

} // namespace

void acceptOnlyCp1250(QLineEdit* box) {
    const QString reason = QString::fromUtf8(Cp1250Reason);
    // setValidator takes no ownership; the box owns the validator as its parent, so the captured
    // pointer lasts as long as the callback.
    box->setValidator(new Cp1250Validator(box, [box, reason] {
        if (box->toolTip() == reason)
            return;
        box->setToolTip(reason);
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), reason, box);
    }));
}

} // namespace vk
