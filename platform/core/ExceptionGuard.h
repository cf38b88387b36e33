#pragma once
// Game code the engine calls (a component's messages, a trigger, an invoke, a routine, a tween's
// or a state behaviour's callback, a UI listener) must not end the frame: what it throws is logged
// here, in one format, and the caller goes on with its next call.
//
//   "<kind> of <subject> failed: <what>"   e.g. "Update of Spinner on \"Coin\" failed: boom"
//   "<kind> failed: <what>"                when the caller has no subject to name
//
// An object's subject is its component type and its game object's name. A subject may also be a
// callable returning the text, so that it is built only when something has failed. Guarded
// costs nothing but the call while nothing throws.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace trilane {

class Object;

// Logs the exception being handled, so only from inside a catch block.
void LogCallbackFailure(std::string_view kind, std::string_view subject);
void LogCallbackFailure(std::string_view kind, const Object* subject);

// Runs fn; returns false when it threw (and the exception was logged).
template <class Subject, class Fn>
bool Guarded(std::string_view kind, const Subject& subject, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<const Subject&>)
            LogCallbackFailure(kind, std::string_view(subject()));
        else
            LogCallbackFailure(kind, subject);
        return false;
    }
}

}  // namespace trilane
