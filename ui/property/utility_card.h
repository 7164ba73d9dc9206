#pragma once

// The utility card frm_elektro: a landing on the electricity works (12) or
// the water works (28). It shows the rent of 100 or 200 times the dice,
// settled before it opened, offers the purchase of a works the bank owns,
// names the owners of both, and shows the works with its light glowing or its
// tap dripping.

#include "ui/property/landing_card.h"

#include <QPixmap>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

class QRectF;

namespace vk {

// A picture box: its design picture, painted, until a picture file replaces
// it; stretched to the box.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRectF&)>;
    PictureBox(QWidget* parent, const char* objectName, Painter design);
    // A null picture (a file that could not be loaded) leaves the one shown.
    void setPicture(const QPixmap& picture);
    bool showsFile() const { return !m_picture.isNull(); }
    qint64 pictureKey() const { return m_picture.cacheKey(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter m_design;
    QPixmap m_picture;
};

class frm_elektro : public WorksCard {
    Q_OBJECT
public:
    frm_elektro(Game& game, const CardOpening& card, QWidget* board);

    // The animation ticks of the light and of the drops.
    void lightTick();
    void dropTick();
    int frameCounter() const { return m_frame; }

private:
    void showOwners() override { showUtilityOwners(); }
    void showUtilityOwners();
    QPixmap load(const QString& file) const;
    void animate(QTimer& timer, PictureBox* box, const std::vector<QPixmap>& frames);

    std::array<QLabel*, 2> m_worksOwners{};
    PictureBox* m_works = nullptr;
    PictureBox* m_light = nullptr;
    PictureBox* m_drops = nullptr;
    QTimer m_lightTimer;
    QTimer m_dropTimer;
    // izzo1-3, izzo0 and csepp1, csepp2, csepp0, in the order they are shown.
    std::vector<QPixmap> m_lightFrames;
    std::vector<QPixmap> m_dropFrames;
    int m_frame = 0; // one counter for both animations
};

} // namespace vk
