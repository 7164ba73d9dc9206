#include "game/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk {
namespace {

// Who heard which event, as "listener:square".
struct Hearing {
    GameEvents events;
    std::vector<std::string> heard;

    GameEvents::ListenerId listen(const std::string& name,
                                  std::function<void(const GameEvent&)> also = {}) {
        return events.subscribe([this, name, also](const GameEvent& e) {
            heard.push_back(name + ":" + std::to_string(std::get<Landed>(e).square));
            if (also)
                also(e);
        });
    }
    void land(int square) { events.emit(Landed{1, square}); }
};

TEST(GameEvents, EveryListenerHearsEveryEventInTheOrderTheySubscribed) {
    Hearing h;
    h.land(1); // nobody listens yet
    h.listen("a");
    h.listen("b");
    h.land(2);
    h.land(3);
    EXPECT_EQ(h.heard, (std::vector<std::string>{"a:2", "b:2", "a:3", "b:3"}));
}

TEST(GameEvents, AnUnsubscribedListenerHearsNothingMore) {
    Hearing h;
    const auto a = h.listen("a");
    h.listen("b");
    h.land(1);
    h.events.unsubscribe(a);
    h.events.unsubscribe(a); // twice is harmless
    h.events.unsubscribe(999);
    h.land(2);
    EXPECT_EQ(h.heard, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

// A listener that reacts to an event by leaving, sending others away or
// bringing new ones in must neither crash the hub nor skip anyone else.
TEST(GameEvents, ListenersMayComeAndGoWhileAnEventIsTold) {
    Hearing h;
    GameEvents::ListenerId self = 0, later = 0;
    self = h.listen("leaves", [&](const GameEvent&) { h.events.unsubscribe(self); });
    h.listen("sends-away", [&](const GameEvent& e) {
        if (std::get<Landed>(e).square == 1)
            h.events.unsubscribe(later);
    });
    later = h.listen("sent-away");
    h.listen("brings", [&](const GameEvent& e) {
        if (std::get<Landed>(e).square == 1)
            h.listen("new");
    });
    h.land(1);
    h.land(2);
    EXPECT_EQ(h.heard, (std::vector<std::string>{"leaves:1", "sends-away:1", "brings:1",
                                                 "sends-away:2", "brings:2", "new:2"}));
}

// An event told while another is being told (a listener acting on the game)
// reaches everyone, and nobody listening is lost on the way.
TEST(GameEvents, AnEventToldFromAListenerReachesEveryone) {
    Hearing h;
    h.listen("a", [&](const GameEvent& e) {
        if (std::get<Landed>(e).square == 1)
            h.land(2);
    });
    h.listen("b");
    h.land(1);
    h.land(3);
    EXPECT_EQ(h.heard, (std::vector<std::string>{"a:1", "a:2", "b:2", "b:1", "a:3", "b:3"}));
}

} // namespace
} // namespace vk
