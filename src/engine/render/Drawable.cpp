/*
 * Keeps the shared set of enabled sortables, which each one joins in OnEnable and leaves in
 * OnDisable by its ticket.
 */
#include "engine/render/Drawable.h"

namespace vmag {
namespace {

uint64_t g_nextSerial = 0;

}  // namespace

REGISTER_TYPE(SortingGroup);

// Serials grow in the order of construction, so of two items that are otherwise equal in the sort,
// the one made later is drawn on top.
Sortable::Sortable() : m_serial(g_nextSerial++) {}

void Sortable::Describe(Type<Sortable>& type) {
    type.Property(
            "layer", [](Sortable& self) { return self.layer.Name(); },
            [](Sortable& self, const std::string& name) { self.layer = SortingLayer(name); })
        .Stored();
    type.Field("order", &Sortable::order);
}

void Sortable::OnEnable() {
    Enabled().Add(*this, m_ticket);
}

void Sortable::OnDisable() {
    Enabled().Remove(m_ticket);
}

ActiveSet<Sortable>& Sortable::Enabled() {
    static ActiveSet<Sortable> enabled;
    return enabled;
}

void SortingGroup::Describe(Type<SortingGroup>& type) {
    type.Base<Sortable>();
}

void Drawable::Describe(Type<Drawable>& type) {
    type.Base<Sortable>();
    type.Field("visible", &Drawable::visible);
}

}  // namespace vmag
