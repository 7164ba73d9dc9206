#include "game/events.h"

#include <algorithm>

namespace vk {

GameEvents::ListenerId GameEvents::subscribe(Listener listener) {
    const ListenerId id = m_nextId++;
    m_entries.push_back({id, std::move(listener)});
    return id;
}

void GameEvents::unsubscribe(ListenerId id) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [id](const Entry& e) { return e.id == id; });
    if (it == m_entries.end())
        return;
    // The entries are being walked, and the listener may be the one
    // running: the walk clears it away at its end.
    if (m_emitting > 0)
        it->gone = true;
    else
        m_entries.erase(it);
}

void GameEvents::emit(const GameEvent& event) {
    if (m_entries.empty())
        return;
    ++m_emitting;
    // Up to the count at the start: a listener subscribed now waits for the
    // next event.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_entries[i].gone)
            m_entries[i].listener(event);
    }
    --m_emitting;
    if (m_emitting == 0)
        std::erase_if(m_entries, [](const Entry& e) { return e.gone; });
}

} // namespace vk
