#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"

namespace lf {

// An ordered list of callbacks owned by whoever raises it. Raising calls a
// snapshot, so handlers that subscribe or unsubscribe during a raise change
// only the next raise.
template <class... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler has nothing to call, so it is not added.
    void Subscribe(const Handler& handler) {
        if (handler) Writable().push_back(handler);
    }
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    void Subscribe(C* object, M method) {
        Subscribe(Handler(object, method));
    }
    // Subscribes a function object; keep the returned handler to unsubscribe it.
    template <class F>
        requires(std::is_invocable_v<F, Args...> &&
                 !std::is_same_v<std::remove_cvref_t<F>, Handler>)
    Handler Subscribe(F&& f) {
        Handler h = Handler::Function(std::forward<F>(f));
        Subscribe(h);
        return h;
    }

    // Removes the last entry equal to the handler, and nothing else.
    void Unsubscribe(const Handler& handler) {
        if (!_handlers) return;
        for (std::size_t i = _handlers->size(); i-- > 0;) {
            if ((*_handlers)[i] == handler) {
                // Writable() may copy the list away from a raise in progress,
                // so go by index rather than by an iterator into the old one.
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    void Unsubscribe(C* object, M method) {
        Unsubscribe(Handler(object, method));
    }

    void Raise(Args... args) const {
        if (!_handlers || _handlers->empty()) return;
        const std::shared_ptr<std::vector<Handler>> snapshot = _handlers;
        for (const Handler& h : *snapshot) h(args...);
    }

    bool Empty() const { return !_handlers || _handlers->empty(); }
    std::size_t Count() const { return _handlers ? _handlers->size() : 0; }

private:
    // Copy on write while a raise holds the current list.
    std::vector<Handler>& Writable() {
        if (!_handlers)
            _handlers = std::make_shared<std::vector<Handler>>();
        else if (_handlers.use_count() > 1)
            _handlers = std::make_shared<std::vector<Handler>>(*_handlers);
        return *_handlers;
    }

    std::shared_ptr<std::vector<Handler>> _handlers;
};

}  // namespace lf
