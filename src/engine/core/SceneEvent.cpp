/*
 * Runs the calls that content wired to a scene event, in list order, handing each one to Guarded
 * together with its target.
 */
#include "engine/core/SceneEvent.h"

namespace vmag {

void SceneCalls::Run(std::span<const Value> raisedWith) const {
    for (const Call& call : calls) {
        Entity* target = call.target.Pointer();
        if (!target) continue;
        // A member takes one value. Raised with (a, b), an operation with one parameter gets just
        // a; arguments given by content pass uncut.
        const size_t wanted = call.operation ? call.operation->parameters.size() : 1;
        const auto arguments =
            call.arguments.empty() ? raisedWith.first(std::min(wanted, raisedWith.size())) : std::span(call.arguments);
        Guarded(target, [&] {
            if (call.operation) {
                call.operation->call(target, arguments);
            } else if (arguments.empty() || !Place(target, *call.member).Set(arguments.front())) {
                throw std::invalid_argument("cannot set " + std::string(call.member->name));
            }
        });
    }
}

}  // namespace vmag
