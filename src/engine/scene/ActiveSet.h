#pragma once

#include <cstddef>
#include <vector>

namespace vmag {

// Items in the order they joined, which may join and leave in constant time, also during a ForEach.
// Each item keeps a Ticket for the set and must leave before it is freed.
template <class T>
class ActiveSet {
public:
    struct Ticket {
        int index = -1;

        bool IsMember() const { return index >= 0; }
    };

    void Add(T& item, Ticket& ticket) {
        if (ticket.IsMember()) return;
        if (m_gaps > m_entries.size() / 2) CloseGaps();
        ticket.index = static_cast<int>(m_entries.size());
        m_entries.push_back({&item, &ticket});
    }

    void Remove(Ticket& ticket) {
        if (!ticket.IsMember()) return;
        m_entries[ticket.index] = {};
        ticket.index = -1;
        ++m_gaps;
    }

    // Items that join on the way are visited from the next pass on.
    template <class Visit>
    void ForEach(Visit&& visit) {
        CloseGaps();
        const Pass pass(m_passes);
        for (size_t i = 0, count = m_entries.size(); i < count; ++i) {
            if (T* item = m_entries[i].item) visit(*item);
        }
    }

    size_t Size() const { return m_entries.size() - m_gaps; }

private:
    struct Entry {
        T* item = nullptr;
        Ticket* ticket = nullptr;
    };

    struct Pass {
        int& depth;

        explicit Pass(int& passes) : depth(++passes) {}
        ~Pass() { --depth; }
    };

    void CloseGaps() {
        if (m_gaps == 0 || m_passes > 0) return;
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.item; });
        for (int index = 0; Entry & entry : m_entries) entry.ticket->index = index++;
        m_gaps = 0;
    }

    std::vector<Entry> m_entries;
    size_t m_gaps = 0;
    int m_passes = 0;
};

}  // namespace vmag
